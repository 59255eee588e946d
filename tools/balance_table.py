#!/usr/bin/env python3
"""The balance table of ./balance: reads the run reports that `emberwood --bot --report` wrote
(PROFILE-SEED.json in one folder) and prints, as Markdown, how the level plays for each
profile of the autopilot (survival, phase, level, kills: median and range), the cards (how
often each kind is picked when shown, how often a run that picked it won its seed or cleared
the level) and the targets of the level's balance, each with what was measured.

    tools/balance_table.py build/balance                      # the table on standard output
    tools/balance_table.py build/balance --docs docs/balance.md --chart chart.json

--docs rewrites the part of that file between its two balance markers (the rest is kept);
--chart writes a scene that `emberwood --screenshot` draws: survival by profile, one dot a run.
"""
import argparse
import json
import pathlib
import statistics

PLAYED = ["health", "companions", "damage", "random"]
MEASURING = ["still", "hold"]
KINDS = ["maxHealth", "damage", "reload", "speed", "bear", "rats", "deer", "cat", "wolf"]
CARD = {"maxHealth": "Max health", "damage": "Damage", "reload": "Fire rate", "speed": "Speed",
        "bear": "Bear", "rats": "Rat pack", "deer": "Deer", "cat": "Cat", "wolf": "Wolf"}
BEGIN, END = "<!-- balance:begin -->", "<!-- balance:end -->"


def load(folder):
    runs = {}
    for path in sorted(pathlib.Path(folder).glob("*.json")):
        if path.name == "chart.json":
            continue
        r = json.loads(path.read_text())
        runs[(r["profile"], r["seed"])] = r
    return runs


def clock(s):
    s = int(round(s))
    return f"{s // 60}:{s % 60:02d}"


def cleared(r):
    return r["ended"] == "level end"


def phase(r):
    return len(r["phases"])


def spread(values, show=str):
    if not values:
        return "–"
    return f"{show(statistics.median(values))} ({show(min(values))}–{show(max(values))})"


def whole(v):
    return f"{v:g}" if v == int(v) else f"{v:.1f}"


def winners(runs, seeds):
    """The profile that did best on each seed: the earliest clear, else the longest run."""
    won = {}
    for seed in seeds:
        entries = [(p, runs[(p, seed)]) for p in PLAYED if (p, seed) in runs]
        if entries:
            best = max(entries, key=lambda e: (cleared(e[1]), -e[1]["seconds"] if cleared(e[1]) else e[1]["seconds"]))
            won[seed] = best[0]
    return won


def level_ups_in(r, seconds):
    return sum(1 for t in r["levelUps"] if t <= seconds)


def gaps_in(r, seconds):
    times = [0.0] + [t for t in r["levelUps"] if t <= seconds]
    return [b - a for a, b in zip(times, times[1:])]


def phase_lengths(r):
    """Seconds each phase lasted, for the phases the run saw to their end."""
    begun = [p["began"] for p in r["phases"]]
    lengths = [b - a for a, b in zip(begun, begun[1:])]
    if cleared(r):
        lengths.append(r["seconds"] - begun[-1])
    return lengths


def profile_table(runs, seeds, won):
    lines = ["| profile | survival | phase reached | level | kills | cleared | seeds won |",
             "|---|---|---|---|---|---|---|"]
    for p in PLAYED + MEASURING:
        rs = [runs[(p, s)] for s in seeds if (p, s) in runs]
        if not rs:
            continue
        wins = sum(1 for s in seeds if won.get(s) == p) if p in PLAYED else "–"
        lines.append(f"| {p} | {spread([r['seconds'] for r in rs], clock)} | {spread([phase(r) for r in rs], whole)} "
                     f"| {spread([r['level'] for r in rs], whole)} | {spread([r['kills'] for r in rs], whole)} "
                     f"| {sum(cleared(r) for r in rs)} of {len(rs)} | {wins} |")
    return lines


def card_table(runs, seeds, won):
    played = [(p, s, runs[(p, s)]) for p in PLAYED for s in seeds if (p, s) in runs]
    lines = ["| card | shown in | picked | pick rate | runs that picked it | won their seed | cleared |",
             "|---|---|---|---|---|---|---|"]
    for kind in KINDS:
        shown = sum(1 for _, _, r in played for o in r["cards"] if kind in o["shown"])
        picked = sum(1 for _, _, r in played for o in r["cards"] if o["picked"] == kind)
        takers = [(p, s, r) for p, s, r in played if any(o["picked"] == kind for o in r["cards"])]
        rate = f"{100 * picked / shown:.0f}%" if shown else "–"
        won_by = f"{100 * sum(won.get(s) == p for p, s, _ in takers) / len(takers):.0f}%" if takers else "–"
        clear = f"{100 * sum(cleared(r) for _, _, r in takers) / len(takers):.0f}%" if takers else "–"
        lines.append(f"| {CARD[kind]} | {shown} offers | {picked} | {rate} | {len(takers)} | {won_by} | {clear} |")
    return lines


def verdict(ok):
    return "met" if ok else "**not met**"


def targets(runs, seeds, won):
    played = [runs[(p, s)] for p in PLAYED for s in seeds if (p, s) in runs]
    still = [runs[("still", s)] for s in seeds if ("still", s) in runs]
    hold = [runs[("hold", s)] for s in seeds if ("hold", s) in runs]
    lines = ["| target | measured | |", "|---|---|---|"]

    seen = [r["firstEnemyOnScreen"] for r in played + still + hold]
    worst = max((s if s is not None else float("inf")) for s in seen) if seen else float("inf")
    lines.append(f"| the first enemy on screen within 0:05, every run | latest {worst:.1f} s | {verdict(worst <= 5)} |")

    first = [r["firstDamage"] if r["firstDamage"] is not None else float("inf") for r in still]
    if first:
        lines.append(f"| a bot that stands still is hurt within 0:30 | median {statistics.median(first):.1f} s, "
                     f"latest {max(first):.1f} s | {verdict(max(first) <= 30)} |")
    caught = [r["firstDamage"] if r["firstDamage"] is not None else float("inf") for r in hold]
    if hold:
        died = [r["seconds"] if r["ended"] == "death" else float("inf") for r in hold]
        lines.append(f"| a bot that holds one way is caught within 1:00 | median {statistics.median(caught):.1f} s, "
                     f"latest {max(caught):.1f} s | {verdict(max(caught) <= 60)} |")
        lines.append(f"| ... and dies before 5:00, every seed | median {clock(statistics.median(died)) if max(died) < float('inf') else '–'}, "
                     f"latest {clock(max(died)) if max(died) < float('inf') else 'alive'} | {verdict(max(died) < 300)} |")

    for n, want in ((1, "about 4:00"), (2, "about 5:00"), (3, "about 5:00")):
        lengths = [phase_lengths(r)[n - 1] for r in played if len(phase_lengths(r)) >= n]
        if lengths:
            m = statistics.median(lengths)
            ok = abs(m - (240 if n == 1 else 300)) <= 45
            lines.append(f"| phase {n} lasts {want} | median {clock(m)} ({clock(min(lengths))}–{clock(max(lengths))}), "
                         f"{len(lengths)} runs saw it end | {verdict(ok)} |")
        else:
            lines.append(f"| phase {n} lasts {want} | no run saw it end | **not met** |")

    early = [r for r in played if r["seconds"] >= 300]
    gaps = sorted(g for r in early for g in gaps_in(r, 300))
    if gaps:
        counts = [level_ups_in(r, 300) for r in early]
        inside = sum(20 <= g <= 40 for g in gaps) / len(gaps)
        lines.append(f"| a level-up every 0:20–0:40 in the first 5:00 | median gap {statistics.median(gaps):.1f} s, "
                     f"{100 * inside:.0f}% of gaps inside; {spread(counts, whole)} level-ups by 5:00 "
                     f"| {verdict(20 <= statistics.median(gaps) <= 40)} |")

    phases = sorted(phase(r) for r in played)
    median_phase = statistics.median(phases) if phases else 0
    lines.append(f"| the median autopilot run reaches the second phase | median phase {whole(median_phase)} | {verdict(median_phase >= 2)} |")

    clears = {p: sum(cleared(runs[(p, s)]) for s in seeds if (p, s) in runs) for p in PLAYED}
    lines.append("| at least one seed of some profile clears the level | " +
                 ", ".join(f"{p} {n}" for p, n in clears.items()) + f" | {verdict(any(clears.values()))} |")

    wins = {p: sum(1 for s in seeds if won.get(s) == p) for p in PLAYED}
    lines.append("| no profile dominates: each wins on some seeds | " +
                 ", ".join(f"{p} {n}" for p, n in wins.items()) + f" | {verdict(all(wins.values()))} |")
    return lines


def tables(runs):
    seeds = sorted({s for _, s in runs})
    won = winners(runs, seeds)
    out = [f"{len(seeds)} seeds; each run plays until it ends (limit 30:00 on the clock). Times are "
           "m:ss on the survival clock; each cell is the median (lowest–highest).", "",
           "### Profiles", ""]
    out += profile_table(runs, seeds, won)
    out += ["", "### Cards (the four playing profiles)", "",
            "Pick rate: picks over the offers that showed the kind. Won their seed: of the runs that "
            "picked it at least once, the share that did best of the four profiles on their seed "
            "(a quarter if the card made no difference). Cleared: the share that cleared the level.", ""]
    out += card_table(runs, seeds, won)
    out += ["", "### Targets", ""]
    out += targets(runs, seeds, won)
    return "\n".join(out) + "\n"


def write_docs(path, text):
    path = pathlib.Path(path)
    old = path.read_text() if path.exists() else f"# Balance\n\n{BEGIN}\n{END}\n"
    head, rest = old.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    path.write_text(f"{head}{BEGIN}\n{text}{END}{tail}")


def chart(runs, path):
    """A scene of one canvas: survival by profile, one dot a run, the median a bar."""
    w, h, left, bottom, top = 960, 540, 110, 80, 470
    seeds = sorted({s for _, s in runs})
    profiles = [p for p in PLAYED + MEASURING if any((p, s) in runs for s in seeds)]
    longest = max(r["seconds"] for r in runs.values())
    span = max(300, 300 * int(longest // 300 + 1))
    y = lambda s: bottom + (top - bottom) * s / span
    column = (w - left - 40) / len(profiles)
    pieces = []

    def rect(x, yy, cw, ch, color, pivot=(0.5, 0.5)):
        pieces.append({"name": f"r{len(pieces)}", "position": [x, yy], "components": {
            "UiRect": {"anchor": [0, 0], "pivot": list(pivot), "size": [cw, ch]},
            "UiImage": {"color": color, "raycast": False}}})

    def label(x, yy, text, size, color="#e8e0d0", align="center", width=220):
        pieces.append({"name": f"t{len(pieces)}", "position": [x, yy], "components": {
            "UiRect": {"anchor": [0, 0], "size": [width, size + 8]},
            "Label": {"text": text, "fontSize": size, "color": color, "align": align}}})

    rect(w / 2, h / 2, w, h, "#141a12")
    for t in range(0, span + 1, 300):
        rect(left + (w - left - 40) / 2, y(t), w - left - 40, 2, "#3a4634")
        label(left - 60, y(t), clock(t), 18, "#b8c0a8", "right", 90)
    label(w / 2, 510, f"Survival by profile, {len(seeds)} seeds: a dot a run (gold: cleared the level), "
          "a bar at the median", 20, width=900)
    for i, p in enumerate(profiles):
        cx = left + column * (i + 0.5)
        label(cx, 45, p, 20)
        rs = [runs[(p, s)] for s in seeds if (p, s) in runs]
        for j, r in enumerate(sorted(rs, key=lambda r: r["seconds"])):
            dx = (j % 5 - 2) * 9
            color = "#ffd040" if cleared(r) else "#e06048" if r["ended"] == "death" else "#a0a0a0"
            rect(cx + dx, y(r["seconds"]), 8, 8, color)
        rect(cx, y(statistics.median([r["seconds"] for r in rs])), column * 0.6, 3, "#f0f0f0")
    scene = {"objects": [{"name": "Chart", "components": {"Canvas": {"referenceShortSide": 540}},
                          "children": pieces}]}
    pathlib.Path(path).write_text(json.dumps(scene, indent=1))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("folder")
    ap.add_argument("--docs")
    ap.add_argument("--chart")
    args = ap.parse_args()
    runs = load(args.folder)
    text = tables(runs)
    print(text, end="")
    if args.docs:
        write_docs(args.docs, text)
    if args.chart:
        chart(runs, args.chart)


if __name__ == "__main__":
    main()
