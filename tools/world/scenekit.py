"""Small helpers that build scene-file JSON: objects, meshes and user-interface elements.

Used by the scene scripts in this folder; see src/engine/data/SceneLoader.h for the format.
"""
import json


def obj(name, position=(0, 0, 0), rotation=None, scale=None, components=None, children=None, **extra):
    o = {"name": name}
    if position != (0, 0, 0):
        o["position"] = [round(v, 3) for v in position]
    if rotation is not None:
        o["rotation"] = [round(v, 3) for v in rotation]
    if scale is not None:
        o["scale"] = [round(v, 3) for v in scale]
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    o.update(extra)
    return o


def renderer(mesh, material, shadows=True):
    return {"type": "MeshRenderer", "mesh": mesh, "materials": [material], "castShadows": shadows}


def material(color, smooth=0.3, shader="Standard", **extra):
    """An inline material: a shader, a base colour and its smoothness, plus any other properties."""
    m = {"shader": shader, "color": color, "smoothness": smooth}
    m.update(extra)
    return m


def mesh_part(name, mesh, position, size, material, collider=False, **extra):
    """A scaled mesh with one material; `collider` gives it a box collider of its size."""
    comps = [renderer(mesh, material)]
    if collider:
        comps.append({"type": "BoxCollider"})
    return obj(name, position, scale=size, components=comps, **extra)


def box(name, position, size, material, yaw=0.0, collider=True, **extra):
    comps = [renderer("box", material)]
    if collider:
        comps.append({"type": "BoxCollider"})
    return obj(name, position, rotation=(0, yaw, 0), scale=size, components=comps, **extra)


# ---- user interface --------------------------------------------------------------------------

def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), size=(100, 100), pos=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
            "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(pos)}


def ui(name, rt, components=None, children=None, **extra):
    return obj(name, components=[rt] + (components or []), children=children, **extra)


def stretch(margin=0):
    return rect((0, 0), (1, 1), (0.5, 0.5), (-2 * margin, -2 * margin), (0, 0))


# The outline of labels drawn over the world: they read on white objects and on dark ones.
OUTLINE = "#000000D0"


def text(name, rt, value, size=20, color="#FFFFFF", align=4, style=0, outline=None, **extra):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
         "fontStyle": style, "raycastTarget": False}
    if outline:
        t["outlineColor"] = outline
    return ui(name, rt, [t], **extra)


def image(name, rt, color="#FFFFFF", sprite=None, children=None, raycast=True, **extra):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    return ui(name, rt, [c], children, **extra)


def call(target, component, method, **arg):
    c = {"target": target, "component": component, "method": method}
    c.update(arg)
    return c


def button(name, rt, label, calls, color="#2B3A4A", label_color="#FFFFFF", size=20, **extra):
    return ui(name, rt, [{"type": "Image", "color": color}, {"type": "Button", "onClick": calls}],
              [text("Label", stretch(6), label, size, label_color)], **extra)


def slider(name, id_, rt, lo, hi, value, label):
    return ui(name, rt, [], [
        text("Label", rect((0, 0.5), (0, 0.5), (0, 0.5), (240, 30), (0, 0)), label, 18, align=3),
        ui("Control", rect((0, 0.5), (1, 0.5), (0.5, 0.5), (-260, 24), (130, 0)),
           [{"type": "Image", "color": "#20262E"},
            {"type": "Slider", "minValue": lo, "maxValue": hi, "value": value,
             "fillRect": id_ + "-fill", "handleRect": id_ + "-handle"}],
           [image("Fill", rect((0, 0), (0, 1), (0, 0.5), (0, 0)), "#4C8CCB", raycast=False, id=id_ + "-fill"),
            image("Handle", rect((0, 0.5), (0, 0.5), (0.5, 0.5), (14, 30)), "#E6E6E6", raycast=False,
                  id=id_ + "-handle")], id=id_),
    ])


def toggle(name, id_, rt, label, on, calls):
    return ui(name, rt, [{"type": "Image", "color": "#00000000"},
                         {"type": "Toggle", "isOn": on, "graphic": id_ + "-check", "onValueChanged": calls}], [
        image("Box", rect((0, 0.5), (0, 0.5), (0, 0.5), (26, 26)), "#20262E", raycast=False,
              children=[image("Check", rect((0.5, 0.5), size=(16, 16)), "#4C8CCB", raycast=False, id=id_ + "-check")]),
        text("Label", rect((0, 0.5), (1, 0.5), (0, 0.5), (-40, 30), (40, 0)), label, 18, align=3),
    ], id=id_)


def canvas(name, children, order=0, components_extra=(), **extra):
    return obj(name, components=[{"type": "Canvas", "sortingOrder": order},
                                 {"type": "CanvasScaler", "referenceResolution": [1280, 720]}] + list(components_extra),
               children=children, **extra)


def write(path, objects):
    with open(path, "w") as f:
        json.dump({"objects": objects}, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote " + path)


def start_item(prefab_root, position, rotation=(0, 0, 0)):
    """A new world's loose item (a SaveLoadManager start item): the item name of the prefab
    `prefab_root`, spawned at `position` with Euler angles `rotation` in degrees."""
    name = next(c["itemName"] for c in prefab_root["components"] if c["type"] == "Item")
    return {"itemName": name, "position": [round(v, 3) for v in position], "rotation": [round(v, 1) for v in rotation]}


ROUND_MESHES = ("sphere", "cylinder", "capsule")


def fit_round_meshes(node, parent_scale=1.0):
    """Gives every sphere, cylinder and capsule under `node` (an object, or a list of them) as
    many segments around as its size needs ("sphere8" for a flower head): on software GL every
    triangle counts, and a 5 cm knob drawn with a 600-triangle sphere is all cost, no look."""
    if isinstance(node, list):
        for o in node:
            fit_round_meshes(o, parent_scale)
        return
    scale = node.get("scale", [1, 1, 1])
    size = parent_scale * max(abs(v) for v in scale)
    for c in node.get("components", []):
        if c.get("mesh") in ROUND_MESHES:
            if c["mesh"] == "cylinder":  # cheap already, and wheels are looked at closely
                segments = 8 if size < 0.1 else 12 if size < 0.3 else 16 if size < 0.5 else None
            else:
                segments = 8 if size < 0.15 else 12 if size < 0.5 else 16 if size < 2 else None
            if segments:
                c["mesh"] = "%s%d" % (c["mesh"], segments)
    for child in node.get("children", []):
        fit_round_meshes(child, size)
