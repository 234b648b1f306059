"""The passenger car's bolted parts: engine bay, wheels, body panels and number plates, each a
mount on the car (a DetachablePart with its trigger zone, its mesh and its bolts on layer 11)
and a loose item template with the same look (Item, AttachablePart, price, both names).

vehicles.py builds the car's body without these parts and calls bolt_up() on each car root;
this module adds the mounts, swaps the key ignition for the parts-checking one, and lays out
the yard: the loose engine parts of the stripped second car on a pallet and a flat spare.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenekit import *  # noqa: E402,F401

BOLT_LAYER = 11
ON, OFF, BOLT_SOUND = "switch.wav", "land.wav", "key.wav"


def mat(color, shader="Standard", **extra):
    m = {"shader": shader, "color": color}
    m.update(extra)
    return m


IRON = mat("#5C6066", metallic=0.7, smoothness=0.4)
ALLOY = mat("#9EA3A8", metallic=0.8, smoothness=0.5)
DARK = mat("#26282C", smoothness=0.3)
RUBBER = mat("#1C1C1E", smoothness=0.15)
RIM = mat("#B8BCC2", metallic=0.9, smoothness=0.7)
CHROME = mat("#D0D4D8", metallic=1.0, smoothness=0.85)
BOLT = mat("#C9A25A", metallic=0.9, smoothness=0.5)
RED = mat("#A8281E", smoothness=0.4)
BLUE_CAP = mat("#2050A0", smoothness=0.4)
PLATE_WHITE = mat("#F2F2F2")


def piece(name, mesh, pos, scale, material, rotation=None):
    return obj(name, pos, rotation=rotation, scale=scale, components=[renderer(mesh, material)])


def box(name, pos, size, material, rotation=None):
    return piece(name, "box", pos, size, material, rotation)


def cyl(name, pos, d, h, material, axis="y"):
    rot = {"y": None, "x": (0, 0, 90), "z": (90, 0, 0)}[axis]
    return piece(name, "cylinder", pos, (d, h / 2, d), material, rot)


# ---- part shapes: pieces around the part's origin, and its bounding box ---------------------------

def engine_block(paint):
    return [box("Block", (0, 0, 0), (0.5, 0.26, 0.44), IRON), box("Sump", (0, -0.15, 0), (0.4, 0.06, 0.36), DARK),
            cyl("Pulley", (0.28, -0.02, 0.12), 0.14, 0.03, DARK, "x")], (0.56, 0.36, 0.46)


def cylinder_head(paint):
    return [box("Head", (0, 0, 0), (0.46, 0.08, 0.38), ALLOY),
            box("Cover", (0.06, 0.045, 0), (0.26, 0.02, 0.34), RED)], (0.46, 0.1, 0.38)


def carburettor(paint):
    return [box("Body", (0, 0, 0), (0.11, 0.08, 0.11), ALLOY), cyl("Throat", (0, 0.045, 0), 0.07, 0.02, DARK)], \
        (0.11, 0.1, 0.11)


def air_filter(paint):
    return [cyl("Housing", (0, 0, 0), 0.22, 0.05, DARK), cyl("Nut", (0, 0.03, 0), 0.04, 0.015, CHROME)], \
        (0.22, 0.05, 0.22)


def spark_plug(paint):
    return [cyl("Ceramic", (0, 0.02, 0), 0.018, 0.04, PLATE_WHITE), cyl("Hex", (0, -0.01, 0), 0.024, 0.02, CHROME),
            cyl("Cap", (0, 0.045, 0), 0.012, 0.012, DARK)], (0.03, 0.07, 0.03)


def battery(paint):
    return [box("Case", (0, 0, 0), (0.24, 0.18, 0.16), DARK), cyl("Plus", (-0.07, 0.1, 0), 0.025, 0.02, RED),
            cyl("Minus", (0.07, 0.1, 0), 0.025, 0.02, BLUE_CAP)], (0.24, 0.2, 0.16)


def starter_motor(paint):
    return [cyl("Motor", (0, 0, 0), 0.09, 0.2, DARK, "z"), cyl("Solenoid", (0, 0.06, 0.02), 0.05, 0.12, ALLOY, "z")], \
        (0.1, 0.16, 0.2)


def radiator(paint):
    return [box("Core", (0, 0, 0), (0.9, 0.34, 0.05), mat("#3A3C3E", metallic=0.5)),
            box("Tank top", (0, 0.19, 0), (0.92, 0.05, 0.07), DARK),
            cyl("Filler", (0.3, 0.23, 0), 0.05, 0.03, ALLOY)], (0.92, 0.44, 0.07)


def gearbox(paint):
    return [box("Bell housing", (0, 0, 0.08), (0.3, 0.26, 0.12), ALLOY),
            box("Case", (0, -0.02, -0.1), (0.22, 0.2, 0.26), ALLOY)], (0.3, 0.26, 0.38)


def exhaust(paint):
    return [cyl("Muffler", (0, 0, 0), 0.16, 0.5, DARK, "z"), cyl("Tailpipe", (0, 0, -0.32), 0.06, 0.16, CHROME, "z"),
            cyl("Front pipe", (0, 0.02, 0.4), 0.05, 0.3, DARK, "z")], (0.16, 0.16, 0.95)


def panel(size, extras=()):
    def shape(paint):
        return [box("Panel", (0, 0, 0), size, mat(paint, metallic=0.3, smoothness=0.55))] + list(extras), size
    return shape


def bumper(paint):
    return [box("Panel", (0, 0, 0), (1.66, 0.2, 0.14), mat("#2E3034", smoothness=0.3))], (1.66, 0.2, 0.14)


def wheel_shape(radius, width, wheel=None, level=1.0):
    d = 2 * radius

    def shape(paint):
        return [tyre(radius, width, level, wheel), cyl("Rim", (0, 0, 0), d * 0.62, width * 1.04, RIM, "x"),
                cyl("Hub", (0, 0, 0), d * 0.18, width * 1.12, CHROME, "x"),
                box("Spoke A", (0, 0, 0), (width * 1.08, d * 0.56, d * 0.07), CHROME),
                box("Spoke B", (0, 0, 0), (width * 1.08, d * 0.07, d * 0.56), CHROME)], (width, d, d)
    return shape


# ---- number plates --------------------------------------------------------------------------------

PLATE_PX = (520, 112)
PLATE_SIZE = (0.52, 0.112)


def plate_face(key, uid, fmt):
    """One format's face: a canvas drawn onto a quad just in front of the plate (facing -z)."""
    w, h = PLATE_PX
    qid = uid + "-quad" + key
    if fmt == 0:  # Russian: number field, then the region field with the country mark
        ui_children = [
            image("Border", stretch(), "#101010", raycast=False, children=[
                image("Number field", rect((0, 0), (0, 1), (0, 0.5), (382, -8), (4, 0)), "#FFFFFF", raycast=False,
                      children=[text("Number", stretch(), "", 78, "#101010", align=4, style=1, id=uid + "-num" + key)]),
                image("Region field", rect((1, 0), (1, 1), (1, 0.5), (126, -8), (-4, 0)), "#FFFFFF", raycast=False,
                      children=[text("Region", rect((0.5, 1), (0.5, 1), (0.5, 1), (120, 64), (0, -2)), "", 56, "#101010",
                                     align=4, style=1, id=uid + "-reg" + key),
                                text("Country", rect((0.5, 0), (0.5, 0), (0.5, 0), (120, 30), (0, 6)), "RUS", 22,
                                     "#101010", align=4, style=1)])])]
    else:  # Ukrainian: the blue country strip with the region code under "UA", then the number
        ui_children = [
            image("Border", stretch(), "#101010", raycast=False, children=[
                image("Plate", stretch(4), "#FFFFFF", raycast=False, children=[
                    image("Strip", rect((0, 0), (0, 1), (0, 0.5), (74, 0), (0, 0)), "#1E4FB4", raycast=False, children=[
                        text("Country", rect((0.5, 1), (0.5, 1), (0.5, 1), (74, 40), (0, -6)), "UA", 30, "#F0D020",
                             align=4, style=1),
                        text("Region", rect((0.5, 0), (0.5, 0), (0.5, 0), (74, 40), (0, 6)), "", 26, "#FFFFFF",
                             align=4, style=1, id=uid + "-reg" + key)]),
                    text("Number", rect((0, 0), (1, 1), (0.5, 0.5), (-80, 0), (37, 0)), "", 76, "#101010", align=4,
                         style=1, id=uid + "-num" + key)])])]
    return obj(key + " face", id=uid + "-face" + key, children=[
        obj("Quad", (0, 0, -0.0065), scale=(PLATE_SIZE[0], PLATE_SIZE[1], 1),
            components=[renderer("quad", {"shader": "Unlit", "color": "#FFFFFF"}, shadows=False)], id=qid),
        obj("Plate canvas", components=[{"type": "Canvas", "renderMode": 1, "targetRenderer": qid, "backgroundColor": "#FFFFFF"},
                                  {"type": "RectTransform", "sizeDelta": [w, h]}], children=ui_children)])


def plate_pieces(uid):
    return [box("Backing", (0, 0, 0), (PLATE_SIZE[0] + 0.01, PLATE_SIZE[1] + 0.01, 0.01), PLATE_WHITE),
            plate_face("Russia", uid, 0), plate_face("Ukraine", uid, 1)]


def plate_manager(uid, number, region, fmt):
    return {"type": "LicensePlateManager",
            "licensePlate": {"number": number, "region": region, "type": fmt, "price": 0},
            "licensePlateCanvas": [{"gameObject": uid + "-face" + k, "numberText": uid + "-num" + k,
                                    "regionText": uid + "-reg" + k} for k in ("Russia", "Ukraine")]}


# ---- the parts of the car ---------------------------------------------------------------------------
# key: (item name, Russian name, price, mass, car-local position, rotation, shape, bolts, dependents, twin)
# Bolts are (position around the part's origin, the way it unscrews: "x+", "x-", "y+", "z+", "z-").

def top_bolts(size, inset=0.04):
    x, y, z = size[0] / 2 - inset, size[1] / 2, size[2] / 2 - inset
    return [((sx * x, y, sz * z), "y+") for sx, sz in ((-1, -1), (1, 1))]


def wheel_bolts(side, width):
    x = side * width * 0.56
    out = "x+" if side > 0 else "x-"
    return [((x, 0.045 * dy, 0.045 * dz), out) for dy, dz in ((1, 0), (0, 1), (-1, 0), (0, -1))]


def car_parts(vid, radius, width, wheels, paint):
    parts = {
        "EngineBlock": ("Engine Block", "Блок двигателя", 1200, 60, (0, 0.55, 1.3), None, engine_block,
                        [((-0.22, 0.13, 0.24), "y+"), ((0.22, 0.13, 0.24), "y+"), ((0.22, 0.13, -0.24), "y+")],
                        ["CylinderHead", "Gearbox", "StarterMotor"], None),
        "CylinderHead": ("Cylinder Head", "Головка блока", 450, 14, (0, 0.72, 1.3), None, cylinder_head,
                         top_bolts((0.46, 0.08, 0.38)), ["Carburettor", "SparkPlug1", "SparkPlug2"], None),
        "Carburettor": ("Carburettor", "Карбюратор", 180, 2, (-0.1, 0.8, 1.3), None, carburettor,
                        [((0.07, -0.02, 0.0), "y+")], ["AirFilter"], None),
        "AirFilter": ("Air Filter", "Воздушный фильтр", 40, 1, (-0.1, 0.865, 1.3), None, air_filter, [], [], None),
        "SparkPlug1": ("Spark Plug", "Свеча зажигания", 15, 0.1, (0.12, 0.785, 1.22), None, spark_plug, [], [],
                       "SparkPlug2"),
        "SparkPlug2": ("Spark Plug", "Свеча зажигания", 15, 0.1, (0.12, 0.785, 1.38), None, spark_plug, [], [],
                       "SparkPlug1"),
        "Battery": ("Battery", "Аккумулятор", 120, 14, (-0.46, 0.6, 1.62), None, battery,
                    [((0, 0.09, 0.09), "z+")], [], None),
        "StarterMotor": ("Starter Motor", "Стартер", 150, 6, (0.36, 0.46, 1.0), None, starter_motor,
                         [((0.05, 0.0, 0.1), "x+")], [], None),
        "Radiator": ("Radiator", "Радиатор", 160, 6, (0, 0.62, 1.84), None, radiator,
                     [((-0.44, 0.22, 0), "y+"), ((0.44, 0.22, 0), "y+")], [], None),
        "Gearbox": ("Gearbox", "Коробка передач", 600, 30, (0, 0.5, 0.88), None, gearbox,
                    [((-0.12, 0.13, 0.08), "y+"), ((0.12, 0.13, 0.08), "y+")], [], None),
        "Exhaust": ("Exhaust", "Глушитель", 90, 8, (0.45, 0.3, -1.55), None, exhaust,
                    [((0, 0.08, 0.42), "y+"), ((0, 0.08, -0.1), "y+")], [], None),
        "Hood": ("Hood", "Капот", 260, 14, (0, 0.9, 1.35), (4, 0, 0), panel((1.6, 0.05, 1.1)),
                 [((-0.7, 0.03, -0.5), "y+"), ((0.7, 0.03, -0.5), "y+")], [], None),
        "TrunkLid": ("Trunk Lid", "Крышка багажника", 200, 10, (0, 0.92, -1.55), (-3, 0, 0), panel((1.6, 0.05, 0.7)),
                     [((-0.7, 0.03, 0.3), "y+"), ((0.7, 0.03, 0.3), "y+")], [], None),
        "DoorFL": ("Front Door", "Передняя дверь", 300, 18, (-0.835, 0.72, 0.33), None,
                   panel((0.03, 0.62, 0.88), [box("Handle", (-0.025, 0.08, -0.28), (0.02, 0.03, 0.14), CHROME)]),
                   [((-0.02, 0.2, 0.42), "x-"), ((-0.02, -0.2, 0.42), "x-")], [], None),
        "DoorFR": ("Front Door", "Передняя дверь", 300, 18, (0.835, 0.72, 0.33), None,
                   panel((0.03, 0.62, 0.88), [box("Handle", (0.025, 0.08, -0.28), (0.02, 0.03, 0.14), CHROME)]),
                   [((0.02, 0.2, 0.42), "x+"), ((0.02, -0.2, 0.42), "x+")], [], None),
        "BumperFront": ("Bumper", "Бампер", 110, 6, (0, 0.45, 1.95), None, bumper,
                        [((-0.6, 0, 0.07), "z+"), ((0.6, 0, 0.07), "z+")], [], None),
        "BumperRear": ("Bumper", "Бампер", 110, 6, (0, 0.47, -1.95), (0, 180, 0), bumper,
                       [((-0.6, 0, 0.07), "z+"), ((0.6, 0, 0.07), "z+")], [], None),
        "PlateFront": ("License Plate", "Номерной знак", 0, 0.5, (0, 0.45, 2.04), (0, 180, 0), None,
                       [((-0.22, 0, -0.008), "z-"), ((0.22, 0, -0.008), "z-")], [], None),
        "PlateRear": ("License Plate", "Номерной знак", 0, 0.5, (0, 0.68, -1.935), None, None,
                      [((-0.22, 0, -0.008), "z-"), ((0.22, 0, -0.008), "z-")], [], None),
    }
    for (label, x, z, *_rest) in wheels:
        parts["WheelMount" + label] = ("Wheel", "Колесо", 250, 15, (x, radius, z), None, wheel_shape(radius, width, vid and "%s-Wheel%s" % (vid, label)),
                                  wheel_bolts(1 if x > 0 else -1, width), [], None)
    return parts


REQUIRED = ["EngineBlock", "CylinderHead", "Carburettor", "AirFilter", "SparkPlug1", "SparkPlug2", "Battery",
            "Radiator", "Gearbox", "Exhaust"]
ITEM_PREFABS = {}  # item name -> (prefab name, root object)


def offset(pos, way, d=0.03):
    axis, sign = way[0], (1 if way[1] == "+" else -1)
    p = list(pos)
    p["xyz".index(axis)] += sign * d
    return [round(v, 4) for v in p]


def bolt(uid, k, pos, way, tight):
    rot = {"x": (0, 0, 90), "y": None, "z": (90, 0, 0)}[way[0]]
    if way[1] == "-" and way[0] != "y":
        rot = tuple(-a for a in rot)
    at = pos if tight else offset(pos, way)
    return obj("Bolt %d" % k, tuple(at), rotation=rot, layer=BOLT_LAYER, id="%s-bolt%d" % (uid, k), components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [0.035, 0.035, 0.035]},
        {"type": "Pin", "twistedPos": [round(v, 4) for v in pos], "untwistedPos": offset(pos, way),
         "isTwisted": tight, "pinSound": BOLT_SOUND}], children=[
        cyl("Washer", (0, -0.004, 0), 0.03, 0.004, BOLT), box("Head", (0, 0.004, 0), (0.018, 0.012, 0.018), BOLT)])


def shape_of(key, entry, paint, uid):
    shape = entry[6]
    if shape is None:  # a plate
        return plate_pieces(uid), (PLATE_SIZE[0], PLATE_SIZE[1], 0.02)
    return shape(paint)


def mount(vid, key, entry, paint, fitted, plate):
    name, _ru, _price, _mass, pos, rot, _shape, bolts, deps, twin = entry
    uid = "%s-%s" % (vid, key)
    pieces, size = shape_of(key, entry, paint, uid)
    pins = [bolt(uid, k, p, w, fitted) for k, (p, w) in enumerate(bolts)]
    zone = [round(s + 0.25, 3) for s in size]
    comps = [{"type": "BoxCollider", "isTrigger": True, "size": zone},
             {"type": "DetachablePart", "partMesh": uid + "-mesh", "isAttached": fitted, "partName": name,
              "pins": [p["id"] for p in pins], "dissasemble": OFF,
              "dependentParts": ["%s-%s" % (vid, d) for d in deps]}]
    if twin:
        comps[1]["identicalPart"] = "%s-%s" % (vid, twin)
    if plate:
        comps.append(plate_manager(uid, *plate))
    for p in pieces:
        if p["name"] == "Panel":  # the part's paint, sprayed through its own collider
            p["id"] = uid + "-paint"
            p["components"] += [{"type": "BoxCollider"},
                                paintable(uid + "-paint", p["components"][0]["materials"][0]["color"])]
    return obj(key + " mount", pos, rotation=rot, id=uid, components=comps,
               children=[obj(name, id=uid + "-mesh", children=pieces + pins)])


def paintable(renderer_id, paint):
    """Paint on slot 0 of a renderer; the damaged twin comes with crash damage."""
    return {"type": "ColorablePart", "materials": [0], "meshRenderer": renderer_id, "currentColor": paint,
            "newColor": paint}


def item_prefab(key, entry, paint, plate=None):
    """The loose part: its look, a box around it and the part's value."""
    name, ru, price, mass, _pos, _rot, _shape, _bolts, _deps, _twin = entry
    pieces, size = shape_of(key, entry, paint, "item")
    comps = [{"type": "Item", "itemName": name, "russianName": ru},
             {"type": "Rigidbody", "mass": mass, "angularDrag": 0.2},
             {"type": "BoxCollider", "size": [max(s, 0.04) for s in size]},
             {"type": "AttachablePart", "item": "item", "assemble": ON, "price": price}]
    if entry[6] is None:
        comps.append(plate_manager("item", "", "", 0))
    return obj(name, components=comps, children=pieces, id="item")


def prefab_name(item_name):
    return "Part" + item_name.replace(" ", "")


def bolt_up(root, wheels, radius, width, paint, number, region, fmt, missing=()):
    """Fits the bolted parts to a car root made by vehicles.vehicle(); `missing` parts start off."""
    vid = root["id"]
    parts = car_parts(vid, radius, width, wheels, paint)
    mounts = []
    for key, entry in parts.items():
        plate = (number, region, fmt) if entry[6] is None else None
        mounts.append(mount(vid, key, entry, paint, key not in missing, plate))
    root["children"] += mounts
    vehicle = next(c for c in root["components"] if c["type"] == "Vehicle")
    vehicle["parts"] = ["%s-%s" % (vid, k) for k in parts]
    vehicle["colorableParts"] = [o["id"] for o in walk(root)
                                 if any(c["type"] == "ColorablePart" for c in o.get("components", []))]
    # The wheel mounts show the wheel models that the controller turns.
    for o in root["children"]:
        if o.get("id", "").startswith(vid + "-model"):
            o["active"] = False
            o["children"] = []
    for (label, *_rest) in wheels:
        m = next(o for o in mounts if o["id"] == "%s-WheelMount%s" % (vid, label))
        m["components"][1]["partMesh"] = vid + "-model" + label
        model = next(o for o in root["children"] if o.get("id") == vid + "-model" + label)
        model["children"] = m["children"][0]["children"]
        model["active"] = "WheelMount" + label not in missing
        m["components"][1]["pins"] = [p["id"] for p in model["children"] if p.get("id", "").startswith(m["id"] + "-bolt")]
        m["children"] = []
    lock = find_component(root, "Ignition")
    lock["type"] = "IgnitionEngine"
    lock["vehicle"] = vid
    lock["engine"] = {"requiredParts": ["%s-%s" % (vid, k) for k in REQUIRED], "starter": vid + "-StarterMotor"}
    return root


def walk(o):
    yield o
    for ch in o.get("children", []):
        yield from walk(ch)


def find_component(o, kind):
    for c in o.get("components", []):
        if c["type"] == kind:
            return c
    for ch in o.get("children", []):
        found = find_component(ch, kind)
        if found:
            return found
    return None


def loose_parts():
    """Item prefab name -> root, one per item name of the car."""
    import vehicles
    car = vehicles.CAR
    out = {}
    for key, entry in car_parts(None, car["radius"], car["width"], car["wheels"], car["paint"]).items():
        out.setdefault(prefab_name(entry[0]), item_prefab(key, entry, car["paint"]))
    spare = ("Wheel",) + car_parts(None, car["radius"], car["width"], car["wheels"], car["paint"])["WheelMountFL"][1:]
    flat = item_prefab("Spare", spare[:6] + (wheel_shape(car["radius"], car["width"], None, 0.0),) + spare[7:],
                       car["paint"])
    return out, flat


def prefab_files():
    out, flat = loose_parts()
    out["PartWheelFlat"] = flat
    return out


def templates():
    return sorted(loose_parts()[0])


def scene_objects(ground):
    holder = [{"prefab": name, "position": [0, 0, 0], "rotation": [0, 0, 0], "id": "template" + name}
              for name in templates()]
    return [obj("Part templates", (0, -100, 0), children=holder, active=False)]


def save_manager_fields(ground):
    roots = loose_parts()[0]
    return {"itemTemplates": ["template" + name for name in templates()],
            "startItems": [start_item(roots[name], at, turn) for name, at, turn in start_items(ground)]}


# ---- the yard: the stripped car's engine parts on a pallet and a flat spare ------------------------

YARD_PALLET = (36.5, 195.0, -95.0)  # room to stand between it and the half-built car's nose


def world_objects(ground):
    x, z, yaw = YARD_PALLET
    y = ground(x, z)
    deck = y + 0.4
    a = math.radians(yaw)
    at = lambda along, across, lift: [round(x + along * math.cos(a) + across * math.sin(a), 3), round(deck + lift, 3),
                                      round(z - along * math.sin(a) + across * math.cos(a), 3)]
    loose = [("PartCarburettor", at(-0.4, -0.15, 0.06)), ("PartAirFilter", at(-0.1, -0.15, 0.03)),
             ("PartSparkPlug", at(0.15, -0.2, 0.04)), ("PartSparkPlug", at(0.25, -0.2, 0.04)),
             ("PartWheel", at(-0.3, 0.2, 0.3)), ("PartWheel", at(0.35, 0.2, 0.3))]
    return [obj("Parts pallet", (x, y, z), rotation=(0, yaw, 0), children=[
        box_collider("Deck", (0, 0.36, 0), (1.6, 0.08, 1.0)), box_collider("Block L", (-0.7, 0.16, 0), (0.15, 0.32, 1.0)),
        box_collider("Block R", (0.7, 0.16, 0), (0.15, 0.32, 1.0))])]


def start_items(ground):
    """(prefab, position, Euler angles) of the stripped car's loose parts on the pallet and the
    spare beside it, spawned in a new world by the save manager."""
    x, z, yaw = YARD_PALLET
    deck = ground(x, z) + 0.4
    a = math.radians(yaw)
    at = lambda along, across, lift: (x + along * math.cos(a) + across * math.sin(a), deck + lift,
                                      z - along * math.sin(a) + across * math.cos(a))
    on_pallet = [("PartCarburettor", at(-0.4, -0.15, 0.06), (0, yaw, 0)),
                 ("PartAirFilter", at(-0.1, -0.15, 0.03), (0, yaw, 0)),
                 ("PartSparkPlug", at(0.15, -0.2, 0.04), (0, yaw, 0)),
                 ("PartSparkPlug", at(0.25, -0.2, 0.04), (0, yaw, 0)),
                 ("PartWheel", at(-0.3, 0.2, 0.3), (0, yaw, 90)),
                 ("PartWheel", at(0.35, 0.2, 0.3), (0, yaw, 90))]
    # Beside the pallet on the side away from the half-built car, clear of it. A start item is a
    # template name, so the spare comes as the wheel template ("Wheel"), which a flat spare's
    # item shares anyway.
    spare = ("PartWheel", (x - 1.6, ground(x - 1.6, z) + 0.12, z), (0, 0, 90))
    return on_pallet + [spare]


def box_collider(name, pos, size):
    return obj(name, pos, scale=size, components=[renderer("box", "Planks"), {"type": "BoxCollider"}])


def tyre_mesh(radius, width, segments=20):
    """A tyre lying along x, built into the mesh itself so that the tyre object stays unturned."""
    verts, tris = [], []
    hw = width / 2
    ring = [(math.cos(2 * math.pi * k / segments), math.sin(2 * math.pi * k / segments)) for k in range(segments)]
    for side in (-hw, hw):  # tread: two rings
        verts += [[side, round(radius * s, 4), round(radius * c, 4)] for c, s in ring]
    for k in range(segments):
        a, b, c, d = k, (k + 1) % segments, segments + k, segments + (k + 1) % segments
        tris += [a, c, b, b, c, d]
    for n, side in enumerate((-hw, hw)):  # side walls
        centre = len(verts)
        verts.append([side, 0, 0])
        first = len(verts)
        verts += [[side, round(radius * s, 4), round(radius * c, 4)] for c, s in ring]
        for k in range(segments):
            a, b = first + k, first + (k + 1) % segments
            tris += [centre, b, a] if n == 0 else [centre, a, b]
    return {"name": "", "vertices": verts, "submeshes": [tris]}


def tyre(radius, width, level=1.0, wheel=None):
    comp = {"type": "DynamicTire", "tireRadius": 0.35, "pressureLevel": level, "maxMeshDeform": -0.12}
    if wheel:
        comp["wheel"] = wheel
    return obj("Tyre", components=[{"type": "MeshRenderer", "mesh": tyre_mesh(radius, width), "materials": [RUBBER]},
                                   comp])
