#!/usr/bin/env python3
"""Runs every benchmark program of a Release build and prints one table of the figures.

Each program writes Google Benchmark's JSON (--benchmark_out); the programs that draw run
under `xvfb-run -a`. Next to them the runner is timed: its start to the first frame shown
(`runner --frames 1` under a virtual display) and its headless speed over real time. The
table (Markdown, ready for the README) is printed and kept in BUILD/bench/results/table.md
with the JSON files beside it. Called by ./bench.sh after the build.
"""

import argparse
import datetime
import json
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def log(text):
    print(text, file=sys.stderr, flush=True)


# --- Running ----------------------------------------------------------------------------------


def needs_display(program):
    """A program draws when its source opens a GL context."""
    source = os.path.join(ROOT, "bench", program + ".cpp")
    try:
        with open(source) as f:
            return "GlContext" in f.read()
    except OSError:
        return False


def bench_programs(build, only):
    folder = os.path.join(build, "bench")
    names = sorted(
        n for n in os.listdir(folder)
        if os.access(os.path.join(folder, n), os.X_OK) and os.path.isfile(os.path.join(folder, n))
    )
    return [n for n in names if not only or n in only]


def run_program(build, program, results, index, count):
    """Runs one benchmark program; returns its JSON entries (empty when it failed)."""
    out = os.path.join(results, program + ".json")
    command = [os.path.join(build, "bench", program), "--benchmark_out=" + out,
               "--benchmark_out_format=json"]
    display = needs_display(program)
    if display:
        command = ["xvfb-run", "-a"] + command
    log(f"[{index}/{count}] {program}{' (under xvfb-run)' if display else ''} ...")
    started = time.monotonic()
    with open(os.path.join(results, program + ".log"), "w") as console:
        process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=console, text=True)
        for line in process.stdout:
            console.write(line)
            name = line.split(" ")[0]
            aggregate = re.search(r"_(mean|median|stddev|cv)$", name)
            if ("/" in name or name.startswith("BM_")) and not aggregate:
                log(f"      {name}")
        process.wait()
    took = time.monotonic() - started
    if process.returncode != 0 or not os.path.exists(out):
        log(f"      failed with status {process.returncode} after {took:.0f} s "
            f"(see {results}/{program}.log)")
        return []
    log(f"      done in {took:.0f} s")
    with open(out) as f:
        data = json.load(f)
    entries = data.get("benchmarks", [])
    for entry in entries:
        entry["program"] = program
    return entries


def cold_start(runner, runs):
    """Seconds from launching the runner in a window to its exit after the first frame, the
    median of `runs`, all under one virtual display."""
    timer = (
        "import subprocess, sys, tempfile, time\n"
        "times = []\n"
        "for _ in range(int(sys.argv[2])):\n"
        "    with tempfile.TemporaryDirectory() as data:\n"
        "        start = time.monotonic()\n"
        "        subprocess.run([sys.argv[1], '--frames', '1', '--quiet', '--data-dir', data],\n"
        "                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)\n"
        "        times.append(time.monotonic() - start)\n"
        "print(' '.join(str(t) for t in times))\n"
    )
    done = subprocess.run(["xvfb-run", "-a", sys.executable, "-c", timer, runner, str(runs)],
                          capture_output=True, text=True)
    if done.returncode != 0:
        log(f"      the runner did not start under xvfb-run: {done.stderr.strip()[-300:]}")
        return None
    times = [float(t) for t in done.stdout.split()]
    return statistics.median(times) if times else None


def headless_speed(runner, frames):
    """Game seconds played per wall-clock second by `runner --headless --frames N`."""
    with tempfile.TemporaryDirectory() as data:
        start = time.monotonic()
        done = subprocess.run([runner, "--headless", "--quiet", "--frames", str(frames),
                               "--data-dir", data], capture_output=True, text=True)
        took = time.monotonic() - start
    if done.returncode != 0:
        log(f"      the headless runner failed: {done.stderr.strip()[-300:]}")
        return None
    return (frames / 60.0) / took


# --- Reading the results ----------------------------------------------------------------------


class Results:
    def __init__(self, entries):
        # One entry per benchmark: the median of its repetitions when there are several.
        self.rows = {}
        for entry in entries:
            key = (entry["program"], entry.get("run_name", entry["name"]))
            if entry.get("run_type") == "aggregate":
                if entry.get("aggregate_name") == "median":
                    self.rows[key] = entry
            elif key not in self.rows:
                self.rows[key] = entry
        self.used = set()

    def matching(self, program, pattern):
        found = []
        for (prog, name), entry in self.rows.items():
            if prog == program and re.search(pattern, name):
                self.used.add((prog, name))
                found.append((name, entry))
        return found

    def unused(self):
        return [(k, e) for k, e in self.rows.items() if k not in self.used]


def millis(entry, field="real_time"):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[entry.get("time_unit", "ns")]
    return entry[field] * scale


def fmt_ms(ms):
    if ms >= 100:
        return f"{ms:.0f} ms"
    if ms >= 1:
        return f"{ms:.2f} ms"
    if ms >= 0.001:
        return f"{ms * 1000:.1f} µs"
    return f"{ms * 1e6:.0f} ns"


def plain(name):
    """A benchmark's name without Google Benchmark's run settings."""
    return re.sub(r"/(iterations|repeats|min_time):[\d.]+|/real_time", "", name)


def fmt_us(us):
    return fmt_ms(us / 1000.0)


def fmt_x(x):
    return f"{x:,.0f}×" if x >= 10 else f"{x:.2f}×"


def build_table(results, extra, machine):
    rows = []

    def section(title):
        rows.append((f"**{title}**", "", ""))

    def row(what, figure, source):
        rows.append((what, figure, source))

    section("Simulation, one frame (headless, median)")
    for name, e in results.matching("LevelListBench", r"^LevelSim/"):
        scene = name.split("/", 1)[1].split("/iterations")[0]
        played = int(e.get("played_frames", 0))
        row(scene, f"{fmt_us(e['median_us'])} ({fmt_x(e['realtime_x'])} real time, "
                   f"{played} frames)", "LevelListBench")
    for name, e in results.matching("LevelFrameBench", r"."):
        row("Level 1, ten minutes of slider sweeps",
            f"{fmt_us(e['median_us'])} ({fmt_x(e['realtime_x'])} real time)", "LevelFrameBench")
    for name, e in results.matching("WallsBench", r"CollapseFrame"):
        row(f"Bricks coming down ({name.split('/')[1]})", fmt_ms(millis(e)), "WallsBench")

    section("Render, one frame at 540×960 (real time)")
    renders = []
    for program in ("RenderBench", "GalleryRenderBench", "LauncherGalleryBench", "WallsRenderBench"):
        for name, e in results.matching(program, r"."):
            label = e.get("label", "")
            what = label.split(" on ")[0] if program == "LauncherGalleryBench" else name
            what = re.sub(r"^BM_\w+?/", "", plain(what)).replace("_", " ")
            if program == "RenderBench":
                what = "Busy level (1,000 bricks, 200 particles, HUD)"
            renders.append((millis(e), what, program))
    for name, e in results.matching("LevelRenderBench", r"."):
        level = e.get("label", "").split(" on ")[0]
        renders.append((millis(e), f"Render frame time of the busiest level ({level}, "
                                   f"the win screen over the finish's spray)",
                        "LevelRenderBench"))
    busiest = max(renders)[0] if renders else None
    for ms, what, program in sorted(renders, reverse=True):
        row(what + (" — the busiest" if ms == busiest else ""), fmt_ms(ms), program)

    section("Start and load")
    if extra.get("cold_start") is not None:
        row("Cold start: `runner --frames 1` in a window, to exit", fmt_ms(extra["cold_start"] * 1000),
            "runner under xvfb-run, median of 5")
    loads = results.matching("LevelListBench", r"^LevelLoad/")
    galleries = []
    for name, e in loads:
        scene = name.split("/", 1)[1].split("/min_time")[0]
        if scene.startswith("Gallery "):
            galleries.append((millis(e), scene))
        else:
            row(f"Level load: {scene}", fmt_ms(millis(e)), "LevelListBench")
    if galleries:
        slowest = max(galleries)
        row("Level load: the slowest gallery", f"{fmt_ms(slowest[0])} ({slowest[1]})", "LevelListBench")
    for name, e in results.matching("LevelSetBench", r"^BM_LoadLargestLevel"):
        row(f"Level load: the largest level ({e.get('label', '?')}), from its file to its first "
            "frame", fmt_ms(millis(e)), "LevelSetBench")

    section("Save")
    for name, e in results.matching("ProgressBench", r"."):
        row("The progress saved durably (one record, synced)", fmt_ms(millis(e)), "ProgressBench")
    for name, e in results.matching("PrefsBench", r"Durable"):
        row("One durable preferences write (a 700-byte text)", fmt_ms(millis(e)), "PrefsBench")
    for name, e in results.matching("PrefsBench", r"WhileLocked"):
        row("A save and the next frame's try while another process holds the store (each "
            "waits 3 ms at most, then keeps the value for later)", fmt_ms(millis(e)), "PrefsBench")

    section("Physics")
    for name, e in results.matching("PhysicsBench", r"^PhysicsStep/(Engine|BareBullet)/"):
        copies = name.split("/")[2]
        who = "our wrapper" if "/Engine/" in name else "the physics library alone"
        row(f"One step, {copies}× the level, {who}", fmt_us(e["median_us"]), "PhysicsBench")
    for name, e in results.matching("PhysicsBench", r"^PhysicsStep/SideBySide/"):
        row(f"Wrapper ratio, {name.split('/')[2]}× the level (ours ÷ bare)", f"{e['ratio']:.2f}",
            "PhysicsBench")
    for name, e in results.matching("PhysicsBench", r"^PhysicsStep/SyncOnly/"):
        row(f"Transform sync alone, {name.split('/')[2]}× the level", fmt_ms(millis(e)), "PhysicsBench")
    for name, e in results.matching("WallsBench", r"PhysicsStepUntouched/"):
        bricks = int(e.get("resting_bricks", 0))
        walls = "walls shown" if bricks else "walls off"
        row(f"Emoji gallery step, {walls} ({bricks} resting bricks)",
            fmt_ms(millis(e)), "WallsBench")
    for name, e in results.matching("WallsBench", r"PhysicsStepUntouchedSideBySide"):
        row(f"What {int(e.get('resting_bricks', 0))} untouched bricks add to a step (the two "
            "steps taking turns)",
            f"{e['walls_cost_us'] * 1000:.0f} ns ({e['with_walls_us']:.2f} against "
            f"{e['without_walls_us']:.2f} µs)", "WallsBench")

    section("Headless speed")
    if extra.get("headless") is not None:
        row("`runner --headless --frames 3600` (start included)",
            f"{fmt_x(extra['headless'])} real time", "runner")
    played = []
    for name, e in results.matching("LevelSetBench", r"^BM_AutoplayLevel/"):
        number = int(re.match(r"BM_AutoplayLevel/(\d+)", name).group(1))
        played.append((number, e))
    slowest = min((e["x_real_time"] for _, e in played), default=None)
    for number, e in sorted(played, key=lambda item: item[0]):
        won = "" if e.get("won", 1) else ", not won"
        mark = " — the slowest" if e["x_real_time"] == slowest else ""
        with_start = e.get("x_real_time_with_start")
        whole = (f"; {fmt_x(with_start)} with the game's start and the level's load, "
                 f"{fmt_ms(millis(e))} in all" if with_start else f" in {fmt_ms(millis(e))}")
        row(f"Level {number}, played to its end by the autoplay player{mark}",
            f"{fmt_x(e['x_real_time'])} real time ({e['game_seconds']:.1f} s of play"
            f"{whole}{won})", "LevelSetBench")

    leftovers = results.unused()
    if leftovers:
        section("Engine")
        for (program, name), e in sorted(leftovers, key=lambda item: item[0]):
            row(plain(name), fmt_ms(millis(e)), program)

    lines = [f"Measured {machine['date']} on {machine['cpu']} ({machine['nproc']} cores as "
             f"`nproc` counts them), {machine['renderer']}, {machine['llvmpipe']}; load average "
             f"{machine['load']} when it started.", "",
             "| What | Figure | Measured by |", "|---|---|---|"]
    lines += [f"| {a} | {b} | {c} |" for a, b, c in rows]
    return "\n".join(lines) + "\n"


def kept_results(results_dir, runner_file):
    entries = []
    for name in sorted(os.listdir(results_dir)):
        if name.endswith(".json"):
            with open(os.path.join(results_dir, name)) as f:
                for entry in json.load(f).get("benchmarks", []):
                    entry["program"] = name[:-5]
                    entries.append(entry)
    extra = {}
    if os.path.exists(runner_file):
        with open(runner_file) as f:
            extra = json.load(f)
    return entries, extra


def describe_machine(entries):
    cpu = platform.processor() or "an unknown processor"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    renderer = "no GL renderer reported"
    for entry in entries:
        if entry["program"] == "RenderBench" and entry.get("label"):
            renderer = entry["label"]
            break
    threads = os.environ.get("LP_NUM_THREADS")
    llvmpipe = (f"llvmpipe threads {threads} (LP_NUM_THREADS)" if threads else
                f"llvmpipe threads {os.cpu_count()} (Mesa's default: one a CPU)")
    return {
        "date": datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC"),
        "cpu": cpu,
        "nproc": os.cpu_count(),
        "renderer": renderer,
        "llvmpipe": llvmpipe,
        "load": "{:.1f}".format(os.getloadavg()[0]),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"),
                        help="the Release build folder (default: build/release)")
    parser.add_argument("--only", nargs="*", default=[],
                        help="run only these benchmark programs (names in BUILD/bench)")
    parser.add_argument("--no-runner", action="store_true",
                        help="leave out the runner's cold start and headless speed")
    parser.add_argument("--table-only", action="store_true",
                        help="run nothing: the table of the results kept from the last run")
    args = parser.parse_args()

    if not shutil.which("xvfb-run"):
        log("bench: xvfb-run is missing (scripts/install-deps.sh); the drawing benchmarks fail")
    results_dir = os.path.join(args.build, "bench", "results")
    os.makedirs(results_dir, exist_ok=True)
    load = os.getloadavg()[0]
    runner_file = os.path.join(results_dir, "runner.extra")
    if args.table_only:
        entries, extra = kept_results(results_dir, runner_file)
    else:
        programs = bench_programs(args.build, args.only)
        count = len(programs) + (0 if args.no_runner else 1)
        entries = []
        for index, program in enumerate(programs, 1):
            entries += run_program(args.build, program, results_dir, index, count)
        extra = {"load": load}
        runner = os.path.join(args.build, "apps", "runner")
        if not args.no_runner and os.access(runner, os.X_OK):
            log(f"[{count}/{count}] runner: cold start under xvfb-run, headless speed ...")
            extra["cold_start"] = cold_start(runner, 5)
            extra["headless"] = headless_speed(runner, 3600)
        extra["date"] = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
        with open(runner_file, "w") as f:
            json.dump(extra, f)
    machine = describe_machine(entries)
    machine["load"] = f"{extra.get('load', 0):.1f}"
    machine["date"] = extra.get("date", machine["date"])
    table = build_table(Results(entries), extra, machine)
    with open(os.path.join(results_dir, "table.md"), "w") as f:
        f.write(table)
    print(table)
    log(f"bench: the table and each program's JSON are in {results_dir}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
