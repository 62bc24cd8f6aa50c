"""Lays out an obstacle gallery the way a level is laid out: a chain of road module
templates under a `Road` root with its `RoadConstruction`, the real `Finish` template (arch,
confetti, chest) on the last module's centre, the finish installer naming its line, and the
`GalleryReadout` panel in the corner.

A module is 14.5 m long and its origin is its centre on the road surface, so a chain of
modules ending at the finish's z runs back from there; a gap between two modules (a pit
under a fan, say) is left by starting the next module further on.
"""
import copy
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

MODULE_LENGTH = 14.5
FINISH_LINE = "Road/Finish/Line"


def load_scene(name):
    with open(os.path.join(ASSETS, "scenes", name + ".json")) as f:
        return json.load(f)


def module(template, z, pin=True, fields=None):
    """One road module; `pin=False` on a module with a volume keeps it from pinning the
    runner's height (needed where the runner must fall or be lifted further on)."""
    node = {"template": template, "position": [0, 0, round(z, 4)]}
    own = dict(fields or {})
    if not pin and template != "RoadModuleFree":
        own["_triggerObserver"] = None
    if own:
        node["fields"] = {"RoadModule": own}
    return node


def chain_to(finish_z, count, start_pinned=True):
    """`count` modules end to end, the last one centred on `finish_z`: the start module,
    then plain ones."""
    first = finish_z - MODULE_LENGTH * (count - 1)
    modules = [module("RoadModuleStart", first, pin=start_pinned)]
    modules += [module("RoadModule", first + MODULE_LENGTH * i) for i in range(1, count)]
    return modules


def road(modules, pieces=()):
    """The road root: `modules` in order (the last one carries the finish), then the
    family's pieces laid on them."""
    children = []
    for i, m in enumerate(modules):
        m = copy.deepcopy(m)
        m["name"] = "Module%d" % (i + 1)
        children.append(m)
    finish_z = modules[-1]["position"][2]
    children.append({"template": "Finish", "name": "Finish", "position": [0, 0, finish_z]})
    children += pieces
    return {
        "name": "Road",
        "components": [{
            "type": "RoadConstruction",
            "_roadModuleTemplate": {"template": "RoadModule"},
            "_finisModel": {"path": "Road/Finish"},
            "_roadModules": [{"path": "Road/" + c["name"]} for c in children[:len(modules)]],
        }],
        "children": children,
    }


def readout(title, boss=None, lift_height=0.0):
    fields = {"_character": {"path": "Player"}, "_chest": {"path": "Road/Finish/Chest"}}
    if boss:
        fields["_boss"] = {"path": boss}
    if lift_height:
        fields["_liftHeight"] = lift_height
    return {"template": "GalleryReadout",
            "fields": {"GalleryReadout": fields},
            "overrides": {"Title": {"Text": {"_text": title}}}}


def with_finish_installer(context):
    context = copy.deepcopy(context)
    context["components"] = [c for c in context["components"]
                             if c["type"] != "FinishInstaller"]
    context["components"].append({"type": "FinishInstaller", "_finish": {"path": FINISH_LINE}})
    return context


# Objects of a road-copy gallery that the module chain, the finish template and the readout
# replace.
REPLACED = {"Road", "Finish", "FinishLook", "GalleryReadout"}


def gallery(base, title, modules, pieces=(), extra=(), boss=None, lift_height=0.0):
    """A gallery scene from `base` (a scene's objects: the sandbox's, or an older gallery's)
    keeping its event system, context, light, slider, characters and cameras. `pieces` go
    under the road, `extra` at the scene's top level."""
    objects = []
    for o in base["objects"]:
        name = o.get("name", o.get("template"))
        if name in REPLACED:
            continue
        if name == "SceneContext":
            o = with_finish_installer(o)
        objects.append(o)
    objects.append(road(modules, list(pieces)))
    objects += list(extra)
    objects.append(readout(title, boss=boss, lift_height=lift_height))
    return {"objects": objects}
