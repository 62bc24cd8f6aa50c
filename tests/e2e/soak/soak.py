#!/usr/bin/env python3
"""Plays the level list over and over in one runner process with the game's autoplay player
and watches it: every level won, no error line, the progress saved at every level, memory in
use flat once the list has been played through once, and (windowed) each level's frame times.

Each level is played as a player would: the autoplay player takes the size slider until the
level is decided, then the win screen's buttons are pressed through the widgets, the two
ways by turns (the turn flips at each cycle, so every level is left both ways): "No,
thanks" (the between-levels interstitial, when its pacing allows one, is closed by a tap on
its X once it has counted down), or "Collect!" (the arrow
stopped at a moment that moves from level to level, the rewarded advertisement watched to
its end and closed, then "Next"). Prize levels claim their item. Once a cycle the shop is
opened and both tabs looked at, and the sound is switched off and on again. After the last
level of the list the game goes on with the first, as it does for a player; the run ends
once the level after the last one played has loaded.

Checks, each failing the run with a clear line:
  - every level of the run gives `RESULT ... outcome=win`, in list order, cycling;
  - the level bar shows the running level number at each start (an input-script expectation);
  - the saved "Progress" record (prefs.sqlite), written as a level is left, names the level
    being played and its number when that level is decided, and the next one at the end;
  - no "[error]"/"[critical]" line, no sanitizer report (LeakSanitizer at exit included) and
    a zero exit status;
  - memory in use (the process's anonymous resident memory, RssAnon, sampled at each level's
    load) grows at most --max-growth percent over the run after the first cycle (negative:
    reported only). RssAnon is the heap, the stacks and the sanitizers' shadow; the whole
    resident size (VmRSS) also counts the program's file-mapped pages, which the kernel drops
    and reads back as the page cache is needed elsewhere, so it is printed, not judged.

The address sanitizer keeps freed memory in a quarantine (256 MB by default) so that a late
use of it is caught; until that quarantine is full, resident memory climbs whatever the game
does. When the runner is a sanitized build and memory is judged, the quarantine is set to
16 MB (unless ASAN_OPTIONS already sets quarantine_size_mb): it then fills within the first
levels, so the growth after the first cycle is the game's own. A use of memory freed within
the last 16 MB of frees is still caught.

--window plays in a window (run it under `xvfb-run -a` without a display) at real time; the
runner then prints each level's frame times (`FRAMES level=... median_ms=... p95_ms=...`),
which are tabled.
"""

import argparse
import json
import mmap
import os
import re
import select
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

SCENE_LOADED = re.compile(r'Scene "([^"]+)" loaded')
RESULT = re.compile(r'^RESULT level="([^"]+)" outcome=(\w+) seconds=([0-9.]+)')
FRAMES = re.compile(
    r'^FRAMES level="([^"]+)" frames=(\d+) median_ms=([0-9.]+) p95_ms=([0-9.]+) max_ms=([0-9.]+)')
TROUBLE = re.compile(r"\[error\]|\[critical\]|ERROR: \w+Sanitizer|runtime error:|SUMMARY: \w+Sanitizer")
QUARANTINE_MB = 16
# Where a shown advertisement's X sits, as fractions of the screen from the top left; in a
# level the spot is the gem counter, on the end screens it is empty, so a tap there without
# an advertisement changes nothing.
AD_CLOSE_SPOT = (0.88, 0.07)


def status_kib(pid, field):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def level_list(assets):
    with open(os.path.join(assets, "StaticData", "GameStaticData.json")) as f:
        return json.load(f)["Levels"]


def prize_levels(assets):
    with open(os.path.join(assets, "StaticData", "PlayerStaticData.json")) as f:
        data = json.load(f)
    return {e["_price"] for key in ("_skins", "_hats") for e in data[key]
            if e["_purchaseType"] == "ForLevel"}


def is_address_sanitized(path):
    with open(path, "rb") as f, mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ) as m:
        return m.find(b"__asan_init") >= 0


def level_script(number, cycle, prize):
    """The commands of level `number` (1-based, running), from its load to the next level's."""
    tap = [f"pointer-down {AD_CLOSE_SPOT[0]} {AD_CLOSE_SPOT[1]}",
           f"pointer-up {AD_CLOSE_SPOT[0]} {AD_CLOSE_SPOT[1]}"]
    lines = [f"log soak: level {number}", "wait 0.3",
             f"expect-text Hud/LevelBar/Title Level {number}"]
    position = (number - 1) % cycle
    if position == 4:
        # Opening the shop may bring an interstitial, when its pacing allows one: closed
        # by its X once it has counted down, as after "No, thanks".
        lines += ["click Hud/Shop/OpenButton", "wait 3.3", "click-if AdOverlay/Close", "wait 0.5",
                  "click Hud/Shop/Panel/Window/Tabs/HatsTab", "wait 0.3",
                  "click Hud/Shop/Panel/Window/Tabs/SkinsTab", "wait 0.3",
                  "click Hud/Shop/Panel/CloseButton", "wait 0.3"]
    if position == 9:
        lines += ["click Hud/SoundSetting", "wait 0.3", "click Hud/SoundSetting", "wait 0.2"]
    lines += ["autoplay", "wait 2.5"]
    # The list has an even length, so the parity flips every cycle: each level is left both ways.
    if (number + (number - 1) // cycle) % 2 == 0:
        # The arrow sweeps its scale in a second: a stop that moves by 0.23 s a level lands
        # on every zone over a few levels.
        lines += [f"wait {0.23 * (number // 2 % 5):.2f}", "click Hud/WinScreen/CollectButton",
                  "wait 5.4", "click AdOverlay/Close", "wait 0.5"]
        lines.append("click Hud/WinViewPanel/Card/ClaimButton" if prize
                     else "click Hud/WinScreen/NextButton")
    else:
        lines += ["click Hud/WinScreen/NoThanksButton", "wait 3.3"] + tap + ["wait 0.3"]
        if prize:
            lines.append("click Hud/WinViewPanel/Card/ClaimButton")
    lines.append("wait 1")
    return lines


def play_script(levels, cycle, prizes):
    lines = []
    for number in range(1, levels + 1):
        lines += level_script(number, cycle, number in prizes)
    lines += ["wait 0.3", f"expect-text Hud/LevelBar/Title Level {levels + 1}", "quit"]
    return "\n".join(lines) + "\n"


def saved_progress(data_dir):
    """The saved progress record's (LevelNumber, Level), or None when it cannot be read."""
    path = os.path.join(data_dir, "prefs.sqlite")
    if not os.path.exists(path):
        return None
    try:
        db = sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=2)
        try:
            row = db.execute("SELECT value FROM prefs WHERE key = 'Progress'").fetchone()
        finally:
            db.close()
    except sqlite3.Error:
        return None
    if not row:
        return None
    try:
        data = json.loads(row[0])["GameData"]
        return data["LevelNumber"], data["Level"]
    except (ValueError, KeyError, TypeError):
        return None


def cycle_table(samples, cycle):
    """Lines of memory in use per cycle: at its first level's load, lowest, highest."""
    lines = ["memory in use (RssAnon) at each level's load, per cycle of the list:",
             "cycle  levels     first MiB   lowest MiB  highest MiB"]
    by_cycle = {}
    for number, _, kib, _, _ in samples:
        if kib:
            by_cycle.setdefault((number - 1) // cycle + 1, []).append((number, kib))
    for c in sorted(by_cycle):
        values = [kib for _, kib in by_cycle[c]]
        first, last = by_cycle[c][0][0], by_cycle[c][-1][0]
        lines.append(f"{c:5d}  {first:3d}-{last:<5d}  {values[0] / 1024:10.1f}  "
                     f"{min(values) / 1024:10.1f}  {max(values) / 1024:11.1f}")
    return lines


def frames_table(frames):
    lines = ["level      frames  median ms  p95 ms  max ms"]
    for level, count, median, p95, longest in frames:
        lines.append(f"{level:10s} {count:6d}  {median:9.1f}  {p95:6.1f}  {longest:6.1f}")
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runner", required=True)
    parser.add_argument("--data", required=True, help="the data folder (emptied first)")
    parser.add_argument("--assets", help="the assets folder (default: the source tree's)")
    parser.add_argument("--levels", type=int, default=30, help="levels to play in the one run")
    parser.add_argument("--max-growth", type=float, default=5.0,
                        help="percent of growth allowed after the first cycle (negative: off)")
    parser.add_argument("--window", action="store_true",
                        help="play in a window at real time and table the frame times")
    parser.add_argument("--summary", help="also write the summary to this file")
    parser.add_argument("--timeout", type=float, default=3600)
    args = parser.parse_args()
    if args.levels < 1:
        parser.error("--levels must be at least 1")

    here = os.path.dirname(os.path.abspath(__file__))
    assets = args.assets or os.path.join(here, "..", "..", "..", "assets")
    levels = level_list(assets)
    cycle = len(levels)
    shutil.rmtree(args.data, ignore_errors=True)
    os.makedirs(args.data)
    work = tempfile.mkdtemp(prefix="soak-")
    script = os.path.join(work, "soak.script")
    with open(script, "w") as f:
        f.write(play_script(args.levels, cycle, prize_levels(assets)))
    command = [args.runner, "--seed", "1", "--data-dir", args.data, "--script", script]
    if not args.window:
        command.insert(1, "--headless")
    if args.assets:
        command += ["--assets", args.assets]

    environment = dict(os.environ)
    notes = []
    if is_address_sanitized(args.runner):
        options = environment.get("ASAN_OPTIONS", "")
        if args.max_growth >= 0 and "quarantine_size_mb" not in options:
            options = ":".join(o for o in (options, f"quarantine_size_mb={QUARANTINE_MB}") if o)
            environment["ASAN_OPTIONS"] = options
        notes.append(f"address-sanitized runner, ASAN_OPTIONS={options or '(none)'}")

    summary = []

    def say(line=""):
        print(line, flush=True)
        summary.append(line)

    def load_average():
        return " ".join(f"{x:.1f}" for x in os.getloadavg())

    load_at_start = load_average()
    started = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               env=environment)
    samples = []  # (running number, scene, RssAnon KiB, seconds since the start, VmRSS KiB)
    results = []  # (scene, outcome, seconds)
    frames = []  # (scene, frames, median, p95, max)
    trouble, tail, problems = [], [], []
    buffer = b""
    print(f"soak: {' '.join(command)}", flush=True)
    for note in notes:
        say(note)
    while True:
        ready, _, _ = select.select([process.stdout], [], [], 1.0)
        if ready:
            chunk = os.read(process.stdout.fileno(), 65536)
            if not chunk:
                break
            buffer += chunk
            *complete, buffer = buffer.split(b"\n")
            for raw in complete:
                line = raw.decode("utf-8", "replace")
                tail = (tail + [line])[-40:]
                if TROUBLE.search(line):
                    trouble.append(line)
                m = SCENE_LOADED.search(line)
                if m and m.group(1) in levels:
                    samples.append((len(samples) + 1, m.group(1),
                                    status_kib(process.pid, "RssAnon"),
                                    time.monotonic() - started,
                                    status_kib(process.pid, "VmRSS")))
                m = RESULT.match(line)
                if m:
                    number = len(results) + 1
                    scene, outcome, seconds = m.group(1), m.group(2), float(m.group(3))
                    results.append((scene, outcome, seconds))
                    expected = levels[(number - 1) % cycle]
                    if scene != expected:
                        problems.append(f"level {number} was \"{scene}\", expected \"{expected}\"")
                    if outcome != "win":
                        problems.append(f"level {number} (\"{scene}\") ended {outcome}")
                    # The progress is saved as a level is left for the next: a new
                    # player's first level has none yet.
                    saved = saved_progress(args.data)
                    if saved != (number, scene) and not (number == 1 and saved is None):
                        problems.append(f"level {number} (\"{scene}\"): the saved progress reads "
                                        f"{saved}, expected ({number}, '{scene}')")
                    kib, resident = (samples[-1][2], samples[-1][4]) if samples else (None, None)
                    memory = f"{kib / 1024:.1f} MiB" if kib else "?"
                    whole = f"{resident / 1024:.1f} MiB" if resident else "?"
                    print(f"soak: level {number:3d} {scene:9s} {outcome:9s} {seconds:5.1f} s  "
                          f"memory {memory} (resident {whole})  "
                          f"at {time.monotonic() - started:.0f} s", flush=True)
                m = FRAMES.match(line)
                if m:
                    frames.append((m.group(1), int(m.group(2)), float(m.group(3)),
                                   float(m.group(4)), float(m.group(5))))
        if time.monotonic() - started > args.timeout:
            process.kill()
            problems.append(f"no end after {args.timeout:.0f} s")
            break
    process.wait()
    took = time.monotonic() - started
    shutil.rmtree(work, ignore_errors=True)

    wins = sum(1 for _, outcome, _ in results if outcome == "win")
    say(f"levels played: {len(results)} of {args.levels}, won: {wins}, "
        f"error lines: {len(trouble)}, exit status: {process.returncode}, wall time: {took:.0f} s")
    say(f"load average (1, 5, 15 min) at the start: {load_at_start}, at the end: {load_average()}")
    for line in cycle_table(samples, cycle):
        say(line)
    if frames:
        for line in frames_table(frames):
            say(line)
    if trouble:
        problems.append(f"{len(trouble)} error lines, the first: {trouble[0]}")
    if process.returncode != 0:
        problems.append(f"the runner ended with status {process.returncode}")
    if len(results) < args.levels:
        problems.append(f"{len(results)} levels decided instead of {args.levels}")
    final = saved_progress(args.data)
    after_last = levels[args.levels % cycle]
    if final != (args.levels + 1, after_last):
        problems.append(f"the saved progress at the end reads {final}, "
                        f"expected ({args.levels + 1}, '{after_last}')")
    after = [kib for number, _, kib, _, _ in samples if number > cycle and kib]
    if after:
        base, peak = after[0], max(after)
        growth = 100.0 * (peak - base) / base
        say(f"memory after the first cycle: {base / 1024:.1f} MiB at level {cycle + 1}, at most "
            f"{peak / 1024:.1f} MiB ({growth:+.1f} %)")
        if args.max_growth >= 0 and growth > args.max_growth:
            problems.append(f"memory in use grew {growth:.1f} % after the first cycle "
                            f"(at most {args.max_growth} %)")
    if problems:
        say("FAILED: " + problems[0])
        for problem in problems[1:6]:
            say("  also: " + problem)
        print("the runner's last lines:\n" + "\n".join(tail), flush=True)
    else:
        say(f"{len(results)} levels won in {took:.0f} s, no error line")
    if args.summary:
        with open(args.summary, "w") as f:
            f.write("\n".join(summary) + "\n")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
