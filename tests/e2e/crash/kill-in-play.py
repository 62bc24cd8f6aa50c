#!/usr/bin/env python3
"""Kills the headless runner with SIGKILL at random moments of play and checks, after every
kill, that the saved progress is whole and that nothing saved before the kill was lost.

The runs form one chain on one data folder, as a player's restarts would: each run starts
the game again on what the killed run left, checks through the HUD that the game shows the
stored level number and gem balance, plays on, and is killed in turn. A run plays a level
with the size slider, ends it through the testers' "Win level" entry (so the chain does not
depend on how each level of the list is built), waits on the win screen, sometimes taps
"Collect" (offline: the banner), taps "No, thanks", claims a prize where the level gives
one, and buys or puts on an item in the shop when the balance allows.

Moments of a kill, chosen in turn from a seeded plan:
  level  anywhere from the start of the process (loading included) to the win screen
  win    on the win screen
  save   from "No, thanks" through the next level's load (the progress is saved there);
         half of these wait for the store's journal to change and kill within half a
         millisecond of it, in the middle of the write
  shop   at a purchase in the shop, the same way
The plan (moments, play, purchases) is the same for the same seed; the exact instant of a
kill depends on the machine's speed.

While a run plays, the store is read every few milliseconds, so the test knows which
records had been saved (committed) before the kill. After the kill, a copy of the store is
opened (the game itself opens the original on the next run): it must pass SQLite's
integrity check, hold a "Progress" record that parses with every field of the right type,
and that record must be the last one seen or a newer one, never an older one, with no level
number or owned item taken back.
"""

import argparse
import json
import os
import random
import re
import select
import shutil
import signal
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

PHASES = ["level", "win", "save", "shop"]
SLOTS = 20  # the length of the item arrays in a progress record
# Warnings a healthy headless, offline run with the cheat menu prints.
HARMLESS_WARNINGS = [
    "Audio is off",
    "No EventSystem found",
]
# Any warning or error about the saved data fails the run.
STORE_TROUBLE = re.compile(r"progress|prefs|store|sqlite|damaged|unreadable|record", re.I)


def fail(message):
    print("FAILED: " + message, flush=True)
    sys.exit(1)


# --- The saved record -----------------------------------------------------------------------


def check_record_shape(record):
    """Returns what is wrong with a parsed progress record, or None."""
    data = record.get("GameData") if isinstance(record, dict) else None
    if not isinstance(data, dict):
        return "no GameData object"
    expected = {"Level": str, "LevelNumber": int, "GemsCount": int, "Sound": bool}
    for field, kind in expected.items():
        value = data.get(field)
        if not isinstance(value, kind) or (kind is int and isinstance(value, bool)):
            return f"GameData.{field} is {value!r}, expected a {kind.__name__}"
    if data["LevelNumber"] < 1 or data["GemsCount"] < 0:
        return f"LevelNumber {data['LevelNumber']} or GemsCount {data['GemsCount']} out of range"
    for item in ("Skin", "Hat"):
        entry = data.get(item)
        if not isinstance(entry, dict) or not isinstance(entry.get("CurrentItem"), int):
            return f"GameData.{item} has no CurrentItem"
        for array in ("PurchasedItems", "RevisedItemAds"):
            values = entry.get(array)
            if not isinstance(values, list) or len(values) != SLOTS or not all(
                isinstance(v, int) for v in values
            ):
                return f"GameData.{item}.{array} is not {SLOTS} numbers"
    return None


def owned(record, item):
    return {i for i, v in enumerate(record["GameData"][item]["PurchasedItems"]) if v}


def taken_back(older, newer):
    """What `newer` lost of `older` among the things that only ever grow, or None."""
    a, b = older["GameData"], newer["GameData"]
    if b["LevelNumber"] < a["LevelNumber"]:
        return f"level number {a['LevelNumber']} went back to {b['LevelNumber']}"
    for item in ("Skin", "Hat"):
        lost = owned(older, item) - owned(newer, item)
        if lost:
            return f"owned {item.lower()}s {sorted(lost)} were lost"
        for slot, (x, y) in enumerate(zip(a[item]["RevisedItemAds"], b[item]["RevisedItemAds"])):
            if y < x:
                return f"{item.lower()} {slot}'s watched advertisements went from {x} to {y}"
    return None


def read_store_copy(data_dir, scratch):
    """Opens a copy of the store as the next start would find it (the journal replayed).
    Returns (progress text or None, error or None); also checks every other store there."""
    if os.path.isdir(scratch):
        shutil.rmtree(scratch)
    os.makedirs(scratch)
    for name in os.listdir(data_dir):
        if ".sqlite" in name and not name.endswith("-shm"):
            shutil.copy2(os.path.join(data_dir, name), os.path.join(scratch, name))
    text = None
    for name in sorted(os.listdir(scratch)):
        if not name.endswith(".sqlite"):
            continue
        db = sqlite3.connect(os.path.join(scratch, name), isolation_level=None)
        try:
            verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
            if verdict != "ok":
                return None, f"{name} fails the integrity check: {verdict}"
            if name == "prefs.sqlite":
                row = db.execute("SELECT value FROM prefs WHERE key = 'Progress'").fetchone()
                text = row[0] if row else None
        except sqlite3.DatabaseError as error:
            return None, f"{name} cannot be read: {error}"
        finally:
            db.close()
    return text, None


class StoreWatcher:
    """Reads the live store while the game runs: the progress records committed, in order,
    and whether the journal was just written."""

    def __init__(self, data_dir):
        self.path = os.path.join(data_dir, "prefs.sqlite")
        self.db = None
        self.seen = []
        self.journal = None

    def journal_stamp(self):
        try:
            s = os.stat(self.path + "-wal")
            return (s.st_size, s.st_mtime_ns)
        except FileNotFoundError:
            return None

    def journal_changed(self):
        stamp = self.journal_stamp()
        changed = self.journal is not None and stamp != self.journal
        self.journal = stamp
        return changed

    def poll(self):
        if self.db is None:
            if not os.path.exists(self.path):
                return
            self.db = sqlite3.connect(self.path, isolation_level=None, timeout=1)
            self.journal = self.journal_stamp()
        try:
            row = self.db.execute("SELECT value FROM prefs WHERE key = 'Progress'").fetchone()
        except sqlite3.OperationalError:
            return  # the table is not there yet, or the store is busy this instant
        if row and (not self.seen or self.seen[-1] != row[0]):
            self.seen.append(row[0])

    def close(self):
        if self.db is not None:
            self.db.close()
            self.db = None


# --- The game's catalogue, for purchases and prizes -----------------------------------------


class Catalogue:
    def __init__(self, assets):
        with open(os.path.join(assets, "StaticData", "PlayerStaticData.json")) as f:
            data = json.load(f)
        self.items = {"Skin": [], "Hat": []}
        for item, key, name_key in (("Skin", "_skins", "_typeSkin"), ("Hat", "_hats", "_typeHat")):
            for slot, entry in enumerate(data[key]):
                self.items[item].append((slot, entry[name_key], entry["_purchaseType"], entry["_price"]))

    def prize_at(self, level_number):
        return any(
            kind == "ForLevel" and price == level_number
            for entries in self.items.values()
            for _, _, kind, price in entries
        )

    def shop_action(self, record, rng):
        """An affordable item to buy, else another owned item to put on, or None."""
        data = record["GameData"]
        buyable, wearable = [], []
        for item, entries in self.items.items():
            mine = owned(record, item) | {0}
            for slot, name, kind, price in entries:
                if kind != "ForGems":
                    continue
                if slot not in mine and price <= data["GemsCount"]:
                    buyable.append((price, item, name, slot))
                elif slot in mine and slot != data[item]["CurrentItem"]:
                    wearable.append((price, item, name, slot))
        if buyable:
            return min(buyable)[1:]
        return rng.choice(wearable)[1:] if wearable else None


# --- One run ---------------------------------------------------------------------------------


def play_script(level_number, gems, shop, collect, prize, rng, final=False):
    lines = [
        "wait 0.3",
        f"expect-text Hud/LevelBar/Title Level {level_number}",
        f"expect-text Hud/GemsHud/Count {gems}",
    ]
    if final:
        return "\n".join(lines + ["quit"]) + "\n"
    if shop:
        item, name, _ = shop
        lines += ["click Hud/Shop/OpenButton", "wait 0.4"]
        if item == "Hat":
            lines += ["click Hud/Shop/Panel/Window/Tabs/HatsTab", "wait 0.2"]
        lines += [
            "log phase shop",
            f"click Hud/Shop/Panel/Window/{item}s/{name}",
            "wait 0.3",
            "click Hud/Shop/Panel/CloseButton",
            "wait 0.3",
        ]
    lines.append("log phase level")
    # A short stretch of real play near the start, where no level of the list kills yet.
    for _ in range(rng.randint(1, 3)):
        lines += [f"slider {rng.uniform(0.3, 0.7):.2f} {rng.uniform(0.1, 0.4):.2f}",
                  f"wait {rng.uniform(0.1, 0.5):.2f}"]
    lines += [
        "click CheatMenuCanvas/OpenButton",
        "wait 0.2",
        # The entry sits below the panel's fold: the list is dragged up by a finger first.
        "pointer-down 0.5 0.634",
        "frames 2",
        "pointer-move 0.5 0.4",
        "frames 2",
        "pointer-move 0.5 0.1",
        "frames 2",
        "pointer-up 0.5 0.1",
        "wait 0.4",
        'click "CheatMenuCanvas/Panel/Viewport/Content/Win level/Button"',
        "wait 0.2",
        "click CheatMenuCanvas/Panel/Close",
        "log phase win",
        f"wait {rng.uniform(3.2, 4.0):.2f}",
    ]
    if collect:
        lines += ["click Hud/WinScreen/CollectButton", "wait 0.3", "click Hud/NoInternet/Banner",
                  "wait 0.3"]
    lines += ["log phase save", "click Hud/WinScreen/NoThanksButton"]
    if prize:
        lines += ["wait 0.6", "click Hud/WinViewPanel/Card/ClaimButton"]
    lines += [
        "wait 1.5",
        f"expect-text Hud/LevelBar/Title Level {level_number + 1}",
        "log phase next",
        "wait 120",
        "quit",
    ]
    return "\n".join(lines) + "\n"


class Run:
    def __init__(self, args, script_file):
        command = [args.runner, "--headless", "--offline", "--cheats", "--seed", "1",
                   "--data-dir", args.data, "--script", script_file]
        if args.assets:
            command += ["--assets", args.assets]
        self.started = time.monotonic()
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.buffer = b""
        self.lines = []
        self.markers = []  # (phase, seconds since the start)

    def read(self, timeout):
        ready, _, _ = select.select([self.process.stdout], [], [], timeout)
        if not ready:
            return
        chunk = os.read(self.process.stdout.fileno(), 65536)
        if not chunk:
            return
        self.buffer += chunk
        *complete, self.buffer = self.buffer.split(b"\n")
        now = time.monotonic() - self.started
        for raw in complete:
            line = raw.decode("utf-8", "replace")
            self.lines.append(line)
            m = re.search(r"Script: phase (\w+)", line)
            if m:
                self.markers.append((m.group(1), now))

    def phase(self):
        return self.markers[-1][0] if self.markers else "start"

    def marker_time(self, phase):
        for name, at in reversed(self.markers):
            if name == phase:
                return at
        return None

    def marker_before(self, phase):
        """When the marker before the last `phase` marker was read (0: the start)."""
        for i in range(len(self.markers) - 1, -1, -1):
            if self.markers[i][0] == phase:
                return self.markers[i - 1][1] if i > 0 else 0.0
        return 0.0

    def trouble(self):
        for line in self.lines:
            if "[error]" in line or "[critical]" in line:
                return line
            if "[warning]" in line:
                if any(h in line for h in HARMLESS_WARNINGS):
                    continue
                if STORE_TROUBLE.search(line):
                    return line
        return None

    def tail(self):
        shown = [l for l in self.lines if "No internet connection" not in l]
        return "\n".join(shown[-25:])


def kill_moment(run, target, fraction, at_journal, spans):
    """When to kill a run planned for `target`, in seconds from its start, or None while
    the moment's marker has not come."""
    median = lambda phase: statistics.median(spans[phase])
    if target == "level":
        # A quarter of these while the game loads, the rest in the level's play.
        if fraction < 0.25:
            return fraction / 0.25 * median("start")
        begun = run.marker_time("level")
        return None if begun is None else begun + (fraction - 0.25) / 0.75 * median("level")
    begun = run.marker_time(target)
    if begun is None:
        return None
    if target == "shop":
        return begun + (0.05 if at_journal else fraction * 0.002)
    if target == "save" and at_journal:
        return begun + 2 * median("save")  # unless the journal is written first
    return begun + fraction * median(target)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runner", required=True, help="the runner executable")
    parser.add_argument("--data", required=True, help="the data folder (emptied first)")
    parser.add_argument("--assets", help="the assets folder (default: the runner's)")
    parser.add_argument("--kills", type=int, default=100)
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()

    here = os.path.dirname(os.path.abspath(__file__))
    assets = args.assets or os.path.join(here, "..", "..", "..", "assets")
    catalogue = Catalogue(assets)
    rng = random.Random(args.seed)
    shutil.rmtree(args.data, ignore_errors=True)
    os.makedirs(args.data)
    work = tempfile.mkdtemp(prefix="kill-in-play-")
    script_file = os.path.join(work, "run.script")
    scratch = os.path.join(work, "copy")

    # The plan: each moment as often as the others, in a seeded order.
    plan = [PHASES[i % len(PHASES)] for i in range(args.kills)]
    rng.shuffle(plan)
    # Seconds from one marker to the next, learnt from the runs so far.
    spans = {"start": [0.15], "level": [0.05], "win": [0.05], "save": [0.05]}

    record, record_text = None, None
    figures = {"kills": 0, "at": {}, "saves_seen": 0, "wins": 0, "bought": 0,
               "save_kills_new": 0, "save_kills_old": 0}
    began = time.monotonic()
    for index in range(args.kills + 1):
        last = index == args.kills
        target = None if last else plan[index]
        level_number = record["GameData"]["LevelNumber"] if record else 1
        gems = record["GameData"]["GemsCount"] if record else 0
        shop = catalogue.shop_action(record, rng) if record else None
        if target == "shop" and not shop:
            target = "save"  # nothing to buy yet: a save moment instead
        if target != "shop" and rng.random() < 0.5:
            shop = None
        collect = rng.random() < 0.3
        prize = catalogue.prize_at(level_number)
        with open(script_file, "w") as f:
            f.write(play_script(level_number, gems, shop, collect, prize, rng, final=last))

        fraction = rng.random()
        at_journal = rng.random() < 0.5
        journal_delay = rng.uniform(0, 0.0005)
        run = Run(args, script_file)
        watcher = StoreWatcher(args.data)
        if record_text:
            watcher.seen.append(record_text)
        start_text = record_text
        journal_writes = []  # when the store's journal was seen written, seconds from the start
        kill_at = None
        sent = False
        deadline = time.monotonic() + 60
        while run.process.poll() is None and time.monotonic() < deadline:
            run.read(0.0002)
            if run.lines:  # the game has opened the store by now
                watcher.poll()
            now = time.monotonic() - run.started
            if watcher.journal_changed():
                journal_writes.append(now)
            if kill_at is None and target is not None:
                kill_at = kill_moment(run, target, fraction, at_journal, spans)
            if target in ("save", "shop") and at_journal and run.marker_time(target) is not None:
                # The write may land before its marker line is read: a write since the
                # marker before it counts.
                since = run.marker_before(target)
                if any(t >= since for t in journal_writes):
                    kill_at = min(kill_at, now + journal_delay)
            if kill_at is not None and now >= kill_at:
                run.process.send_signal(signal.SIGKILL)
                sent = True
                break
        timed_out = not sent and run.process.poll() is None
        if timed_out:
            run.process.kill()
        run.process.wait()
        run.read(0)
        watcher.poll()
        watcher.close()
        if timed_out:
            fail(f"run {index} did not reach its moment ({target}) in 60 s:\n{run.tail()}")
        killed = run.process.returncode == -signal.SIGKILL
        if last and run.process.returncode != 0:
            fail(f"the last start ended with status {run.process.returncode}:\n{run.tail()}")
        if not last and not killed:
            fail(f"run {index} ended by itself with status {run.process.returncode} before "
                 f"its kill ({target}):\n{run.tail()}")
        problem = run.trouble()
        if problem:
            fail(f"run {index} logged: {problem}")

        # What the run's markers say of how long each stretch takes on this machine.
        times = [("start", 0.0)] + run.markers
        for (name, at), (_, next_at) in zip(times, times[1:]):
            if name in spans:
                spans[name] = (spans[name] + [next_at - at])[-15:]

        text, error = read_store_copy(args.data, scratch)
        if error:
            fail(f"after run {index} (killed at {run.phase()}): {error}")
        if watcher.seen and text is None:
            fail(f"after run {index} (killed at {run.phase()}): the saved progress is gone")
        if text is not None:
            try:
                saved = json.loads(text)
            except json.JSONDecodeError as e:
                fail(f"after run {index}: the saved progress does not parse ({e}): {text[:200]}")
            shape = check_record_shape(saved)
            if shape:
                fail(f"after run {index}: the saved progress is not whole: {shape}")
            if watcher.seen:
                if text in watcher.seen[:-1] and text != watcher.seen[-1]:
                    fail(f"after run {index} (killed at {run.phase()}): an older record came back:\n"
                         f"  saved last: {watcher.seen[-1]}\n  found:      {text}")
                lost = taken_back(json.loads(watcher.seen[-1]), saved)
                if lost:
                    fail(f"after run {index} (killed at {run.phase()}): {lost}")
            figures["saves_seen"] += max(0, len(watcher.seen) - (1 if record else 0))
            if record is not None:
                if saved["GameData"]["LevelNumber"] > record["GameData"]["LevelNumber"]:
                    figures["wins"] += 1
                if any(owned(saved, i) - owned(record, i) for i in ("Skin", "Hat")):
                    figures["bought"] += 1
            if target in ("save", "shop"):
                key = "save_kills_new" if text != start_text else "save_kills_old"
                figures[key] += 1
            record, record_text = saved, text
        if killed:
            figures["kills"] += 1
            figures["at"][run.phase()] = figures["at"].get(run.phase(), 0) + 1
        print(f"run {index:3d}: {'killed' if killed else 'ended'} at {run.phase():5s} "
              f"(planned {target}), level {record['GameData']['LevelNumber'] if record else 1}, "
              f"gems {record['GameData']['GemsCount'] if record else 0}", flush=True)

    shutil.rmtree(work, ignore_errors=True)
    took = time.monotonic() - began
    print(f"{figures['kills']} kills in {took:.1f} s; last marker at the kill: "
          + ", ".join(f"{k} {v}" for k, v in sorted(figures["at"].items())))
    print(f"records saved and seen: {figures['saves_seen']}; levels won for good: {figures['wins']}; "
          f"runs that kept a purchase or prize: {figures['bought']}")
    print(f"kills at a save or a purchase: {figures['save_kills_new']} kept the new record, "
          f"{figures['save_kills_old']} the one before; none lost or broke one")
    if figures["kills"] != args.kills:
        fail(f"{figures['kills']} kills instead of {args.kills}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
