#!/usr/bin/env python3
"""Plays the level list over and over in one headless runner and watches it: no error line,
memory in use flat from level to level once the list has been played through once, and
every level left through its win screen.

Two ways to play:
  --autoplay  the runner's own autoplay player plays each level (the runner flag of that
              name; until the runner has it, this mode stops with a clear message)
  (default)   an input script: a stretch of play with the size slider, the level ended
              through the testers' "Win level" entry, "No, thanks" on the win screen and
              the prize claimed where the level gives one, the next level loaded
Each level's start is read from the runner's log ('Scene "..." loaded'); at each start the
process's resident memory (VmRSS) is sampled. After the run a table of the samples is
printed; memory must stay within --max-growth percent of the first sample after the first
cycle. Any "[error]" or "[critical]" line, a sanitizer report or a non-zero exit fails.
"""

import argparse
import json
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

SCENE_LOADED = re.compile(r'Scene "([^"]+)" loaded')
TROUBLE = re.compile(r"\[error\]|\[critical\]|ERROR: \w+Sanitizer|runtime error:")


def fail(message):
    print("FAILED: " + message, flush=True)
    sys.exit(1)


def resident_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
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


def play_script(levels, prizes):
    lines = []
    for number in range(1, levels + 1):
        lines += [
            "wait 0.5",
            f"expect-text Hud/LevelBar/Title Level {number}",
            "slider 0.6 0.3",
            "wait 0.8",
            "click CheatMenuCanvas/OpenButton",
            "wait 0.2",
            # The entry sits below the panel's fold: the list is dragged up by a finger first.
            "pointer-down 0.5 0.634", "frames 2", "pointer-move 0.5 0.4", "frames 2",
            "pointer-move 0.5 0.1", "frames 2", "pointer-up 0.5 0.1", "wait 0.4",
            'click "CheatMenuCanvas/Panel/Viewport/Content/Win level/Button"',
            "wait 0.2",
            "click CheatMenuCanvas/Panel/Close",
            "wait 3.6",
            "click Hud/WinScreen/NoThanksButton",
        ]
        if number in prizes:
            lines += ["wait 0.6", "click Hud/WinViewPanel/Card/ClaimButton"]
        lines.append("wait 1.5")
    lines.append("quit")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runner", required=True)
    parser.add_argument("--data", required=True, help="the data folder (emptied first)")
    parser.add_argument("--assets", help="the assets folder (default: the source tree's)")
    parser.add_argument("--levels", type=int, default=30, help="levels to play in the one run")
    parser.add_argument("--max-growth", type=float, default=5.0,
                        help="percent of growth allowed after the first cycle (negative: off)")
    parser.add_argument("--autoplay", action="store_true", help="the runner's autoplay plays")
    parser.add_argument("--timeout", type=float, default=3600)
    args = parser.parse_args()

    here = os.path.dirname(os.path.abspath(__file__))
    assets = args.assets or os.path.join(here, "..", "..", "..", "assets")
    levels = level_list(assets)
    shutil.rmtree(args.data, ignore_errors=True)
    os.makedirs(args.data)
    work = tempfile.mkdtemp(prefix="soak-")
    command = [args.runner, "--headless", "--offline", "--seed", "1", "--data-dir", args.data]
    if args.assets:
        command += ["--assets", args.assets]
    if args.autoplay:
        helped = subprocess.run([args.runner, "--help"], capture_output=True, text=True).stdout
        if "--autoplay" not in helped:
            fail("this runner has no --autoplay yet; run the soak without it (scripted play)")
        command += ["--autoplay"]
    else:
        script = os.path.join(work, "soak.script")
        with open(script, "w") as f:
            f.write(play_script(args.levels, prize_levels(assets)))
        command += ["--cheats", "--script", script]

    started = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    samples = []  # (level number, scene, KiB, seconds)
    trouble = []
    tail = []
    buffer = b""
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
                if "No internet connection" not in line:
                    tail = (tail + [line])[-30:]
                if TROUBLE.search(line):
                    trouble.append(line)
                m = SCENE_LOADED.search(line)
                if m and m.group(1) in levels:
                    samples.append((len(samples) + 1, m.group(1), resident_kib(process.pid),
                                    time.monotonic() - started))
                    if args.autoplay and len(samples) > args.levels:
                        process.terminate()
        if time.monotonic() - started > args.timeout:
            process.kill()
            fail(f"no end after {args.timeout:.0f} s")
    process.wait()
    took = time.monotonic() - started
    shutil.rmtree(work, ignore_errors=True)

    print("level  scene                 memory in use   at")
    for number, scene, kib, at in samples:
        memory = f"{kib / 1024:8.1f} MiB" if kib else "       ?    "
        print(f"{number:5d}  {scene:20s}  {memory}   {at:7.1f} s")
    if trouble:
        fail(f"{len(trouble)} error lines, the first: {trouble[0]}")
    if not args.autoplay and process.returncode != 0:
        fail(f"the runner ended with status {process.returncode}:\n" + "\n".join(tail))
    played = len(samples) - 1 if not args.autoplay else min(len(samples) - 1, args.levels)
    if played < args.levels:
        fail(f"{played} levels left through the win screen instead of {args.levels}:\n"
             + "\n".join(tail))
    cycle = len(levels)
    after = [kib for number, _, kib, _ in samples if number > cycle and kib]
    if after and args.max_growth >= 0:
        base = after[0]
        peak = max(after)
        growth = 100.0 * (peak - base) / base
        print(f"memory after the first cycle: {base / 1024:.1f} MiB, at most {peak / 1024:.1f} MiB "
              f"({growth:+.1f} %)")
        if growth > args.max_growth:
            fail(f"memory in use grew {growth:.1f} % after the first cycle "
                 f"(at most {args.max_growth} %)")
    print(f"{played} levels in {took:.1f} s, no error line")
    return 0


if __name__ == "__main__":
    sys.exit(main())
