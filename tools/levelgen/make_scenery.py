#!/usr/bin/env python3
"""Writes the three environment looks (assets/templates/Environment<Look>.json) and their
materials: sky, fog and light colours, a sea below the road, islands and rocks beside it,
far hills and clouds. Few pieces of few materials, so the renderer batches them (one draw
per mesh and material) and the fog culls the far ones; placed once per level at the origin,
the pieces cover roads up to 420 m long.

Each look also dresses the road: its own road modules, start module and finish
(RoadModule<Look>, RoadModuleFree<Look>, RoadModuleStart<Look>, Finish<Look>, and the boss
levels' RoadModuleBoss<Look>, ... , FinishBoss<Look>). They are the plain templates with
other materials and a few extra pieces, written as a template reference with overrides, so
the plain templates stay the one place for the shapes and colliders.
"""
import json
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "..", "assets")
LENGTH = 420.0

LOOKS = {
    # name: (TypeEnvironment, sky, materials)
    "Meadow": ("Type1",
               {"SkyTop": "#3f8fe8", "SkyHorizon": "#cfe9fb", "SkyBottom": "#e9f3f7",
                "AmbientSky": "#8c9cb5", "AmbientGround": "#5a6b4a", "FogColor": "#cfe9fb",
                "FogStart": 50, "FogEnd": 160},
               {"Sea": {"BaseColor": "#2f86d6", "Texture": "Stripes", "SecondColor": "#4d9fe6",
                        "TextureScale": [1, 40], "Smoothness": 0.8},
                "Island": {"BaseColor": "#5fb04a", "Smoothness": 0.1},
                "Rock": {"BaseColor": "#9a8f7c", "Smoothness": 0.1},
                "Far": {"BaseColor": "#8fb8d9", "Unlit": True},
                "Cloud": {"BaseColor": "#ffffff", "Unlit": True}}),
    "Lagoon": ("Type2",
               {"SkyTop": "#22b3c9", "SkyHorizon": "#fde7c2", "SkyBottom": "#fdf1dc",
                "AmbientSky": "#9fb7b3", "AmbientGround": "#7a6a50", "FogColor": "#fde7c2",
                "FogStart": 45, "FogEnd": 150},
               {"Sea": {"BaseColor": "#19c2b5", "Texture": "Stripes", "SecondColor": "#43d8c8",
                        "TextureScale": [1, 40], "Smoothness": 0.85},
                "Island": {"BaseColor": "#f2d59a", "Smoothness": 0.1},
                "Rock": {"BaseColor": "#3e9a5a", "Smoothness": 0.1},
                "Far": {"BaseColor": "#f0c9a0", "Unlit": True},
                "Cloud": {"BaseColor": "#fff8ec", "Unlit": True}}),
    "Dusk": ("Type3",
             {"SkyTop": "#2c2a6e", "SkyHorizon": "#f59a6b", "SkyBottom": "#f7b98c",
              "AmbientSky": "#8a7fb0", "AmbientGround": "#5a4058", "FogColor": "#e9906e",
              "FogStart": 40, "FogEnd": 140},
             {"Sea": {"BaseColor": "#3b2f6b", "Texture": "Stripes", "SecondColor": "#54448a",
                      "TextureScale": [1, 40], "Smoothness": 0.9},
              "Island": {"BaseColor": "#6d5a8f", "Smoothness": 0.1},
              "Rock": {"BaseColor": "#2e2440", "Smoothness": 0.1},
              "Far": {"BaseColor": "#b86a7a", "Unlit": True},
              "Cloud": {"BaseColor": "#ffc6a8", "Unlit": True}}),
}


def piece(name, mesh, material, position, scale, rotation=None, shadows=False):
    o = {"name": name, "position": [round(v, 2) for v in position],
         "scale": [round(v, 2) for v in scale],
         "components": [{"type": "MeshRenderer", "_mesh": mesh, "_material": material,
                         "_castShadows": shadows}]}
    if rotation:
        o["rotation"] = rotation
    return o


def look(name, env_type, sky, seed):
    rnd = random.Random(seed)
    m = lambda part: f"materials/Env{name}{part}"
    children = [piece("Sea", "Plane", m("Sea"), (0, -7, LENGTH / 2 - 40), (60, 1, (LENGTH + 200) / 10))]
    z = -10.0
    i = 0
    while z < LENGTH:
        for side in (-1, 1):
            x = side * rnd.uniform(14, 30)
            w = rnd.uniform(6, 14)
            h = rnd.uniform(3, 7)
            children.append(piece(f"Island{i}", "Cylinder", m("Island"), (x, -7 + h / 2 - 1.5, z + rnd.uniform(-8, 8)),
                                  (w, h / 2, w)))
            i += 1
            if rnd.random() < 0.5:
                children.append(piece(f"Rock{i}", "Box", m("Rock"),
                                      (side * rnd.uniform(6, 10), -7.5 + 1.5, z + rnd.uniform(-10, 10)),
                                      (rnd.uniform(1.5, 3), rnd.uniform(2, 4), rnd.uniform(1.5, 3)),
                                      rotation=[0, rnd.uniform(0, 90), 0]))
        z += rnd.uniform(28, 40)
    for j in range(10):
        side = -1 if j % 2 else 1
        children.append(piece(f"Hill{j}", "Sphere", m("Far"),
                              (side * rnd.uniform(70, 110), -10, 40 + j * 42 + rnd.uniform(-10, 10)),
                              (rnd.uniform(50, 80), rnd.uniform(30, 50), rnd.uniform(40, 60))))
    for j in range(14):
        children.append(piece(f"Cloud{j}", "Sphere", m("Cloud"),
                              (rnd.uniform(-60, 60), rnd.uniform(22, 34), j * 30 + rnd.uniform(0, 20)),
                              (rnd.uniform(10, 18), rnd.uniform(2, 3.5), rnd.uniform(5, 9))))
    return {"name": f"Environment{name}",
            "components": [{"type": "RenderEnvironment", "_settings": sky},
                           {"type": "EnvironmentalChange", "_typeEnvironment": env_type}],
            "children": children}


# Road colours per look. Surface: two tones, the middle half of the road in the second; on
# boss levels the left half (the boss's lane) takes the boss tint instead. Kerbs: dashes
# along the road's edges. Rails: blocks along the road's low side walls.
ROADS = {
    "Meadow": {"surface": ("#e9dcbf", "#dccaa3"), "boss": "#ec9c93", "kerb": ("#ffffff", "#4aa83e"),
               "rail": ("#3f8f4c", "#57a85f"), "start": "#ffe07a",
               "post": "#ff5a5f", "banner": ("#ffd23f", "#ff5a5f"), "flag": ("#ff5a5f", "#ffd23f"),
               "floor": ("#fff6dc", "#6cc04a")},
    "Lagoon": {"surface": ("#c4ebe4", "#ade0d7"), "boss": "#f3a596", "kerb": ("#ffffff", "#19b5a5"),
               "rail": ("#ff7f66", "#ff9c85"), "start": "#8fe8dc",
               "post": "#19b5a5", "banner": ("#ffffff", "#ff6f61"), "flag": ("#ff6f61", "#ffffff"),
               "floor": ("#ffffff", "#2ec4b6")},
    "Dusk": {"surface": ("#dccfee", "#cab9e2"), "boss": "#d9879c", "kerb": ("#ffb347", "#f3e8ff"),
             "rail": ("#4b3a78", "#5e4a92"), "start": "#ffb08a",
             "post": "#ffb347", "banner": ("#8e5bd6", "#ffb347"), "flag": ("#ffb347", "#8e5bd6"),
             "floor": ("#ffe2b8", "#6a4aa0"), "glow": "#5a3000"},
}
# The boss's own colours (its skin): its side rail, its flags at the finish.
BOSS_SIDE = ("#34303f", "#b3122e")
MODULES = ("RoadModule", "RoadModuleFree", "RoadModuleStart")


def road_materials(name, c):
    glow = {"Emission": c["glow"]} if "glow" in c else {}
    return {
        f"Road{name}Surface": {"BaseColor": c["surface"][0], "Texture": "Stripes",
                               "SecondColor": c["surface"][1], "TextureScale": [1, 1],
                               "Smoothness": 0.1},
        # Half a stripe across the road: x < 0 (the boss's lane) in the first colour.
        f"Road{name}BossSurface": {"BaseColor": c["boss"], "Texture": "Stripes",
                                   "SecondColor": c["surface"][0], "TextureScale": [0.5, 1],
                                   "Smoothness": 0.1},
        # A checker too narrow across to show: dashes along z, 16 to a module so they meet.
        f"Road{name}Kerb": dict({"BaseColor": c["kerb"][0], "Texture": "Checker",
                                 "SecondColor": c["kerb"][1], "TextureScale": [0.01, 16],
                                 "Smoothness": 0.2}, **glow),
        f"Road{name}Side": {"BaseColor": c["rail"][0], "Texture": "Stripes",
                            "SecondColor": c["rail"][1], "TextureScale": [8, 1], "Smoothness": 0.2},
        f"Road{name}Start": {"BaseColor": c["start"], "Smoothness": 0.1},
        f"Finish{name}Post": dict({"BaseColor": c["post"], "Smoothness": 0.6}, **glow),
        f"Finish{name}Banner": {"BaseColor": c["banner"][0], "Texture": "Checker",
                                "SecondColor": c["banner"][1], "TextureScale": [12, 1],
                                "Smoothness": 0.3},
        f"Finish{name}Flag": {"BaseColor": c["flag"][0], "Texture": "Stripes",
                              "SecondColor": c["flag"][1], "TextureScale": [2, 1],
                              "Smoothness": 0.3},
        f"Finish{name}Floor": {"BaseColor": c["floor"][0], "Texture": "Checker",
                               "SecondColor": c["floor"][1], "TextureScale": [4, 14],
                               "Smoothness": 0.2},
    }


def boss_materials():
    return {
        "BossSide": {"BaseColor": BOSS_SIDE[0], "Texture": "Stripes", "SecondColor": BOSS_SIDE[1],
                     "TextureScale": [8, 1], "Smoothness": 0.3},
        "BossFlag": {"BaseColor": BOSS_SIDE[1], "Texture": "Stripes", "SecondColor": BOSS_SIDE[0],
                     "TextureScale": [2, 1], "Smoothness": 0.3},
        # The boss's size marks: red where it grows, blue where it shrinks, over its lane only.
        "BossMarkGrow": {"BaseColor": [0.9, 0.1, 0.2, 0.55], "Emission": "#400010", "Unlit": True},
        "BossMarkShrink": {"BaseColor": [0.15, 0.45, 1.0, 0.5], "Emission": "#001840", "Unlit": True},
    }


def mat(material):
    return {"MeshRenderer": {"_material": f"materials/{material}"}}


def module_look(base, file, name, boss):
    surface = f"Road{name}Start" if base == "RoadModuleStart" else \
        f"Road{name}BossSurface" if boss else f"Road{name}Surface"
    overrides = {"Surface": mat(surface),
                 "EdgeL": dict(mat(f"Road{name}Kerb"), position=[-1.89, 0.004, 0], scale=[0.18, 0.01, 14.5]),
                 "EdgeR": dict(mat(f"Road{name}Kerb"), position=[1.89, 0.004, 0], scale=[0.18, 0.01, 14.5]),
                 "RailL": mat("BossSide" if boss else f"Road{name}Side"),
                 "RailR": mat(f"Road{name}Side")}
    # Named after its own template: the level tool tells a copy made by AddModule from one of
    # the plain module by its name.
    return {"template": base, "name": file, "overrides": overrides}


def box(name, material, position, scale, shadows=False):
    return piece(name, "Box", f"materials/{material}", position, scale, shadows=shadows)


def finish_look(name, boss):
    overrides = {"Arch/PostL": mat(f"Finish{name}Post"), "Arch/PostR": mat(f"Finish{name}Post"),
                 "Arch/Banner": mat(f"Finish{name}Banner"),
                 "Arch/LineMark": {"position": [0, 0.007, 0]},
                 # The finish zone: a checker floor over the whole last module, chest and all.
                 "Arch/Pad": dict(mat(f"Finish{name}Floor"), position=[0, 0.002, 0], scale=[3.7, 0.01, 14.4])}
    children = []
    # Flags on poles beside the last module, before and after the line: one batch of poles
    # (the arch's posts' material), one of flags, two where the boss has its own.
    for i, z in enumerate((-6.0, -3.0, 3.0, 6.0)):
        for side in (-1, 1):
            tag = f"{'L' if side < 0 else 'R'}{i}"
            flag = "BossFlag" if boss and side < 0 else f"Finish{name}Flag"
            children.append(piece(f"Pole{tag}", "Cylinder", f"materials/Finish{name}Post",
                                  (side * 2.45, 1.3, z), (0.09, 1.3, 0.09)))
            children.append(box(f"Flag{tag}", flag, (side * 2.45 - side * 0.38, 2.25, z), (0.7, 0.5, 0.03)))
    return {"template": "Finish", "overrides": overrides, "children": children}


def write_json(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


def write_road_looks():
    for part, m in boss_materials().items():
        write_json(os.path.join(ASSETS, "materials", f"{part}.json"), m)
    for name, colours in ROADS.items():
        for part, m in road_materials(name, colours).items():
            write_json(os.path.join(ASSETS, "materials", f"{part}.json"), m)
        for boss in (False, True):
            for base in MODULES:
                kind = base[len("RoadModule"):]
                file = f"RoadModule{kind}{'Boss' if boss else ''}{name}"
                write_json(os.path.join(ASSETS, "templates", f"{file}.json"), module_look(base, file, name, boss))
            write_json(os.path.join(ASSETS, "templates", f"Finish{'Boss' if boss else ''}{name}.json"),
                       finish_look(name, boss))


def main():
    write_road_looks()
    for seed, (name, (env_type, sky, materials)) in enumerate(LOOKS.items()):
        for part, mat in materials.items():
            with open(os.path.join(ASSETS, "materials", f"Env{name}{part}.json"), "w") as f:
                json.dump(mat, f, indent=2)
                f.write("\n")
        with open(os.path.join(ASSETS, "templates", f"Environment{name}.json"), "w") as f:
            json.dump(look(name, env_type, sky, 17 + seed), f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
