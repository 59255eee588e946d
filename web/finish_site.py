#!/usr/bin/env python3
"""Finishes the browser build's site after the game is linked: the home-screen icons, drawn from
the mage of data/sprites on the wood's dark green with an ember's glow behind, and the service
worker, stamped with this build's version (a hash of every file it caches) and the list of those
files. A new build therefore brings a new version, and the page's next visit swaps the whole cache
at once.

    python3 web/finish_site.py --site build/web/site --sprites data/sprites --worker web/service_worker.js
"""

import argparse
import hashlib
import json
import math
import pathlib
import struct
import zlib

BACKGROUND = (0x14, 0x1D, 0x12)  # the page's and the title's dark green (web/index.html)
GLOW = (0xFF, 0x9A, 0x30)        # the wand tip's ember
# name, pixels, whether the picture must keep inside the middle 80 % (an Android "maskable" icon,
# which the phone crops to its own shape)
ICONS = [("icon-192.png", 192, False), ("icon-512.png", 512, False), ("icon-maskable-512.png", 512, True),
         ("apple-touch-icon.png", 180, False)]
# What the service worker keeps, besides the icons: the page, the game and its data.
GAME_FILES = ["index.html", "emberwood.js", "emberwood.wasm", "emberwood.data", "manifest.webmanifest"]


def read_first_frame(path, sprite):
    """The first frame of `sprite`'s first clip in a .sprites file: rows of palette characters and
    the palette as {character: (r, g, b, a)}."""
    palette, rows, current, in_clip = {}, [], None, False
    for line in pathlib.Path(path).read_text().splitlines():
        words = line.split("#", 1)[0].split()
        inside = current == sprite
        if not words:
            if rows:
                break  # a blank line ends the first band of frames
            continue
        if words[0] == "color" and (current is None or inside):
            value = words[2]
            rgba = tuple(int(value[i:i + 2], 16) for i in range(0, len(value), 2))
            palette[words[1]] = rgba if len(rgba) == 4 else rgba + (255,)
        elif words[0] == "sprite":
            if rows:
                break
            current, in_clip = words[1], False
        elif inside and words[0] == "clip":
            if rows:
                break
            in_clip = True
        elif inside and in_clip and words[0] not in ("pivot", "scale", "border"):
            rows.append(words[0])
    if not rows:
        raise SystemExit(f"{path}: no sprite {sprite} with a clip")
    return rows, palette


def draw_icon(size, safe, rows, palette):
    """RGB rows of a size x size icon: the frame scaled up whole pixels, centred, over a glow."""
    height, width = len(rows), max(len(r) for r in rows)
    room = size * (0.62 if safe else 0.8)
    scale = max(1, int(room / max(width, height)))
    left, top = (size - width * scale) // 2, (size - height * scale) // 2
    out = []
    for y in range(size):
        line = bytearray()
        for x in range(size):
            d = math.hypot(x - size / 2, y - size * 0.55) / (size * 0.42)
            glow = max(0.0, 1 - d) ** 2 * 0.75
            colour = [round(b + (g - b) * glow) for b, g in zip(BACKGROUND, GLOW)]
            fy, fx = (y - top) // scale, (x - left) // scale
            if 0 <= fy < height and 0 <= fx < len(rows[fy]) and y >= top and x >= left:
                pixel = palette.get(rows[fy][fx])
                if pixel and pixel[3] > 0:
                    a = pixel[3] / 255
                    colour = [round(c + (p - c) * a) for c, p in zip(colour, pixel[:3])]
            line += bytes(colour)
        out.append(bytes(line))
    return out


def write_png(path, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    size = len(rows)
    raw = b"".join(b"\0" + r for r in rows)
    pathlib.Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)) +
                                   chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", required=True)
    parser.add_argument("--sprites", required=True, help="data/sprites")
    parser.add_argument("--worker", required=True, help="web/service_worker.js, the template")
    options = parser.parse_args()
    site = pathlib.Path(options.site)

    rows, palette = read_first_frame(pathlib.Path(options.sprites) / "mage.sprites", "mage")
    for name, size, safe in ICONS:
        write_png(site / name, draw_icon(size, safe, rows, palette))

    files = GAME_FILES + [name for name, _, _ in ICONS]
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    worker = pathlib.Path(options.worker).read_text()
    worker = worker.replace('"@VERSION@"', json.dumps(digest.hexdigest()[:16]))
    worker = worker.replace('["@FILES@"]', json.dumps(["./"] + files))
    (site / "service_worker.js").write_text(worker)


if __name__ == "__main__":
    main()
