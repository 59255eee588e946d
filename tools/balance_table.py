#!/usr/bin/env python3
"""The balance table of ./balance: reads the run reports that `emberwood --bot --report` wrote
(PROFILE-SEED.json in one folder) and prints, as Markdown, how the level plays for each
player (the autopilot's four card profiles and the scripted players: survival, phase, level,
kills, when it was first hurt and first caught: median and range), the horde the autopilot
meets, the cards (an autopilot that takes one kind whenever shown against the random
profile, seed by seed) and the targets of the level's balance, each with what was measured.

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
RUNNERS = ["runner-right", "runner-up", "runner-left", "runner-down"]
SCRIPTED = ["still", "careless", "circle"] + RUNNERS
KINDS = ["maxHealth", "damage", "reload", "speed", "bear", "rats", "deer", "cat", "wolf"]
ALWAYS = {k: f"always-{k}" for k in KINDS}
INF = float("inf")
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


def better(a, b):
    """+1 if run a did better than run b (an earlier clear, else a clear, else a longer run), −1 if worse, 0 if even."""
    ka = (cleared(a), -a["seconds"] if cleared(a) else a["seconds"])
    kb = (cleared(b), -b["seconds"] if cleared(b) else b["seconds"])
    return (ka > kb) - (ka < kb)


def winners(runs, seeds):
    """The autopilot profile that did best on each seed."""
    won = {}
    for seed in seeds:
        entries = [(p, runs[(p, seed)]) for p in PLAYED if (p, seed) in runs]
        if entries:
            won[seed] = max(entries, key=lambda e: (cleared(e[1]), -e[1]["seconds"] if cleared(e[1]) else e[1]["seconds"]))[0]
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


def first(r, key):
    return r.get(key) if r.get(key) is not None else INF


def first_arrow(r):
    return r.get("firstHurtBy", {}).get("arrow", INF)


def seconds_shown(v):
    return "never" if v == INF else f"{v:.1f} s"


def of(runs, seeds, profiles):
    return [runs[(p, s)] for p in profiles for s in seeds if (p, s) in runs]


def profile_table(runs, seeds, won):
    lines = ["| player | survival | phase reached | level | kills | cleared | seeds won | first hurt | caught | first arrow |",
             "|---|---|---|---|---|---|---|---|---|---|"]
    rows = [(p, [p]) for p in PLAYED + SCRIPTED]
    rows.insert(len(PLAYED) + 3, ("runner (4 ways)", RUNNERS))
    for name, profiles in rows:
        rs = of(runs, seeds, profiles)
        if not rs:
            continue
        wins = sum(1 for s in seeds if won.get(s) == name) if name in PLAYED else "–"
        hurt = spread([first(r, "firstDamage") for r in rs], seconds_shown)
        caught = spread([first(r, "firstContact") for r in rs], seconds_shown)
        arrow = spread([first_arrow(r) for r in rs], seconds_shown)
        lines.append(f"| {name} | {spread([r['seconds'] for r in rs], clock)} | {spread([phase(r) for r in rs], whole)} "
                     f"| {spread([r['level'] for r in rs], whole)} | {spread([r['kills'] for r in rs], whole)} "
                     f"| {sum(cleared(r) for r in rs)} of {len(rs)} | {wins} | {hurt} | {caught} | {arrow} |")
    return lines


def alive_at(r, seconds):
    """Enemies alive at that time on the clock, for a run that was still going then."""
    if r["seconds"] < seconds:
        return None
    for point in r["timeline"]:
        if abs(point["at"] - seconds) < 0.5:
            return point["enemies"]
    return None


def kill_windows(r):
    """Kills in each 10 s of the run after 0:30, the run's last (shorter) stretch left out."""
    points = [p for p in r["timeline"] if p["at"] >= 30]
    return {round(a["at"]): b["kills"] - a["kills"] for a, b in zip(points, points[1:]) if b["at"] - a["at"] > 9.5}


def horde(runs, seeds):
    rs = of(runs, seeds, PLAYED)
    figures = {}
    for t in (120, 360, 660):
        alive = [a for a in (alive_at(r, t) for r in rs) if a is not None]
        figures[t] = (statistics.median(alive) if alive else None, len(alive))
    peaks = [r["peakEnemies"] for r in rs]
    windows = {}
    for r in rs:
        for at, k in kill_windows(r).items():
            windows.setdefault(at, []).append(k)
    medians = {at: statistics.median(ks) for at, ks in windows.items() if len(ks) >= max(3, len(rs) // 4)}
    low_at = min(medians, key=medians.get) if medians else None
    below = sum(k < 10 for ks in windows.values() for k in ks)
    total = sum(len(ks) for ks in windows.values())
    return figures, peaks, medians, low_at, below, total


def horde_table(runs, seeds):
    figures, peaks, medians, low_at, below, total = horde(runs, seeds)
    if not peaks:
        return []
    lines = ["| enemies alive at 2:00 | at 6:00 | at 11:00 | peak | kills per 10 s after 0:30 |", "|---|---|---|---|---|"]
    cells = [f"{whole(m)} ({n} runs)" if m is not None else "–" for m, n in figures.values()]
    kills = (f"median window {whole(statistics.median(medians.values()))}, lowest median {whole(medians[low_at])} "
             f"(at {clock(low_at)}); {below} of {total} windows below 10") if medians else "–"
    lines.append(f"| {' | '.join(cells)} | {spread(peaks, whole)} | {kills} |")
    return lines


def card_rows(runs, seeds):
    """For each kind: the always-KIND runs' median survival, against random's, and the paired seeds."""
    base = [runs[("random", s)]["seconds"] for s in seeds if ("random", s) in runs]
    rows = []
    for kind in KINDS:
        pairs = [(runs[(ALWAYS[kind], s)], runs[("random", s)]) for s in seeds
                 if (ALWAYS[kind], s) in runs and ("random", s) in runs]
        if not pairs or not base:
            continue
        median = statistics.median(r["seconds"] for r, _ in pairs)
        beats = sum(better(a, b) > 0 for a, b in pairs)
        loses = sum(better(a, b) < 0 for a, b in pairs)
        rows.append((kind, median, median / statistics.median(base) - 1, beats, loses, len(pairs),
                     sum(cleared(a) for a, _ in pairs)))
    return rows


def card_table(runs, seeds):
    rows = card_rows(runs, seeds)
    if not rows:
        return []
    base = [runs[("random", s)] for s in seeds if ("random", s) in runs]
    lines = [f"The random profile: median {clock(statistics.median(r['seconds'] for r in base))}, "
             f"{sum(cleared(r) for r in base)} of {len(base)} cleared.", "",
             "| card taken whenever shown | survival (median) | against random | beats random on | loses to random on | cleared |",
             "|---|---|---|---|---|---|"]
    for kind, median, ratio, beats, loses, n, clears in rows:
        lines.append(f"| {CARD[kind]} | {clock(median)} | {100 * ratio:+.0f}% | {beats} of {n} | {loses} of {n} | {clears} of {n} |")
    return lines


def verdict(ok):
    return "met" if ok else "**not met**"


def latest(values):
    return max(values) if values else INF


def third_boss_call():
    """Seconds into the demons' phase at which their lord arrives, from the level's data."""
    text = pathlib.Path(__file__).resolve().parent.parent.joinpath("data/scenes/level/waves.json").read_text()
    data = json.loads("\n".join(line for line in text.splitlines() if not line.lstrip().startswith("//")))
    eg = data["objects"][0]["components"]["EnemieGenerator"]
    return eg["w11"] + eg["bigdInterval"]


def targets(runs, seeds, won):
    played = of(runs, seeds, PLAYED)
    still = of(runs, seeds, ["still"])
    careless = of(runs, seeds, ["careless"])
    runners = of(runs, seeds, RUNNERS)
    lines = ["| target | measured | |", "|---|---|---|"]

    if careless:
        lived = [r["seconds"] for r in careless]
        m = statistics.median(lived)
        two = sum(t >= 120 for t in lived)
        need = -(-36 * len(careless) // 40)
        lines.append(f"| careless: median survival 4:00–9:00 | median {clock(m)} ({clock(min(lived))}–{clock(max(lived))}) "
                     f"| {verdict(240 <= m <= 540)} |")
        lines.append(f"| careless: at least 2:00 on 36 of 40 seeds | {two} of {len(careless)} | {verdict(two >= need)} |")
        hurt = [first(r, "firstDamage") for r in careless]
        lines.append(f"| careless: first hurt after 0:10 | earliest {seconds_shown(min(hurt))}, median "
                     f"{seconds_shown(statistics.median(hurt))} | {verdict(min(hurt) > 10)} |")
    if still:
        hurt = [first(r, "firstDamage") for r in still]
        dead = [r["seconds"] if r["ended"] == "death" else INF for r in still]
        lines.append(f"| still: first hurt within 0:20 | latest {seconds_shown(latest(hurt))} | {verdict(latest(hurt) <= 20)} |")
        lines.append(f"| still: dead between 0:45 and 3:00, every seed | {clock(min(dead))}–"
                     f"{clock(max(dead)) if max(dead) < INF else 'alive'} | {verdict(min(dead) >= 45 and max(dead) <= 180)} |")
    if runners:
        caught = [first(r, "firstContact") for r in runners]
        dead = [r["seconds"] if r["ended"] == "death" else INF for r in runners]
        lines.append(f"| runner: caught by an enemy's touch within 1:00, every seed and way | median "
                     f"{seconds_shown(statistics.median(caught))}, latest {seconds_shown(latest(caught))} "
                     f"| {verdict(latest(caught) <= 60)} |")
        lines.append(f"| runner: dead before 5:00, every seed and way | median {clock(statistics.median(dead)) if statistics.median(dead) < INF else 'alive'}, "
                     f"latest {clock(max(dead)) if max(dead) < INF else 'alive'} | {verdict(max(dead) < 300)} |")

    if played:
        phases = sorted(phase(r) for r in played)
        lines.append(f"| autopilot: the median run reaches phase 3 | median phase {whole(statistics.median(phases))} "
                     f"| {verdict(statistics.median(phases) >= 3)} |")
        share = sum(cleared(r) for r in played) / len(played)
        lines.append(f"| autopilot: 20–60% of runs clear the level | {100 * share:.0f}% ({sum(cleared(r) for r in played)} of "
                     f"{len(played)}) | {verdict(0.2 <= share <= 0.6)} |")
        wins = {p: sum(1 for s in seeds if won.get(s) == p) for p in PLAYED}
        lines.append("| autopilot: no profile wins more than 40% of seeds | " + ", ".join(f"{p} {n}" for p, n in wins.items()) +
                     f" of {len(seeds)} | {verdict(max(wins.values()) <= 0.4 * len(seeds))} |")

        figures, peaks, medians, low_at, _, _ = horde(runs, seeds)
        for (t, want) in ((120, 30), (360, 80), (660, 150)):
            m, n = figures[t]
            lines.append(f"| horde: median alive at {clock(t)} at least {want} | {whole(m) if m is not None else '–'} ({n} runs) "
                         f"| {verdict(m is not None and m >= want)} |")
        lines.append(f"| horde: median peak at least 150 | {whole(statistics.median(peaks))} | {verdict(statistics.median(peaks) >= 150)} |")
        if medians:
            lines.append(f"| horde: kills per 10 s never below 10 after 0:30 (median of the runs) | lowest {whole(medians[low_at])} "
                         f"at {clock(low_at)} | {verdict(medians[low_at] >= 10)} |")

    rows = card_rows(runs, seeds)
    if rows:
        worst = max(rows, key=lambda row: abs(row[2]))
        most = max(rows, key=lambda row: max(row[3], row[4]))
        limit = 28 * len(seeds) / 40
        lines.append(f"| cards: each within ±20% of random's median survival | widest {CARD[worst[0]]} {100 * worst[2]:+.0f}% "
                     f"| {verdict(all(abs(row[2]) <= 0.2 for row in rows))} |")
        lines.append(f"| cards: none beats or loses to random on more than 28 of 40 paired seeds | most {CARD[most[0]]} "
                     f"{max(most[3], most[4])} of {most[5]} | {verdict(all(max(row[3], row[4]) <= limit for row in rows))} |")

    if played:
        firsts = [r["levelUps"][0] for r in played if r["levelUps"]]
        lines.append(f"| experience: the first level-up between 0:08 and 0:15 | {spread(firsts, lambda v: f'{v:.1f} s')} "
                     f"| {verdict(firsts and min(firsts) >= 8 and max(firsts) <= 15)} |")
        call = third_boss_call()
        top = [r for r in played if len(r["levelUps"]) >= 40]
        early = [r for r in top if r["levelUps"][39] < (r["phases"][2]["began"] if len(r["phases"]) >= 3 else INF) + call]
        clears = [r for r in played if cleared(r)]
        quiet = [r["seconds"] - (r["levelUps"][-1] if r["levelUps"] else 0) for r in clears]
        lines.append(f"| experience: level-ups to the end, level 41 not before the third boss ({clock(call)} into the demons) "
                     f"| {len(top)} runs reached level 41, {len(early)} before the boss; a clear's last level-up "
                     f"{spread(quiet, clock)} before its end | {verdict(not early and (not quiet or statistics.median(quiet) <= 60))} |")
        ends = sorted(r["seconds"] - r["bossDeaths"][-1]["died"] for r in played if cleared(r) and r["bossDeaths"])
        if ends:
            p90 = ends[min(len(ends) - 1, int(0.9 * len(ends)))]
            lines.append(f"| the end: the last enemy killed within 0:20 of the last boss, p90 | p90 {p90:.1f} s, longest "
                         f"{max(ends):.1f} s ({len(ends)} clears) | {verdict(p90 <= 20)} |")
        for n, want in ((1, 240), (2, 300), (3, 300)):
            lengths = [phase_lengths(r)[n - 1] for r in played if len(phase_lengths(r)) >= n]
            if lengths:
                m = statistics.median(lengths)
                lines.append(f"| phase {n} lasts about {clock(want)} | median {clock(m)} ({clock(min(lengths))}–{clock(max(lengths))}), "
                             f"{len(lengths)} runs saw it end | {verdict(abs(m - want) <= 45)} |")
            else:
                lines.append(f"| phase {n} lasts about {clock(want)} | no run saw it end | **not met** |")
    return lines


def tables(runs):
    seeds = sorted({s for _, s in runs})
    won = winners(runs, seeds)
    out = [f"Seeds {seeds[0]}–{seeds[-1]} ({len(seeds)}); each run plays until it ends (limit 30:00 on the clock). Times are "
           "m:ss on the survival clock; each cell is the median (lowest–highest). First hurt: the first damage of any "
           "cause; caught: the first an enemy's touch hurt the mage; first arrow: the first arrow that hit it "
           "(never: it did not happen in that run).", "",
           "### Players", ""]
    out += profile_table(runs, seeds, won)
    lines = horde_table(runs, seeds)
    if lines:
        out += ["", "### The horde (the four autopilot profiles)", "",
                "Enemies alive at a time: the median of the runs still going then. Kills per 10 s: each run's kills in each "
                "10 s after 0:30; the lowest median is the 10 s in which the runs' median was lowest.", ""] + lines
    lines = card_table(runs, seeds)
    if lines:
        out += ["", "### Cards", "",
                "An autopilot that takes one kind whenever it is shown (and any card shown otherwise) against the random "
                "profile on the same seeds: its median survival, how far that is from random's, and on how many seeds it "
                "did better or worse (an earlier clear, else a clear, else a longer run).", ""] + lines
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
    columns = [(p, [p]) for p in PLAYED + SCRIPTED[:3]] + [("runner", RUNNERS)]
    columns = [(name, ps) for name, ps in columns if any((p, s) in runs for p in ps for s in seeds)]
    longest = max(r["seconds"] for (p, _), r in runs.items() if any(p in ps for _, ps in columns))
    span = max(300, 300 * int(longest // 300 + 1))
    y = lambda s: bottom + (top - bottom) * s / span
    column = (w - left - 40) / len(columns)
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
    label(w / 2, 510, f"Survival by player, {len(seeds)} seeds: a dot a run (gold: cleared the level), "
          "a bar at the median", 20, width=900)
    for i, (name, ps) in enumerate(columns):
        cx = left + column * (i + 0.5)
        label(cx, 45, name, 18)
        rs = of(runs, seeds, ps)
        for j, r in enumerate(sorted(rs, key=lambda r: r["seconds"])):
            dx = (j % 7 - 3) * 9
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
