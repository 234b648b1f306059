"""Items and the hands in the game scene: the crosshair and the carried item's name on "Canvas",
the carry point and the hand tools (wrench, fishing rod, pump nozzle) under the first-person
camera, the photo camera's viewfinder, the item templates the game manager spawns from (bags,
shops), and a first set of things to pick up in the player's yard.

Every spawnable item is a prefab in assets/prefabs, written by this module: an Item with its
rigid body and box collider on the root (the interaction ray must hit the Item's own object),
meshes as children. Run tools/world/make_game_scene.py to regenerate them with the scene.
"""
import json
import math

from gametime import lasts_days
from scenekit import *

GRAB_LAYER = 1          # items and interactables live on the default layer; walls block the ray
SAUSAGE_BROWN = "#8E3B2A"


def mat(color, shader="Standard", **extra):
    m = {"shader": shader, "color": color}
    m.update(extra)
    return m


def part(name, mesh, position, scale, material, rotation=None, **extra):
    """A visible piece of an item (no collider: the item's root holds the collider)."""
    return obj(name, position, rotation=rotation, scale=scale, components=[renderer(mesh, material)], **extra)


def item(name, item_name, russian, mass, size, children, components=(), center=(0, 0, 0), **extra):
    """An item root: Item, rigid body and a box collider of `size` around `center`."""
    comps = [{"type": "Item", "itemName": item_name, "russianName": russian},
             {"type": "Rigidbody", "mass": mass, "angularDrag": 0.2},
             {"type": "BoxCollider", "size": list(size), "center": list(center)}] + list(components)
    return obj(name, components=comps, children=children, id="item", **extra)


# How long each food keeps outside a fridge (expiryLevel 1 to 0), in game days.
KEEPS_DAYS = {"Bread": 3, "Sausage": 2, "Water bottle": 30, "Beer": 30, "Jar of compote": 60}


def food(keeps_days, **values):
    f = {"type": "Food", "expirySpeed": lasts_days(1, keeps_days)}
    f.update(values)
    return f


# ---- prefabs -----------------------------------------------------------------------------------

def bread():
    return item("Bread", "Bread", "Хлеб", 1.5, (0.28, 0.12, 0.14), [
        part("Loaf", "box", (0, 0, 0), (0.28, 0.12, 0.14), mat("#C08A45")),
        part("Crust", "box", (0, 0.055, 0), (0.26, 0.03, 0.12), mat("#9A6428")),
    ], [food(KEEPS_DAYS["Bread"], saturation=30, foodDryness=8, energy=5, eatingSound="eat.wav")])


def sausage():
    return item("Sausage", "Sausage", "Колбаса", 1.5, (0.24, 0.06, 0.06), [
        part("Body", "capsule", (0, 0, 0), (0.06, 0.12, 0.06), mat(SAUSAGE_BROWN), rotation=(0, 0, 90)),
        part("String", "box", (0.125, 0, 0), (0.02, 0.005, 0.005), mat("#E8E0C8")),
    ], [food(KEEPS_DAYS["Sausage"], saturation=35, foodDryness=12, energy=4, eatingSound="eat.wav")])


def bottle(name, item_name, russian, glass, label, drink):
    return item(name, item_name, russian, 1.5, (0.075, 0.3, 0.075), [
        part("Bottle", "cylinder", (0, -0.02, 0), (0.075, 0.12, 0.075), mat(glass, "Transparent", smoothness=0.9)),
        part("Neck", "cylinder", (0, 0.11, 0), (0.03, 0.03, 0.03), mat(glass, "Transparent", smoothness=0.9)),
        part("Label", "cylinder", (0, -0.03, 0), (0.078, 0.04, 0.078), mat(label)),
        part("Cap", "cylinder", (0, 0.143, 0), (0.032, 0.008, 0.032), mat("#D0D0D0", metallic=0.7)),
    ], [drink], center=(0, 0.0, 0))


def water():
    return bottle("Water bottle", "Water bottle", "Бутылка воды", "#9CC8F0AA", "#2E6FB7",
                  food(KEEPS_DAYS["Water bottle"], isDrink=True, saturation=40, energy=2, eatingSound="drink.wav"))


def beer():
    return bottle("Beer", "Beer", "Пиво", "#6B3A10DD", "#E0B020",
                  food(KEEPS_DAYS["Beer"], isDrink=True, saturation=20, energy=-4, drunkLevel=0.35, eatingSound="drink.wav"))


def compote_jar():
    return item("Jar of compote", "Jar of compote", "Банка компота", 2.5, (0.11, 0.16, 0.11), [
        part("Glass", "cylinder", (0, -0.01, 0), (0.11, 0.07, 0.11), mat("#C85A6ACC", "Transparent", smoothness=0.9)),
        part("Lid", "cylinder", (0, 0.07, 0), (0.1, 0.01, 0.1), mat("#C8C8C8", metallic=0.8)),
    ], [food(KEEPS_DAYS["Jar of compote"], isJar=True, isDrink=True, saturation=45, energy=3, eatingSound="drink.wav")])


CANISTERS = [  # prefab, item name, Russian, fuel type, colour, size, level
    ("CanisterPetrol", "Red canister", "Красная канистра", 0, "#B52A22", 20, 10),
    ("CanisterDiesel", "Yellow canister", "Жёлтая канистра", 1, "#D8B222", 20, 5),
    ("CanisterTwoStroke", "Green canister", "Зелёная канистра", 2, "#3C7A32", 5, 2.5),
]


def canister(prefab, item_name, russian, fuel, color, size, level):
    s = 1.0 if size >= 10 else 0.7
    return item(prefab, item_name, russian, 5 * s, (0.18 * s, 0.32 * s, 0.28 * s), [
        part("Body", "box", (0, -0.02 * s, 0), (0.18 * s, 0.28 * s, 0.28 * s), mat(color, smoothness=0.5)),
        part("Handle", "box", (0, 0.15 * s, -0.03 * s), (0.04 * s, 0.03 * s, 0.16 * s), mat(color)),
        part("Spout", "cylinder", (0, 0.13 * s, 0.1 * s), (0.05 * s, 0.025 * s, 0.05 * s),
             mat("#A8A8A8", metallic=0.7)),
        part("Cap", "cylinder", (0, 0.16 * s, 0.1 * s), (0.06 * s, 0.012 * s, 0.06 * s), mat("#202020"), id="cap"),
    ], [{"type": "Canister", "item": "item", "fuelType": fuel, "canisterSize": size, "canisterLevel": level,
         "capMesh": "cap", "sfx": "cap.wav"}], tag="Canister")


def flashlight():
    return item("FlashLight", "Flashlight", "Фонарик", 1, (0.05, 0.05, 0.2), [
        part("Body", "cylinder", (0, 0, -0.01), (0.04, 0.09, 0.04), mat("#2B2B2B", metallic=0.4), rotation=(90, 0, 0)),
        part("Head", "cylinder", (0, 0, 0.085), (0.055, 0.02, 0.055), mat("#3A3A3A", metallic=0.6),
             rotation=(90, 0, 0)),
        part("Lens", "cylinder", (0, 0, 0.106), (0.045, 0.002, 0.045), mat("#FFF6D0", emissionColor="#40402A"),
             rotation=(90, 0, 0)),
        obj("Beam", (0, 0, 0.11), components=[
            {"type": "Light", "enabled": False, "lightType": 0, "range": 30, "spotAngle": 45, "intensity": 2.5,
             "colorTemperature": 5200}], id="beam"),
    ], [{"type": "FlashLight", "item": "item", "flashLight": "beam", "buttonSfx": "switch.wav",
         "grabPosition": [0.22, -0.2, 0.45], "grabRotation": [0, -4, 0]}])


SPRAY_CANS = [  # prefab, item name, Russian, colour
    ("SprayCanRed", "Red spray paint", "Красная краска", [0.8, 0.08, 0.08, 1], "#CC1414"),
    ("SprayCanBlue", "Blue spray paint", "Синяя краска", [0.1, 0.3, 0.85, 1], "#1A4CD9"),
]


def spray_can(prefab, item_name, russian, color, hex_color):
    return item(prefab, item_name, russian, 1, (0.065, 0.22, 0.065), [
        part("Body", "cylinder", (0, -0.015, 0), (0.065, 0.09, 0.065), mat(hex_color, metallic=0.6, smoothness=0.6)),
        part("Shoulder", "cylinder", (0, 0.08, 0), (0.05, 0.008, 0.05), mat("#B0B0B0", metallic=0.8)),
        part("Cap", "cylinder", (0, 0.095, 0), (0.066, 0.02, 0.066), mat("#FFFFFF"), id="cap"),
        part("Nozzle", "box", (0, 0.094, 0.01), (0.012, 0.012, 0.02), mat("#F0F0F0")),
        obj("Spray", (0, 0.095, 0.03), components=[
            {"type": "ParticleSystem", "playOnAwake": False, "emissionRate": 140, "startSize": 0.05,
             "startLifetime": 0.45, "startSpeed": 4, "coneAngle": 7, "endSizeScale": 5, "maxParticles": 200}],
            id="jet"),
    ], [{"type": "SprayPaint", "item": "item", "cap": "cap", "spray": "jet", "color": color,
         "capSfx": "spray_cap.wav", "spraySfx": "spray.wav", "grabPosition": [0.2, -0.22, 0.5],
         "grabRotation": [0, 0, 0]}])


NOTES = [  # prefab, item name, Russian, count, thickness
    ("Money100", "Banknote", "Купюра", 100, 0.004),
    ("Money500", "Bundle of notes", "Пачка денег", 500, 0.03),
]


def money(prefab, item_name, russian, count, thickness):
    return item(prefab, item_name, russian, 0.5, (0.15, max(thickness, 0.02), 0.07), [
        part("Note", "box", (0, 0, 0), (0.15, thickness, 0.07), mat("#7DAA6A")),
        part("Band", "box", (0, 0, 0), (0.02, thickness + 0.002, 0.072), mat("#E8E2C8")),
    ], [{"type": "Money", "item": "item", "count": count}])


def photo_camera():
    return item("PhotoCamera", "Photo camera", "Фотоаппарат", 1, (0.13, 0.08, 0.07), [
        part("Body", "box", (0, 0, 0), (0.13, 0.08, 0.05), mat("#1E1E1E", smoothness=0.5)),
        part("Lens", "cylinder", (0, -0.005, 0.04), (0.05, 0.015, 0.05), mat("#101010", metallic=0.7),
             rotation=(90, 0, 0)),
        part("Glass", "cylinder", (0, -0.005, 0.056), (0.035, 0.002, 0.035), mat("#5A7AA0", smoothness=0.95),
             rotation=(90, 0, 0)),
        part("Button", "cylinder", (0.04, 0.045, 0), (0.015, 0.005, 0.015), mat("#B02020")),
    ], [{"type": "CameraItem", "item": "item"}])


def shopping_bag(prefab="ShoppingBag", item_name="Shopping bag", russian="Пакет", contents=()):
    return item(prefab, item_name, russian, 1, (0.3, 0.3, 0.14), [
        part("Bag", "box", (0, 0, 0), (0.3, 0.3, 0.14), mat("#E8E8E0", smoothness=0.1)),
        part("Stripe", "box", (0, 0.02, 0), (0.302, 0.06, 0.142), mat("#C03030")),
        part("Handle L", "box", (-0.07, 0.17, 0), (0.015, 0.05, 0.015), mat("#E8E8E0")),
        part("Handle R", "box", (0.07, 0.17, 0), (0.015, 0.05, 0.015), mat("#E8E8E0")),
    ], [{"type": "Bag", "item": "item", "items": list(contents)}])


def prefabs():
    out = {"Bread": bread(), "Sausage": sausage(), "WaterBottle": water(), "Beer": beer(),
           "CompoteJar": compote_jar(), "FlashLight": flashlight(), "PhotoCamera": photo_camera(),
           "ShoppingBag": shopping_bag(),
           # A new world's bag with something in it: a template of its own, because a start item
           # is a name and a place, nothing more.
           "GroceryBag": shopping_bag("GroceryBag", "Bag of groceries", "Пакет с продуктами",
                                      ["Bread", "Water bottle", "Sausage"])}
    for c in CANISTERS:
        out[c[0]] = canister(*c)
    for s in SPRAY_CANS:
        out[s[0]] = spray_can(*s)
    for n in NOTES:
        out[n[0]] = money(*n)
    return out


def write_prefabs():
    for name, root in prefabs().items():
        with open("assets/prefabs/%s.json" % name, "w") as f:
            json.dump(root, f, indent=1, ensure_ascii=False)
            f.write("\n")


# The photo camera's viewfinder lives outside "Canvas", which is hidden while a photo is taken.
CAMERA_WIRING = {"CameraItem": {"cameraCanvas": "cameraViewfinder", "time": "viewfinderTime",
                                "volume": "photoLook", "notice": "photoNotice"}}


def instance(prefab, position, yaw=0.0, **extra):
    o = {"prefab": prefab, "position": [round(v, 3) for v in position], "rotation": [0, round(yaw, 1), 0]}
    if prefab == "PhotoCamera":
        o["override"] = CAMERA_WIRING
    o.update(extra)
    return o


# ---- the scene ---------------------------------------------------------------------------------

def canvas_children():
    cross = [image("Cross %d" % i, rect((0.5, 0.5), size=(32, 32)), sprite="textures/%s.png" % pic, raycast=False,
                   id="cross%d" % i, active=(i == 0))
             for i, pic in enumerate(("cross_plain", "cross_use", "cross_fit"))]
    return [
        ui("CrossStatus", rect((0.5, 0.5), size=(32, 32)),
           [{"type": "CrossStatus", "crossSprites": ["cross0", "cross1", "cross2"]}], cross, id="crossStatus"),
        text("Item name", rect((0.5, 0.5), size=(700, 30), pos=(0, -44)), "", 20, "#FFFFFF", outline=OUTLINE,
             id="itemNameText"),
        text("Photo notice", rect((0.5, 0), (0.5, 0), (0.5, 0), (900, 30), (0, 60)), "", 20, "#FFFFFF",
             outline=OUTLINE, id="photoNotice", active=False),
    ]


def camera_children():
    metal, grip = mat("#9AA0A8", metallic=0.8, smoothness=0.6), mat("#B03020")
    return [
        obj("Grab position", (0, 0, 1), id="grabPosition"),
        # Its triggers reach from the jaw to about a metre before the eyes (the far one is centred
        # there in the view's axes): a part they touch comes off on "Action".
        obj("Wrench", (0.26, -0.26, 0.55), rotation=(10, -25, 35), tag="Wrench", active=False, id="wrench",
            components=[{"type": "BoxCollider", "isTrigger": True, "center": [0, 0.1, 0.15], "size": [0.12, 0.3, 0.4]},
                        {"type": "BoxCollider", "isTrigger": True, "center": [0.026, 0.154, 0.455],
                         "size": [0.45, 0.45, 0.45]}],
            children=[
            part("Handle", "box", (0, -0.06, 0), (0.025, 0.2, 0.012), metal),
            part("Grip", "box", (0, -0.12, 0), (0.03, 0.09, 0.018), grip),
            part("Jaw", "box", (0, 0.06, 0), (0.06, 0.04, 0.012), metal),
        ]),
        obj("Fishing rod", (0.3, -0.3, 0.45), rotation=(-50, -10, 0), active=False, id="fishingRod", children=[
            part("Rod", "cylinder", (0, 0.6, 0), (0.012, 0.75, 0.012), mat("#3B2A1A")),
            part("Reel", "cylinder", (0.025, 0.05, 0), (0.05, 0.012, 0.05), metal, rotation=(0, 0, 90)),
            part("Grip", "cylinder", (0, -0.05, 0), (0.025, 0.08, 0.025), mat("#202020")),
        ]),
        obj("Pump nozzle", (0.24, -0.24, 0.5), rotation=(0, -15, 0), active=False, id="fuelPump", children=[
            part("Handle", "box", (0, -0.04, -0.02), (0.04, 0.1, 0.12), mat("#1C1C1C")),
            part("Spout", "cylinder", (0, 0.0, 0.1), (0.018, 0.07, 0.018), metal, rotation=(80, 0, 0)),
            part("Hose", "cylinder", (0, -0.12, -0.06), (0.025, 0.06, 0.025), mat("#111111"), rotation=(20, 0, 0)),
        ]),
    ]


def player_children():
    # Spray hiss (looped while spraying) and the one-shots of eating, caps and switches.
    return [obj("Effects", (0, 1.4, 0), components=[{"type": "AudioSource", "playOnAwake": False, "loop": True}],
                id="playerEffects")]


def player_movement_fields():
    return {"grabLayer": GRAB_LAYER, "cross": "crossStatus", "grabPosition": "grabPosition",
            "itemName": "itemNameText", "playerEffects": "playerEffects", "wrench": "wrench",
            "fishingRod": "fishingRod", "fuelPump": "fuelPump"}


def viewfinder():
    corner = "#FFFFFFD0"
    marks = []
    for ax, ay in ((0, 0), (0, 1), (1, 0), (1, 1)):
        sx, sy = (1 if ax == 0 else -1), (1 if ay == 0 else -1)
        marks.append(image("Mark %d%d H" % (ax, ay), rect((ax, ay), (ax, ay), (ax, ay), (80, 4), (60 * sx, 50 * sy)),
                           corner, raycast=False))
        marks.append(image("Mark %d%d V" % (ax, ay), rect((ax, ay), (ax, ay), (ax, ay), (4, 80), (60 * sx, 50 * sy)),
                           corner, raycast=False))
    return canvas("Camera viewfinder", [
        image("Photo look", stretch(), "#FFB06018", raycast=False, id="photoLook", active=False),
        *marks,
        image("Focus", rect((0.5, 0.5), size=(40, 40)), "#FFFFFF30", raycast=False),
        text("Time", rect((1, 0), (1, 0), (1, 0), (420, 40), (-70, 60)), "", 30, "#FFA030", align=5, style=1, outline=OUTLINE,
             id="viewfinderTime"),
    ], order=20, id="cameraViewfinder", active=False)


TEMPLATE_ORDER = ["Bread", "Sausage", "WaterBottle", "Beer", "CompoteJar", "CanisterPetrol", "CanisterDiesel",
                  "CanisterTwoStroke", "FlashLight", "SprayCanRed", "SprayCanBlue", "Money100", "Money500",
                  "PhotoCamera", "ShoppingBag", "GroceryBag"]


def scene_objects(ground):
    write_prefabs()
    # Templates wait under an inactive holder: never live themselves, copied live by InstantiateItem.
    templates = [instance(name, (0, 0, 0), id="template" + name) for name in TEMPLATE_ORDER]
    return [viewfinder(), obj("Item templates", (0, -100, 0), children=templates, active=False)]


def save_manager_fields(ground):
    roots = prefabs()
    return {"itemTemplates": ["template" + name for name in TEMPLATE_ORDER],
            "startItems": [start_item(roots[name], at, (0, yaw, 0)) for name, at, yaw in start_items(ground)]}


def table(name, x, z, ground, yaw=0.0):
    y = ground(x, z)
    legs = [box("Leg %d" % k, (dx, 0.36, dz), (0.06, 0.72, 0.06), "Planks") for k, (dx, dz) in
            enumerate(((-0.62, -0.32), (0.62, -0.32), (-0.62, 0.32), (0.62, 0.32)))]
    return obj(name, (x, y, z), rotation=(0, yaw, 0), children=[box("Top", (0, 0.75, 0), (1.4, 0.05, 0.8), "Planks")] + legs)


PICNIC = (56.6, 185.2, 20.0)   # table centre x, z and yaw
BENCH = (59.6, 184.4, 20.0)
PALLET = (54.5, 184.3, -10.0)  # front left of the player's start


def on_table(ground, table, along, across, lift):
    """A point `lift` above the top of `table` (or any stand at that height), `along` its length
    and `across` its width."""
    x, z, yaw = table
    a = math.radians(yaw)
    wx, wz = x + along * math.cos(a) + across * math.sin(a), z - along * math.sin(a) + across * math.cos(a)
    return (wx, ground(x, z) + 0.775 + lift, wz)


def world_objects(ground):
    """The yard in front of the player's start (about x 54..63, z 183..186): the picnic table,
    the tool bench and the canister pallet that the start items lie on."""
    return [table("Picnic table", PICNIC[0], PICNIC[1], ground, yaw=PICNIC[2]),
            table("Tool bench", BENCH[0], BENCH[1], ground, yaw=BENCH[2]),
            pallet(ground)]


def start_items(ground):
    """(prefab, position, yaw) of a new world's loose things: food on the picnic table, tools and
    the rest on the bench, the bag on the grass, canisters on the pallet. They are spawned by the
    save manager, not authored, so that a loaded world does not hold them twice."""
    p = lambda along, across, lift: on_table(ground, PICNIC, along, across, lift)
    b = lambda along, across, lift: on_table(ground, BENCH, along, across, lift)
    g = lambda x, z, lift: (x, ground(x, z) + lift, z)
    k = lambda along, across, lift: on_table(ground, PALLET, along, across, lift - 0.375)
    return [
        ("Bread", p(-0.4, -0.1, 0.07), 30),
        ("Sausage", p(-0.05, -0.2, 0.04), 70),
        ("WaterBottle", p(0.25, 0.0, 0.16), 0),
        ("Beer", p(0.45, 0.15, 0.16), 0),
        ("CompoteJar", p(-0.2, 0.2, 0.09), 0),
        ("FlashLight", b(-0.45, -0.15, 0.04), 100),
        ("SprayCanRed", b(-0.15, 0.15, 0.12), 0),
        ("SprayCanBlue", b(0.05, 0.2, 0.12), 0),
        ("Money100", b(0.2, -0.2, 0.02), 10),
        ("Money500", b(0.4, 0.05, 0.03), -15),
        ("PhotoCamera", b(0.45, -0.2, 0.05), 200),
        ("GroceryBag", g(57.6, 183.7, 0.16), 20),
        ("CanisterPetrol", k(-0.35, 0, 0.17), PALLET[2]),
        ("CanisterDiesel", k(0, 0, 0.17), PALLET[2]),
        ("CanisterTwoStroke", k(0.35, 0, 0.12), PALLET[2]),
    ]


def pallet(ground):
    # Knee-high, so that canisters are within reach without crouching.
    x, z, yaw = PALLET
    return obj("Canister pallet", (x, ground(x, z), z), rotation=(0, yaw, 0), children=[
        box("Deck", (0, 0.36, 0), (1.2, 0.08, 0.8), "Planks"),
        box("Block L", (-0.5, 0.16, 0), (0.15, 0.32, 0.8), "Planks"),
        box("Block R", (0.5, 0.16, 0), (0.15, 0.32, 0.8), "Planks")])
