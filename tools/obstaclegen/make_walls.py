#!/usr/bin/env python3
"""Writes the brick walls, brick figures, emoji walls, barriers, spikes, fans, stairs,
freeze zones, the two-armed obstacle and the abyss as templates, their materials, and the
galleries that show them. Run from the repository's root after changing a layout:

    python3 tools/obstaclegen/make_walls.py

Brick layouts are pictures in text, one character a brick, so a designer can redraw them.
"""
import json
import os

import gallery

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")


def write(relative, data):
    path = os.path.join(ASSETS, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def r3(v):
    return [round(float(x), 4) for x in v]


# ----------------------------------------------------------------------------- materials

MATERIALS = {
    "Brick": {"BaseColor": "#ffffff", "Smoothness": 0.15},
    "BrickGold": {"BaseColor": "#f4c542", "Smoothness": 0.85, "Emission": "#3a2a00"},
    "EmojiBrick": {"BaseColor": "#ffffff", "Smoothness": 0.3},
    "SpikeMetal": {"BaseColor": "#d4d9e2", "Smoothness": 0.8},
    "SpikePlate": {"BaseColor": "#505767", "Smoothness": 0.3},
    "FanBody": {"BaseColor": "#37475e", "Smoothness": 0.4},
    "FanBlade": {"BaseColor": "#e8eef5", "Smoothness": 0.6},
    "FanGrille": {"BaseColor": "#7fe0ff", "Emission": "#1d5c73", "Smoothness": 0.5},
    "StairStep": {"BaseColor": "#f2a65a", "Texture": "Stripes", "SecondColor": "#e58e3c",
                  "TextureScale": [1, 4], "Smoothness": 0.2},
    "FanWindColumn": {"BaseColor": "#9fe6ff30", "Unlit": True},
    "FreezeZone": {"BaseColor": "#7fdcff55", "Emission": "#103848", "Unlit": True},
    "FreezeFrame": {"BaseColor": "#bff0ff", "Emission": "#3aa8d0", "Smoothness": 0.6},
    "MovingColumn": {"BaseColor": "#9aa3b5", "Smoothness": 0.5},
    "MovingOar": {"BaseColor": "#ff7043", "Texture": "Stripes", "SecondColor": "#ffffff",
                  "TextureScale": [3, 1], "Smoothness": 0.3},
    "AbyssDark": {"BaseColor": "#0b0e1c", "Unlit": True},
    "AbyssEdge": {"BaseColor": "#2a2f45", "Smoothness": 0.1},
    "BarrierStripes": {"BaseColor": "#ffcc1a", "Texture": "Stripes", "SecondColor": "#262626",
                       "TextureScale": [4, 1], "Smoothness": 0.3},
}

# --------------------------------------------------------------------------- brick pieces


# Each brick rests as a kinematic body of its own, asleep: measured (bench/WallsBench) at
# about 11 ns per brick and physics step, against about 30 ns when all boxes are parts of
# one kinematic body on the wall's root (whose parts are checked for moves each step) and
# about 30 ns as bodiless static boxes. Brick.BecomePhysical also switches a body on,
# should a layout author the bricks' bodies off.
def brick(name, position, size, path, tint, material="materials/Brick", mass=0.35,
          resting_body_off=False):
    return {
        "name": name,
        "position": r3(position),
        "scale": r3(size),
        "components": [
            {"type": "Rigidbody", "enabled": not resting_body_off, "_mass": mass,
             "_isKinematic": True},
            {"type": "BoxCollider"},
            {"type": "MeshRenderer", "_mesh": "Box", "_material": material, "_color": tint},
            {"type": "Brick", "_rigidbody": {"path": path}},
        ],
    }


BRICK_TINTS = ["#c4533a", "#b4472f", "#d06446", "#a93f2a"]


def brick_wall(name="BrickWall", destroy_scale=1.6):
    """A running bond wall across the road: 8 courses of 0.8 x 0.4 bricks, 4 wide."""
    bricks = []
    course, width, length, depth = 0.4, 4.0, 0.8, 0.5
    for row in range(8):
        y = course * (row + 0.5)
        offset = 0.0 if row % 2 == 0 else length / 2
        x = -width / 2
        pieces = []
        if offset:
            pieces.append(offset)
        while x + sum(pieces) + length <= width / 2 + 1e-6 - (offset if offset else 0):
            pieces.append(length)
            if sum(pieces) >= width - (offset if offset else 0) - 1e-6:
                break
        rest = width - sum(pieces)
        if rest > 1e-6:
            pieces.append(rest)
        cx = -width / 2
        for col, piece in enumerate(pieces):
            bname = "B%d_%d" % (row, col)
            tint = BRICK_TINTS[(row * 3 + col * 5) % len(BRICK_TINTS)]
            bricks.append(brick(bname, (cx + piece / 2, y, 0), (piece - 0.03, course - 0.03, depth),
                                "Bricks/" + bname, tint))
            cx += piece
    return wall_root(name, bricks, destroy_scale)


def wall_root(name, bricks, destroy_scale, type_emoji=None):
    wall = {"type": "BrickWall", "_destroyScale": destroy_scale,
            "_bricks": [{"path": "Bricks/" + b["name"]} for b in bricks]}
    if type_emoji is not None:
        wall["TypeEmoji"] = type_emoji
    return {"name": name, "components": [wall],
            "children": [{"name": "Bricks", "children": bricks}]}


# ------------------------------------------------------------------------------ emoji walls

PALETTE = {
    ".": "#f6eedb",  # the tile behind the picture
    "G": "#5cc14a", "g": "#2f8a36", "K": "#1d1d24", "W": "#ffffff",
    "C": "#cf8d4d", "D": "#5a3316", "R": "#e8283a", "P": "#ff8fa0",
    "M": "#f2474b", "L": "#bfe27d", "N": "#3c9a3a",
    "S": "#f0dcb8", "A": "#3f6e25", "F": "#d5e98a", "B": "#8b5a2b", "Y": "#ffd23f",
}

EMOJI = {
    "Dinosaur": [
        "......GGG.",
        "......GKGG",
        "......GG..",
        "......GG..",
        "..GGGGGGG.",
        ".GGGGGGGG.",
        "GGgGGgGGG.",
        "G.GG..GG..",
        "..GG..GG..",
        "..gg..gg..",
    ],
    "Cookie": [
        "...CCCC...",
        ".CCDCCCCC.",
        ".CCCCCDCC.",
        "CCDCCCCCCC",
        "CCCCCDCCDC",
        "CDCCCCCCCC",
        "CCCCDCCCDC",
        ".CCCCCCCC.",
        ".CCDCCCDC.",
        "...CCCC...",
    ],
    "EmojiHeart": [
        "..........",
        ".RRR..RRR.",
        "RRPRRRRRRR",
        "RPPRRRRRRR",
        "RRRRRRRRRR",
        ".RRRRRRRR.",
        "..RRRRRR..",
        "...RRRR...",
        "....RR....",
        "..........",
    ],
    "Watermelon": [
        "..........",
        "..........",
        "MMMMMMMMMM",
        "MKMMMKMMKM",
        "MMMKMMMKMM",
        "LMMMMMMMML",
        "NLMMMMMMLN",
        ".NLLLLLLN.",
        "..NNNNNN..",
        "..........",
    ],
    "Mushroom": [
        "...RRRR...",
        ".RRWWRRRR.",
        "RRRWWRRWWR",
        "RWRRRRRWWR",
        "RRRRRRRRRR",
        "...SSSS...",
        "...SKSK...",
        "...SSSS...",
        "..SSSSSS..",
        "..........",
    ],
    "Avocado": [
        "....AA....",
        "...AFFA...",
        "..AFFFFA..",
        "..AFFFFA..",
        ".AFFBBFFA.",
        ".AFBBBBFA.",
        ".AFBBBBFA.",
        ".AFFBBFFA.",
        "..AFFFFA..",
        "...AAAA...",
    ],
}
EMOJI_ORDER = ["Dinosaur", "Cookie", "EmojiHeart", "Watermelon", "Mushroom", "Avocado"]


def emoji_wall(kind, destroy_scale=1.6, prefix=""):
    rows = EMOJI[kind]
    pitch, size, depth = 0.4, 0.385, 0.4
    bricks = []
    for r, line in enumerate(rows):
        y = pitch * (len(rows) - 1 - r) + pitch / 2
        for c, ch in enumerate(line):
            x = -pitch * (len(line) - 1) / 2 + pitch * c
            bname = "E%d_%d" % (r, c)
            bricks.append(brick(bname, (x, y, 0), (size, size, depth),
                                prefix + "Bricks/" + bname, PALETTE[ch],
                                material="materials/EmojiBrick"))
    return wall_root("Wall" + kind, bricks, destroy_scale, type_emoji=kind)


def emoji_slot(shown="Dinosaur", random=True, name="EmojiObstacles", path=""):
    """The slot stores its choice the way the level tool leaves it: only the chosen wall
    active. `path` is the slot's own path where it is written into a scene."""
    walls = []
    for kind in EMOJI_ORDER:
        w = emoji_wall(kind, prefix=path + "Wall%s/" % kind)
        w["active"] = kind == shown
        w["components"][-1]["_bricks"] = [{"path": path + "Wall%s/Bricks/%s" % (kind, b["name"])}
                                         for b in w["children"][0]["children"]]
        walls.append(w)
    return {
        "name": name,
        "components": [{"type": "EmojiObstacles",
                        "_brickWalls": [{"path": path + "Wall" + k} for k in EMOJI_ORDER],
                        "_typeEmoji": shown, "_random": random}],
        "children": walls,
    }


# ------------------------------------------------------------------------------ brick figure

FIGURE = [
    # rows from the top; the head is a brick of its own above these
    ".A....A.",
    ".BBBBBB.",
    "ABBBBBBA",
    "ABBBBBBA",
    ".BBBBBB.",
    ".LL..LL.",
    ".LL..LL.",
]
FIGURE_TINTS = {"simple": {"A": "#8d6ee0", "B": "#7b57d1", "L": "#5b3fa8", "H": "#9b7cf0"},
                "gold": {"A": "#ffe08a", "B": "#ffffff", "L": "#e0b040", "H": "#fff2c0"}}


def figure_look(name, look, prefix):
    material = "materials/BrickGold" if look == "gold" else "materials/Brick"
    pitch, depth = 0.2, 0.4
    tints = FIGURE_TINTS[look]
    bricks = []
    for r, line in enumerate(FIGURE):
        y = pitch * (len(FIGURE) - 1 - r) + pitch / 2
        for c, ch in enumerate(line):
            if ch == ".":
                continue
            x = -pitch * (len(line) - 1) / 2 + pitch * c
            bname = "P%d_%d" % (r, c)
            bricks.append(brick(bname, (x, y, 0), (pitch - 0.012, pitch - 0.012, depth),
                                prefix + name + "/" + bname, tints[ch], material=material))
    return {"name": name, "children": bricks}


def plonko(gold=False):
    looks = []
    for look, name in (("gold", "Gold"), ("simple", "Simple")):
        node = figure_look(name, look, "")
        material = "materials/BrickGold" if look == "gold" else "materials/Brick"
        node["active"] = (look == "gold") == gold
        looks.append(node)
    # The head: one brick, so the bobbing moves one body; the face is only looks.
    head_children = []
    for look, name in (("gold", "HeadGold"), ("simple", "HeadSimple")):
        material = "materials/BrickGold" if look == "gold" else "materials/Brick"
        head_children.append({
            "name": name,
            "active": (look == "gold") == gold,
            "scale": [0.9, 0.55, 0.5],
            "position": [0, 0.3, 0],
            "components": [
                {"type": "Rigidbody", "_mass": 0.5, "_isKinematic": True},
                {"type": "BoxCollider"},
                {"type": "MeshRenderer", "_mesh": "Box", "_material": material,
                 "_color": FIGURE_TINTS[look]["H"]},
                {"type": "Brick", "_rigidbody": {"path": "Head/" + name}},
            ],
            "children": [
                {"name": "EyeL", "position": [-0.22, 0.1, -0.52], "scale": [0.2, 0.32, 0.08],
                 "components": [{"type": "MeshRenderer", "_mesh": "Sphere",
                                 "_material": "materials/Eyes"}]},
                {"name": "EyeR", "position": [0.22, 0.1, -0.52], "scale": [0.2, 0.32, 0.08],
                 "components": [{"type": "MeshRenderer", "_mesh": "Sphere",
                                 "_material": "materials/Eyes"}]},
                {"name": "Mouth", "position": [0, -0.22, -0.52], "scale": [0.36, 0.1, 0.06],
                 "components": [{"type": "MeshRenderer", "_mesh": "Box",
                                 "_material": "materials/Eyes"}]},
            ],
        })
    head = {"name": "Head", "position": [0, 1.3, 0], "children": head_children}
    bricks = []
    for node in looks:
        bricks += [{"path": node["name"] + "/" + b["name"]} for b in node["children"]]
    bricks += [{"path": "Head/" + h["name"]} for h in head_children]
    return {
        "name": "PlonkoGold" if gold else "Plonko",
        "scale": 1.8,
        "components": [
            {"type": "Plonko", "_bricks": bricks, "_plonkoAnimation": {"path": ""},
             "_destroyScale": 1.8},
            {"type": "PlonkoAnimation", "_head": {"path": "Head"}},
            {"type": "PlonkoView", "_plonkoGold": {"path": "Gold"},
             "_plonkoSimple": {"path": "Simple"}, "_isGold": gold,
             "_headGold": {"path": "Head/HeadGold"}, "_headSimple": {"path": "Head/HeadSimple"}},
        ],
        "children": looks + [head],
    }


# ---------------------------------------------------------------------------------- barrier

def barrier_element():
    return {
        "name": "BarrierElement",
        "components": [
            {"type": "Rigidbody", "_mass": 3.0, "_isKinematic": True},
            {"type": "BoxCollider", "_center": [0, 0.55, 0], "_size": [1.2, 1.1, 0.7]},
            {"type": "BarrierElement", "_rigidbody": {"path": ""}},
        ],
        "children": [
            {"name": "Block", "position": [0, 0.55, 0], "scale": [1.2, 1.1, 0.7],
             "components": [{"type": "MeshRenderer", "_mesh": "Box",
                             "_material": "materials/BarrierStripes"}]},
            {"name": "Cap", "position": [0, 1.14, 0], "scale": [1.26, 0.08, 0.76],
             "components": [{"type": "MeshRenderer", "_mesh": "Box",
                             "_material": "materials/SpikePlate"}]},
        ],
    }


# ----------------------------------------------------------------------------------- spikes

def spikes():
    cones = []
    refs = []
    for row in range(3):
        for col in range(6):
            name = "Spike%d_%d" % (row, col)
            x = -1.5 + col * 0.6 + (0.3 if row % 2 else 0.0)
            if x > 1.7:
                continue
            z = -0.7 + row * 0.7
            cones.append({
                "name": name, "position": [round(x, 3), 0.32, z], "scale": [0.34, 0.5, 0.34],
                "components": [
                    {"type": "Rigidbody", "_mass": 0.2, "_isKinematic": True},
                    {"type": "BoxCollider", "enabled": False, "_size": [0.8, 1.0, 0.8]},
                    {"type": "MeshRenderer", "_mesh": "Cone", "_material": "materials/SpikeMetal"},
                    {"type": "Spike", "_collider": {"path": name}, "_rigidbody": {"path": name}},
                ]})
            refs.append({"path": name})
    def volume(name, center, size):
        return {"name": name, "position": center,
                "components": [{"type": "BoxCollider", "_isTrigger": True, "_size": size}]}
    # The volumes are parts of the strip's own (kinematic, bodiless) body, so their entries
    # and exits reach the Spikes component; the entry volume meets the character, the
    # strip's volume slows it.
    return {
        "name": "Spikes",
        "components": [
            {"type": "Rigidbody", "_isKinematic": True, "_useGravity": False},
            {"type": "Spikes", "_deceleration": 2.0, "_spikes": refs,
             "_statusTriggers": [{"path": "EntryVolume"}, {"path": "StripVolume"}]},
        ],
        "children": [volume("EntryVolume", [0, 1, -2.2], [4, 2, 0.6]),
                     volume("StripVolume", [0, 1, 0], [4, 2, 2.4]),
                     {"name": "Plate", "position": [0, 0.04, 0], "scale": [3.9, 0.08, 2.3],
                      "components": [{"type": "MeshRenderer", "_mesh": "Box",
                                      "_material": "materials/SpikePlate"}]}] + cones,
    }


# -------------------------------------------------------------------------------------- fan

def fan(force=25.0):
    blades = []
    for i in range(3):
        blades.append({"name": "Blade%d" % i, "rotation": [0, i * 60, 0],
                       "scale": [2.6, 0.05, 0.42],
                       "components": [{"type": "MeshRenderer", "_mesh": "Box",
                                       "_material": "materials/FanBlade"}]})
    return {
        "name": "Fan",
        "components": [{"type": "Fan", "_triggerObserver": {"path": "Wind"}, "_force": force}],
        "children": [
            {"name": "Housing", "position": [0, 0.08, 0], "scale": [3.2, 0.08, 3.2],
             "components": [{"type": "MeshRenderer", "_mesh": "Cylinder",
                             "_material": "materials/FanBody"}]},
            {"name": "Hub", "position": [0, 0.2, 0], "scale": [0.5, 0.06, 0.5],
             "components": [{"type": "MeshRenderer", "_mesh": "Cylinder",
                             "_material": "materials/FanGrille"}]},
            {"name": "Blades", "position": [0, 0.2, 0], "children": blades},
            {"name": "Ring", "position": [0, 0.2, 0], "scale": [3.1, 0.25, 3.1],
             "components": [{"type": "MeshRenderer", "_mesh": "Torus",
                             "_material": "materials/FanGrille"}]},
            {"name": "Wind", "position": [0, 2.5, 0],
             "components": [{"type": "BoxCollider", "_isTrigger": True, "_size": [3.6, 5, 3.2]},
                            {"type": "TriggerObserver"}]},
            {"name": "Gust", "position": [0, 0.25, 0], "rotation": [-90, 0, 0],
             "components": [{"type": "ParticleSystem", "_duration": 1.0, "_looping": True,
                             "_playOnAwake": True, "_startLifetime": 1.1, "_startSpeed": 5.0,
                             "_startSize": 0.45, "_endSize": 0.15,
                             "_startColor": "#7fd8ffb0", "_gravity": 0.0,
                             "_emissionRate": 90, "_maxParticles": 140, "_shape": "Cone",
                             "_shapeAngle": 4, "_shapeRadius": 1.3, "_space": "World",
                             "_blend": "Alpha", "_sprite": "SoftCircle"}]},
            {"name": "Column", "position": [0, 2.5, 0], "scale": [3.0, 2.5, 3.0],
             "components": [{"type": "MeshRenderer", "_mesh": "Cylinder",
                             "_material": "materials/FanWindColumn", "_castShadows": False}]},
            {"name": "Streaks", "position": [0, 0.25, 0], "rotation": [-90, 0, 0],
             "components": [{"type": "ParticleSystem", "_duration": 1.0, "_looping": True,
                             "_playOnAwake": True, "_startLifetime": 0.8, "_startSpeed": 7.0,
                             "_startSize": 0.1, "_endSize": 0.06,
                             "_startColor": "#3fb6ffe0", "_gravity": 0.0,
                             "_emissionRate": 40, "_maxParticles": 50, "_shape": "Cone",
                             "_shapeAngle": 3, "_shapeRadius": 1.2, "_space": "World",
                             "_blend": "Alpha", "_sprite": "Circle"}]},
        ],
    }


# ----------------------------------------------------------------------------------- stairs

def stair_step():
    return {"name": "StairStep",
            "components": [{"type": "MeshRenderer", "_mesh": "Box",
                            "_material": "materials/StairStep"},
                           {"type": "BoxCollider"}]}


def stairs(count=5, length=1.0, width=4.0, height=0.2):
    steps = []
    refs = []
    n = count
    for i in range(n):
        name = "Step%d" % i
        node = stair_step()
        node["name"] = name
        node["scale"] = [width, height, round(length * (i + 1), 4)]
        node["position"] = [0, round(height * (n - 1 - i), 4), 0]
        if i == n - 1:
            node["components"] += [{"type": "FreezeControl"},
                                   {"type": "BoxCollider", "_isTrigger": True,
                                    "_size": [1.1, 1.1, 1.1]}]
        steps.append(node)
        refs.append({"path": name})
    return {"name": "Stairs", "position": [0, height / 2, 0],
            "components": [{"type": "Stairs", "_step": {"template": "StairStep"},
                            "_count": count, "_length": length, "_width": width,
                            "_height": height, "_stairs": refs}],
            "children": steps}


# ------------------------------------------------------------------------------ freeze zone

def freeze_control():
    return {
        "name": "FreezeControl",
        "components": [{"type": "BoxCollider", "_isTrigger": True, "_center": [0, 1.5, 0],
                        "_size": [4, 3, 1.2]},
                       {"type": "FreezeControl"}],
        "children": [
            {"name": "Glow", "position": [0, 1.5, 0], "scale": [4, 3, 1.2],
             "components": [{"type": "MeshRenderer", "_mesh": "Box",
                             "_material": "materials/FreezeZone", "_castShadows": False}]},
            {"name": "PostL", "position": [-2.05, 1.55, 0], "scale": [0.12, 3.1, 0.12],
             "components": [{"type": "MeshRenderer", "_mesh": "Box",
                             "_material": "materials/FreezeFrame"}]},
            {"name": "PostR", "position": [2.05, 1.55, 0], "scale": [0.12, 3.1, 0.12],
             "components": [{"type": "MeshRenderer", "_mesh": "Box",
                             "_material": "materials/FreezeFrame"}]},
            {"name": "Top", "position": [0, 3.1, 0], "scale": [4.2, 0.12, 0.12],
             "components": [{"type": "MeshRenderer", "_mesh": "Box",
                             "_material": "materials/FreezeFrame"}]},
        ],
    }


# ----------------------------------------------------------------------- two-armed obstacle

def moving_obstacle(height=0.9, width=2.6, hub_y=2.0, torque=15000.0):
    oar_x = 0.4 + width / 2
    return {
        "name": "MovingObstacle",
        "components": [{"type": "MovingObstacle", "_mass": 1000, "_oarRight": {"path": "Rotor/OarRight"},
                        "_oarLeft": {"path": "Rotor/OarLeft"}, "_column": {"path": "Rotor/Column"},
                        "_height": height, "_width": width}],
        "children": [
            {"name": "Post", "position": [0, hub_y / 2, 0], "scale": [0.35, hub_y / 2, 0.35],
             "components": [{"type": "MeshRenderer", "_mesh": "Cylinder",
                             "_material": "materials/MovingColumn"},
                            {"type": "CapsuleCollider", "_radius": 0.5, "_height": 2.0,
                             "_direction": 1}]},
            {"name": "Rotor", "position": [0, hub_y + height / 2, 0],
             "components": [
                 {"type": "Rigidbody", "_mass": 1000, "_angularDrag": 1.0, "_useGravity": False,
                  "_constraints": ["FreezePosition", "FreezeRotationX", "FreezeRotationZ"]},
                 {"type": "ConstantForce", "_torque": [0, torque, 0]}],
             "children": [
                 {"name": "Column", "scale": [0.5, height, 0.5],
                  "components": [{"type": "MeshRenderer", "_mesh": "Cylinder",
                                  "_material": "materials/MovingColumn"}]},
                 {"name": "OarRight", "position": [oar_x, 0, 0], "scale": [width, height, 0.3],
                  "components": [{"type": "MeshRenderer", "_mesh": "Box",
                                  "_material": "materials/MovingOar"},
                                 {"type": "BoxCollider"}]},
                 {"name": "OarLeft", "position": [-oar_x, 0, 0], "scale": [width, height, 0.3],
                  "components": [{"type": "MeshRenderer", "_mesh": "Box",
                                  "_material": "materials/MovingOar"},
                                 {"type": "BoxCollider"}]},
             ]},
        ],
    }


# ------------------------------------------------------------------------------------ abyss

def abyss(length=3.0):
    return {
        "name": "Abyss",
        "components": [{"type": "BoxCollider", "_isTrigger": True, "_center": [0, -2.0, 0],
                        "_size": [6, 2.0, length + 1.0]},
                       {"type": "Abyss"}],
        "children": [
            {"name": "Depth", "position": [0, -4.0, 0], "scale": [4.0, 0.1, length],
             "components": [{"type": "MeshRenderer", "_mesh": "Box",
                             "_material": "materials/AbyssDark", "_castShadows": False}]},
            {"name": "WallL", "position": [-2.0, -2.0, 0], "scale": [0.1, 4.0, length],
             "components": [{"type": "MeshRenderer", "_mesh": "Box",
                             "_material": "materials/AbyssEdge"}]},
            {"name": "WallR", "position": [2.0, -2.0, 0], "scale": [0.1, 4.0, length],
             "components": [{"type": "MeshRenderer", "_mesh": "Box",
                             "_material": "materials/AbyssEdge"}]},
        ],
    }


# ---------------------------------------------------------------------------------- galleries


def wall_gallery(title, modules, obstacles, lift_height=0.0):
    return gallery.gallery(gallery.load_scene("Sandbox"), title, modules, extra=obstacles,
                           lift_height=lift_height)


def at(template, position, name=None, fields=None, rotation=None):
    node = {"template": template, "position": r3(position)}
    if name:
        node["name"] = name
    if fields:
        node["fields"] = fields
    if rotation:
        node["rotation"] = rotation
    return node


def main():
    for name, data in MATERIALS.items():
        write("materials/%s.json" % name, data)

    write("templates/BrickWall.json", brick_wall())
    for kind in EMOJI_ORDER:
        write("templates/BrickWall%s.json" % kind, emoji_wall(kind))
    write("templates/EmojiObstacles.json", emoji_slot())
    write("templates/Plonko.json", plonko(False))
    write("templates/PlonkoGold.json", plonko(True))
    write("templates/BarrierElement.json", barrier_element())
    write("templates/Spikes.json", spikes())
    write("templates/Fan.json", fan())
    write("templates/StairStep.json", stair_step())
    write("templates/Stairs.json", stairs())
    write("templates/FreezeControl.json", freeze_control())
    write("templates/MovingObstacle.json", moving_obstacle())
    write("templates/Abyss.json", abyss(4.4))

    # Four modules with the finish at z 44 on the last; the runner starts on the first.
    straight = gallery.chain_to(44, 4)
    write("scenes/Gallery Walls.json",
          wall_gallery("Brick walls", straight,
                       [at("BrickWall", (0, 0, 12), "WallA"), at("BrickWall", (0, 0, 28), "WallB")]))
    write("scenes/Gallery Figures.json",
          wall_gallery("Brick figures", straight,
                       [at("Plonko", (0, 0, 12)), at("PlonkoGold", (0, 0, 28))]))
    # The six walls one after another, then a slot that draws one of them at random.
    emoji = [at("BrickWall" + kind, (0, 0, 10 + 9 * i), "Wall" + kind)
             for i, kind in enumerate(EMOJI_ORDER)]
    emoji.append(at("EmojiObstacles", (0, 0, 64), "RandomSlot"))
    write("scenes/Gallery Emoji.json", wall_gallery("Emoji walls", gallery.chain_to(76, 6), emoji))
    # Each fan stands at the end of a module, over the pit that the gap to the next one
    # leaves. Nothing pins the runner's height here: the wind must lift it and the pit
    # take it.
    gap = 4.4
    first = gallery.module("RoadModuleStart", 5.35, pin=False)
    second_z = 5.35 + gallery.MODULE_LENGTH + gap
    third_z = second_z + gallery.MODULE_LENGTH + gap
    fans = [first, gallery.module("RoadModuleFree", second_z),
            gallery.module("RoadModuleFree", third_z)]
    ends = [z + gallery.MODULE_LENGTH / 2 for z in (5.35, second_z)]
    write("scenes/Gallery Fans.json",
          wall_gallery("Fans", fans,
                       [at("Fan", (0, 0, ends[0] - 2.1)), at("Abyss", (0, 0, ends[0] + gap / 2), "PitA"),
                        at("Fan", (0, 0, ends[1] - 2.1)), at("Abyss", (0, 0, ends[1] + gap / 2), "PitB")],
                       lift_height=1.0))
    # The bottom step's freeze zone lets the runner climb off its pinned height.
    write("scenes/Gallery Stairs.json",
          wall_gallery("Stairs", straight, [at("Stairs", (0, 0.1, 14))]))
    # Pinned up to the freeze zone, free from there on, so the two-armed obstacle can throw
    # the runner off and the pit can take it.
    minor = [gallery.module("RoadModuleStart", -1.25), gallery.module("RoadModule", 13.25),
             gallery.module("RoadModuleFree", 27.75),
             gallery.module("RoadModule", 27.75 + gallery.MODULE_LENGTH + 4.4)]
    write("scenes/Gallery Minor.json",
          wall_gallery("Minor obstacles", minor,
                       [at("Spikes", (0, 0, 9)),
                        at("BarrierElement", (-1.45, 0, 16), "BarrierL"),
                        at("BarrierElement", (1.45, 0, 16), "BarrierR"),
                        at("FreezeControl", (0, 0, 21)),
                        at("MovingObstacle", (-2.6, 0, 28)),
                        at("Abyss", (0, 0, 37.2), "Pit")]))

if __name__ == "__main__":
    main()
