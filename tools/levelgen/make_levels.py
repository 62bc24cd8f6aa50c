#!/usr/bin/env python3
"""Writes the level set's command files (assets/levels/Level N.txt) for the level tool.

Each level is a list of road pieces in running order; this script only turns them into
level-tool commands with the positions worked out. Build the scenes from the command files
with scripts/build-levels.sh. Module length and marker offsets are the road module's
(docs/obstacles.md): 14.5 m modules, origin at the centre on the road surface.
"""
import os
import sys

MODULE = 14.5
HALF = MODULE / 2
BEAM = {"Beam": 6.0, "BeamLong": 10.0}
PIT = 4.4

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "levels")


def q(path):
    return f'"{path}"' if " " in path else path


class Level:
    def __init__(self, number, title, gems, env, boss=False):
        self.number = number
        self.title = title
        self.gems = gems
        self.env = env
        self.boss = boss
        self.lines = [f"# Level {number}: {title}", "new"]
        self.end = HALF          # where the road laid so far ends
        self.names = {}
        self.free_next = False   # the next module must not pin the runner (after a beam or pit)
        self.last_center = 0.0
        self.last_free = False
        self.boss_value = 0.18   # the boss's size control starts at the slider's default
        self.laid = 0            # modules laid by the level's description (breathers aside)
        self.padding = 0         # breathers the finish added to reach the level's length
        self.breathers = {}      # module index -> breathers laid before it
        self.side = 1
        self._planned = {}

    def cmd(self, line):
        self.lines.append(line)

    def unique(self, base):
        n = self.names.get(base, 0) + 1
        self.names[base] = n
        return base if n == 1 else f"{base}{n}"

    def place(self, template, x, y, z, name=None, sets=()):
        name = self.unique(name or template)
        self.cmd(f"place {template} at {x:g} {y:g} {z:g} as {name}")
        for field, value in sets:
            self.cmd(f"set {q(name)} {field} {value}")
        return name

    # Road pieces ---------------------------------------------------------------------
    def module(self, *obstacles, free=False):
        """One module; obstacles are (kind, offset from the module's centre, options)."""
        index = self.laid
        self.laid += 1
        for _ in range(self.breathers.get(index, 0)):
            self.breather()
        free = free or self.free_next
        was_free = self.free_next or self.last_free
        self.free_next = False
        center = self.end + HALF
        template = ("RoadModuleFree" if free else "RoadModule") + self.look()
        self.cmd(f"place {template} at 0 0 {center:g} under Road")
        self.end += MODULE
        self.last_center = center
        self.last_free = free
        if free and not was_free:
            # A runner pinned by the module before keeps its height until something frees
            # it: over a free module it must be able to touch a beam or be lifted by a fan.
            self.o_freeze(center - 4.5, shown=False)
        for o in obstacles:
            kind, dz = o[0], o[1]
            opts = o[2] if len(o) > 2 else {}
            getattr(self, "o_" + kind)(center + dz, **opts)
        return center

    def breather(self):
        """A module with a gift to one side: room to breathe between obstacles."""
        index, self.breathers = self.laid, {}
        self.module(("gift", 0, {"x": self.side}))
        self.side = -self.side
        self.laid, self.breathers = index, self._planned

    def spread(self, count):
        """Lays `count` breathers between the obstacles instead of after the last of them."""
        # From the third module on: the first obstacle comes as early as before.
        gaps = max(self.planned_modules - 2, 1)
        plan = {}
        for k in range(count):
            index = 2 + int((k + 0.5) * gaps / count)
            plan[index] = plan.get(index, 0) + 1
        self.breathers = self._planned = plan

    def look(self):
        """The suffix of the look's road templates (make_scenery.py writes them)."""
        return ("Boss" if self.boss else "") + self.env

    def beam(self, template="Beam"):
        assert self.last_free, f"Level {self.number}: a beam needs a free module before it"
        z = self.end
        self.place(template, 0, -0.02, z)
        self.place("Water", 0, 0, z)
        self.end += BEAM[template]
        self.free_next = True

    def pit(self):
        assert self.last_free, f"Level {self.number}: a pit needs a free module before it"
        self.place("Fan", 0, 0, self.end - 2.1)
        self.place("Abyss", 0, 0, self.end + PIT / 2, name="Pit")
        self.end += PIT
        self.free_next = True

    # Obstacles -----------------------------------------------------------------------
    def o_wall(self, z, shape=""):
        self.place("BrickWall" + shape, 0, 0, z, name="Wall")

    def o_figure(self, z, gold=False, x=0):
        self.place("PlonkoGold" if gold else "Plonko", x, 0, z, name="Figure")

    def o_emoji(self, z, emoji=None):
        sets = [] if emoji is None else [("_random", "false"), ("_typeEmoji", emoji)]
        self.place("EmojiObstacles", 0, 0, z, name="Emoji", sets=sets)

    def o_cannon(self, z, height=1.4, right=True):
        self.place("Cannon", 0, 0, z, sets=[("CannonHeight._height", height),
                                            ("CannonHeight._right", "true" if right else "false")])

    def o_glove(self, z, height=3.2, right=True, every=None):
        sets = [("BoxingGloveHeight._height", height),
                ("BoxingGloveHeight._right", "true" if right else "false")]
        if self.boss:
            sets.append(("_isBossLevel", "true"))
        if every:
            sets.append(("_timeBetweenHit", every))
        self.place("BoxingGloves", 0, 0, z, name="Glove", sets=sets)

    # On a boss level each runner has a figure of its own in its lane, so a character held
    # up never rides through the rival's rubble.
    def o_pfig(self, z, gold=False):
        self.o_figure(z, gold=gold, x=1.3)

    def o_bfig(self, z):
        self.o_figure(z, x=-1.3)

    def o_arms(self, z):
        self.place("MovingObstacle", -2.6, 0, z, name="Arms")

    def o_spikes(self, z):
        self.place("Spikes", 0, 0, z)

    def o_gate(self, z):
        self.place("BarrierElement", -1.45, 0, z, name="BarrierL")
        self.place("BarrierElement", 1.45, 0, z, name="BarrierR")

    def o_stairs(self, z):
        self.place("Stairs", 0, 0.1, z)

    def o_freeze(self, z, shown=True):
        name = self.place("FreezeControl", 0, 0, z, name="Freeze")
        if not shown:
            # Only there to let go of the runner before a beam or a pit, so it is not shown:
            # its glowing volume would read as an obstacle, and the camera passes through
            # it and just over its top bar, which cuts a bright band across the whole view.
            for part in ("Glow", "PostL", "PostR", "Top"):
                self.cmd(f'set "{name}/{part}" active false')

    def o_truck(self, z):
        self.place("TrackHeavy", 0, 0, z, name="Truck")

    def o_crates(self, z):
        self.place("TrackLight", -0.9, 0, z, name="Crate")
        self.place("TrackLight", 0.9, 0, z + 3, name="Crate")

    def o_speed(self, z):
        self.place("SpeedBooster", 0, -0.05, z, name="Speed")

    def o_shield(self, z):
        self.place("InvincibilityBooster", 0, 0, z, name="Shield")

    def o_gift(self, z, x=0):
        self.place("Gift", x, 0.6, z)

    def o_bosssize(self, z, value, wait=0.0):
        name = self.place("BossControlTrigger", 0, 0, z, name="BossSize",
                          sets=[("_value", value), ("_wait", wait)])
        # Only the boss reacts to it: its mark covers the boss's lane, red where the boss
        # grows, blue where it shrinks, so a player reads the race ahead.
        mark = "BossMarkGrow" if value > self.boss_value else "BossMarkShrink"
        self.boss_value = value
        self.cmd(f'set "{name}/Mark" position "-1 0.015 0"')
        self.cmd(f'set "{name}/Mark" scale "2 0.01 0.6"')
        self.cmd(f'set "{name}/Mark" MeshRenderer._material materials/{mark}')

    # The level's frame -----------------------------------------------------------------
    def finish(self, seconds):
        free = self.free_next
        self.free_next = False
        if free:
            self.module(free=True)
        # Breathers with gifts until the run lasts about `seconds` at 6.9 m/s.
        self.breathers = self._planned = {}
        while (self.end + HALF) / 6.9 + 1.0 < seconds:
            self.breather()
            self.padding += 1
        self.cmd("AddModule")
        self.cmd("SetFinish")
        self.end += MODULE
        look = self.look()
        head = [f"set LevelController _levelGemsCount {self.gems}",
                f"place Environment{self.env} at 0 0 0 as Scenery",
                "remove Environment",
                # The look's own start module, modules and finish (make_scenery.py).
                "remove Road/RoadModuleStart",
                f"place RoadModuleStart{look} at 0 0 0 under Road as RoadModuleStart",
                f"set Road _roadModuleTemplate template:RoadModule{look}",
                "remove Finish",
                f"place Finish{look} at 0 0 6 as Finish",
                "set Road _finisModel Finish",
                "set SceneContext FinishInstaller._finish Finish/Line"]
        if self.boss:
            head += ["place Boss at -1 0 0",
                     "set Player position 1 0 0",
                     "set LevelCameras CameraControl._bossLevel true"]
        self.lines[2:2] = head
        self.cmd("check")

    def write(self):
        path = os.path.join(OUT, f"Level {self.number}.txt")
        with open(path, "w") as f:
            f.write("\n".join(self.lines) + "\n")
        return path


def plain(level, n=1, *obstacles):
    for _ in range(n):
        level.module()


def levels(plan=None):
    """The set. `plan` (level number -> (modules laid, breathers to spread)) moves the
    breathers a first pass put after the last obstacle in between the obstacles, so the
    second half of a level is never an empty road."""
    out = []
    envs = ["Meadow", "Lagoon", "Dusk"]

    def new(n, title, boss=False):
        lv = Level(n, title, 100 + 10 * (n - 1), envs[(n - 1) % 3], boss)
        if plan and n in plan:
            lv.planned_modules, count = plan[n]
            lv.spread(count)
        out.append(lv)
        return lv

    # 1: the slider: grow through a wall, shrink along a beam.
    L = new(1, "grow through a wall, shrink along a beam")
    L.module(); L.module(("wall", 2)); L.module()
    L.module(free=True); L.beam(); L.module(); L.module(("wall", 0)); L.module(); L.finish(22)

    # 2: walls of every shape, the level's prize on the way.
    L = new(2, "walls, one after another")
    L.module(); L.module(("wall", 0)); L.module(("gift", -3, {"x": 1}))
    L.module(("wall", 0, {"shape": "Cookie"})); L.module(); L.module(("wall", 0, {"shape": "Mushroom"}))
    L.module(); L.module(("wall", 0, {"shape": "Watermelon"})); L.module(); L.finish(23)

    # 3: beams, short then long, with a wall between.
    L = new(3, "beams over water, short and long")
    L.module(); L.module(free=True); L.beam(); L.module(free=True); L.beam("BeamLong")
    L.module(("wall", 2)); L.module(free=True); L.beam("BeamLong"); L.module(); L.finish(24)

    # 4: cannons: a high one you pass at a medium size, then a low one that wants the smallest.
    L = new(4, "cannons: duck under the balls")
    L.module(); L.module(("cannon", 0)); L.module(); L.module(("cannon", 0, {"height": 0.9, "right": False}))
    L.module(); L.module(("wall", 0)); L.module(("cannon", 0, {"height": 0.9})); L.module(); L.finish(25)

    # 5: brick figures need a bolder size than walls.
    L = new(5, "brick figures: grow bigger than for a wall")
    L.module(); L.module(("figure", 0)); L.module(); L.module(("wall", 0))
    L.module(free=True); L.beam(); L.module(("figure", 2, {"gold": True})); L.module(); L.finish(26)

    # 6: fans lift a small runner over pits.
    L = new(6, "fans: stay small to fly over the pits")
    L.module(); L.module(free=True); L.pit(); L.module(("wall", 2))
    L.module(free=True); L.pit(); L.module(); L.module(("figure", 0)); L.module(free=True); L.pit()
    L.module(); L.finish(27)

    # 7: the first boss: a race where each has a brick figure in its lane; be large at the line.
    L = new(7, "boss race: out-grow the rival", boss=True)
    L.module(("bosssize", 2, {"value": 0.2})); L.module(("bosssize", -0.5, {"value": 0.95, "wait": 0.5}), ("pfig", 2), ("bfig", 2))
    L.module(("bosssize", 0, {"value": 0.3})); L.module(); L.module(("bosssize", -0.5, {"value": 0.95, "wait": 0.5}), ("pfig", 2), ("bfig", 2))
    L.module(("bosssize", 0, {"value": 0.4})); L.module(("bosssize", 0, {"value": 0.6})); L.finish(28)

    # 8: boxing gloves: duck under the low ones, any medium size under the high.
    L = new(8, "boxing gloves: duck the punches")
    L.module(); L.module(("glove", 0, {"height": 3.7})); L.module(); L.module(("glove", 0))
    L.module(("wall", 2)); L.module(("glove", 0, {"right": False})); L.module(); L.finish(29)

    # 9: emoji walls and spikes.
    L = new(9, "picture walls and a spike strip")
    L.module(); L.module(("emoji", 0, {"emoji": "EmojiHeart"})); L.module(("spikes", 0))
    L.module(("emoji", 0, {"emoji": "Avocado"})); L.module(); L.module(("spikes", -2)); L.module(("emoji", 2))
    L.module(); L.finish(30)

    # 10: trucks to fling, crates to push, barriers to run between, a speed pad.
    L = new(10, "trucks to fling, a gate and a speed pad")
    L.module(); L.module(("truck", 0)); L.module(("crates", -2)); L.module(("gate", 0))
    L.module(("speed", -3)); L.module(("wall", 4)); L.module(); L.module(("truck", 0)); L.module(); L.finish(31)

    # 11: the two-armed obstacle and stairs.
    L = new(11, "spinning arms and stairs")
    L.module(); L.module(("arms", 0)); L.module(("stairs", 0)); L.module(("wall", 0))
    L.module(("arms", 0)); L.module(free=True); L.beam(); L.module(("stairs", 0)); L.module(); L.finish(32)

    # 12: the boss again, with boxing gloves that only punch the player.
    L = new(12, "boss race with boxing gloves", boss=True)
    L.module(("bosssize", 2, {"value": 0.3})); L.module(("glove", 0))
    L.module(("bosssize", -0.5, {"value": 0.95, "wait": 0.5}), ("pfig", 2), ("bfig", 2)); L.module(("bosssize", 0, {"value": 0.2}), ("glove", 2, {"right": True}))
    L.module(("bosssize", 0, {"value": 0.4})); L.module(("glove", 0, {"height": 3.7}))
    L.module(("bosssize", -0.5, {"value": 0.95, "wait": 0.5}), ("pfig", 2), ("bfig", 2)); L.module(("bosssize", 0, {"value": 0.6})); L.finish(33)

    # 13: beams and cannons: small, then smaller.
    L = new(13, "cannons before a long beam")
    L.module(); L.module(("cannon", 0)); L.module(free=True); L.beam("BeamLong")
    L.module(("cannon", 0, {"height": 0.9, "right": False})); L.module(("wall", 2)); L.module(free=True)
    L.beam(); L.module(("cannon", 0, {"height": 0.9})); L.module(); L.finish(34)

    # 14: fans, walls, figures in quick turns.
    L = new(14, "quick turns: fly, break, fly")
    L.module(); L.module(("wall", 0)); L.module(free=True); L.pit(); L.module(("figure", 2))
    L.module(free=True); L.pit(); L.module(("wall", 0, {"shape": "Dinosaur"})); L.module(("arms", 0))
    L.module(); L.finish(35)

    # 15: a freeze zone, spikes and gloves.
    L = new(15, "spikes and gloves, then a gold figure")
    L.module(); L.module(("spikes", 0)); L.module(("glove", 0)); L.module(("freeze", 0))
    L.module(("figure", 0, {"gold": True})); L.module(("glove", 0, {"height": 3.7, "right": False}))
    L.module(("emoji", 0)); L.module(free=True); L.beam("BeamLong"); L.module(); L.finish(36)

    # 16: the third boss, a long race with three figures each.
    L = new(16, "boss race over a long road", boss=True)
    L.module(("bosssize", 2, {"value": 0.5})); L.module(("bosssize", -0.5, {"value": 0.95, "wait": 0.5}), ("pfig", 2), ("bfig", 2))
    L.module(("bosssize", 0, {"value": 0.2})); L.module(("glove", 0, {"height": 3.7}))
    L.module(("bosssize", -0.5, {"value": 0.95, "wait": 0.5}), ("pfig", 2, {"gold": True}), ("bfig", 2)); L.module(("bosssize", 0, {"value": 0.5}))
    L.module(("bosssize", -0.5, {"value": 0.95, "wait": 0.5}), ("pfig", 2), ("bfig", 2)); L.module(("bosssize", 0, {"value": 0.65})); L.finish(37)

    # 17: low cannons, arms and a long beam in a row.
    L = new(17, "low cannons, arms and a long beam")
    L.module(); L.module(("cannon", 0, {"height": 0.9})); L.module(("arms", 0)); L.module(("wall", 0))
    L.module(("cannon", 0, {"height": 0.9, "right": False})); L.module(free=True); L.beam("BeamLong")
    L.module(("figure", 2)); L.module(("glove", 0)); L.module(); L.finish(38)

    # 18: a shield makes the runner invulnerable: then everything breaks.
    L = new(18, "a golden shield, then walls everywhere")
    L.module(); L.module(("wall", 0)); L.module(("cannon", 0)); L.module(("shield", 0))
    L.module(("wall", -3), ("wall", 4)); L.module(("figure", 0)); L.module(("emoji", 0)); L.module(); L.finish(39)

    # 19: everything, fast.
    L = new(19, "the long mix")
    L.module(); L.module(("wall", 0)); L.module(free=True); L.beam(); L.module(("cannon", 0, {"height": 0.9}))
    L.module(("figure", 2)); L.module(free=True); L.pit(); L.module(); L.module(("glove", 0))
    L.module(("truck", 0))
    L.module(("arms", 0)); L.module(free=True); L.beam("BeamLong"); L.module(("emoji", 2)); L.module(); L.finish(40)

    # 20: the final boss with gloves and figures.
    L = new(20, "final boss: gloves and gold figures", boss=True)
    L.module(("bosssize", 2, {"value": 0.4})); L.module(("glove", 0))
    L.module(("bosssize", -0.5, {"value": 0.95, "wait": 0.5}), ("pfig", 2), ("bfig", 2)); L.module(("bosssize", 0, {"value": 0.2}), ("glove", 3))
    L.module(("bosssize", -0.5, {"value": 1.0, "wait": 0.5}), ("pfig", 2, {"gold": True}), ("bfig", 2)); L.module(("bosssize", 0, {"value": 0.4}))
    L.module(("glove", 0, {"height": 3.7})); L.module(("bosssize", -0.5, {"value": 0.95, "wait": 0.5}), ("pfig", 2), ("bfig", 2))
    L.module(("bosssize", 0, {"value": 0.7})); L.finish(41)
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    wanted = set(sys.argv[1:])
    first = levels()
    plan = {lv.number: (lv.laid, lv.padding) for lv in first if lv.padding}
    for lv in levels(plan):
        if wanted and str(lv.number) not in wanted:
            continue
        print(lv.write())


if __name__ == "__main__":
    main()
