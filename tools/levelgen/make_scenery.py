#!/usr/bin/env python3
"""Writes the three environment looks (assets/templates/Environment<Look>.json) and their
materials: sky, fog and light colours, a sea below the road, islands and rocks beside it,
far hills and clouds. Few pieces of few materials, so the renderer batches them (one draw
per mesh and material) and the fog culls the far ones; placed once per level at the origin,
the pieces cover roads up to 420 m long.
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


def main():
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
