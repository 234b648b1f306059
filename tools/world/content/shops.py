"""The village shop: shelves of goods (one ShopItem per kind, with its price tag), the till with the
bill above it, the hand-over counter, the ceiling lights, the entrance door, the opening-hours sign
in both languages and the seller, who walks between the till and a cottage at the edge of the
village. Everything hangs from the shop's site, in the frame of its front wall (door side -z)."""
import importlib.util
import os

from scenekit import obj, rect, renderer, text

# The seller is one of the village's people, built like them.
_spec = importlib.util.spec_from_file_location("people", os.path.join(os.path.dirname(__file__), "people.py"))
people = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(people)

DAY = 1440.0                      # clock seconds per day (the clock's cycleDuration)
SITE = (26.0, 118.0, -90.0)       # x, z, yaw of the shop's centre; 16 m wide (x), 12 m deep (z)
DOOR_X, DOOR_W = -3.0, 1.6        # the entrance in the front wall (z = -6)
OPEN_HOUR, CLOSE_HOUR = 7.5, 20.0
COTTAGE = (-18.0, -19.0)          # the seller's doorstep, in the shop's frame (east of the shop)
BAG = "Shopping bag"


def mat(color, smooth=0.3, **extra):
    m = {"shader": "Standard", "color": color, "smoothness": smooth}
    m.update(extra)
    return m


def part(name, mesh, pos, size, material, collider=False, **extra):
    comps = [renderer(mesh, material)]
    if collider:
        comps.append({"type": "BoxCollider"})
    return obj(name, pos, scale=size, components=comps, **extra)


def hour(h):
    return round(DAY * h / 24, 2)


def clock_label(h):
    return "%02d:%02d" % (int(h), round((h - int(h)) * 60))


def audio(name, key, pos=(0, 0, 0)):
    return obj(name, pos, id=key, components=[{"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1}])


def board(name, key, pos, size, px, children, yaw=0.0, color="#F4F0E0"):
    """A flat board with a world-space canvas of `px` pixels drawn on its face (toward -z)."""
    return obj(name, pos, rotation=(0, yaw, 0), children=[
        part("Face", "quad", (0, 0, 0), (size[0], size[1], 1), mat("#FFFFFF"), id=key + "-face",
             rotation=(0, 180, 0)),
        part("Back", "box", (0, 0, 0.012), (size[0] + 0.02, size[1] + 0.02, 0.02), mat("#5A4632")),
        obj("Board canvas", components=[
            {"type": "Canvas", "renderMode": 1, "targetRenderer": key + "-face", "backgroundColor": color},
            {"type": "RectTransform", "sizeDelta": list(px)}], children=children),
    ])


# ---- goods ---------------------------------------------------------------------------------

# label, item template, price, look (mesh, size, colour), spray colour, loose
GOODS = [
    ("Bread", "Bread", 30, ("box", (0.28, 0.12, 0.14), "#C08A45"), None, False),
    ("Sausage", "Sausage", 60, ("capsule", (0.06, 0.12, 0.06), "#8E3B2A"), None, False),
    ("Water", "Water bottle", 20, ("cylinder", (0.07, 0.13, 0.07), "#9CC8E8"), None, False),
    ("Beer", "Beer", 45, ("cylinder", (0.07, 0.12, 0.07), "#6B4A16"), None, False),
    ("Compote", "Compote jar", 50, ("cylinder", (0.1, 0.08, 0.1), "#B4405A"), None, False),
    ("Flashlight", "Flashlight", 150, ("cylinder", (0.045, 0.1, 0.045), "#2B2B2B"), None, False),
    ("Paint red", "Red spray paint", 120, ("cylinder", (0.065, 0.1, 0.065), "#B8B8B8"), "#CC1414", True),
    ("Paint blue", "Red spray paint", 120, ("cylinder", (0.065, 0.1, 0.065), "#B8B8B8"), "#1A4CD9", True),
    ("Paint green", "Red spray paint", 120, ("cylinder", (0.065, 0.1, 0.065), "#B8B8B8"), "#2E8A2E", True),
    ("Paint yellow", "Red spray paint", 120, ("cylinder", (0.065, 0.1, 0.065), "#B8B8B8"), "#E0C020", True),
    ("Paint black", "Red spray paint", 120, ("cylinder", (0.065, 0.1, 0.065), "#B8B8B8"), "#151515", True),
    ("Petrol can", "Red canister", 400, ("box", (0.18, 0.28, 0.28), "#B52A22"), None, True),
    ("Diesel can", "Yellow canister", 400, ("box", (0.18, 0.28, 0.28), "#D8B222"), None, True),
    ("Mix can", "Green canister", 250, ("box", (0.13, 0.2, 0.2), "#3C7A32"), None, True),
]


def rgba(hex_color):
    h = hex_color.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255, 3) for i in (0, 2, 4)] + [1]


def good(k, label, item_name, price, look, spray, loose, pos):
    """A row of three units on a shelf board; clicking any of them puts one in the basket."""
    mesh, size, colour = look
    key = "shop-good-%d" % k
    units = []
    step = 0.2 if mesh == "capsule" else size[0] + 0.06
    for u in range(3):
        ux = (u - 1) * step
        units.append(part("Unit %d" % u, mesh, (ux, size[1] / 2, 0), size, mat(colour, 0.5),
                          rotation=(0, 0, 90) if mesh == "capsule" else None))
        if spray:
            units.append(part("Cap %d" % u, "cylinder", (ux, size[1] + 0.03, 0), (0.066, 0.02, 0.066),
                              mat(spray), id="%s-cap%d" % (key, u)))
    item = {"type": "ShopItem", "price": price, "itemName": item_name, "shopName": "Village shop",
            "sfx": "switch.wav", "withoutBag": loose}
    if spray:
        item["sprayColor"] = rgba(spray)
        item["cap"] = key + "-cap0"
    tag = board("Price tag", key + "-tag", (0, -0.05, -0.2), (0.2, 0.08), (100, 40), [
        text("Price", rect((0.5, 0.5), size=(100, 40)), "%d P" % price, 20, "#202020", style=1)], color="#FFF8C0")
    box = {"type": "BoxCollider", "center": [0, size[1] / 2 + 0.02, 0],
           "size": [3 * step + 0.1, size[1] + 0.08, max(size[2], 0.12) + 0.05]}
    return obj("Shelf " + label.lower(), pos, components=[item, box], children=units + [tag], id=key)


def shelf(name, pos, yaw, rows, length=3.0):
    """A wooden shelf unit with three boards; `rows` lists goods per board (bottom first)."""
    boards = [0.45, 1.0, 1.55]
    parts = [part("Side L", "box", (-length / 2, 0.9, 0), (0.04, 1.8, 0.45), mat("#7A5A3A"), collider=True),
             part("Side R", "box", (length / 2, 0.9, 0), (0.04, 1.8, 0.45), mat("#7A5A3A"), collider=True),
             part("Back", "box", (0, 0.9, 0.21), (length, 1.8, 0.02), mat("#8A6A48"), collider=True)]
    for y in boards:
        parts.append(part("Board %.2f" % y, "box", (0, y, 0), (length, 0.03, 0.45), mat("#9A7A54"), collider=True))
    return obj(name, pos, rotation=(0, yaw, 0), children=parts + rows(boards, length))


# ---- the shop ------------------------------------------------------------------------------

def goods_rows(start, entries):
    """Shelf contents: three kinds per board, bottom board first."""
    def build(boards, length):
        out = []
        for i, g in enumerate(entries):
            b, slot = divmod(i, 3)
            x = -length / 2 + length * (slot + 0.5) / 3
            out.append(good(start + i, *g, (x, boards[b] + 0.015, -0.02)))
        return out
    return build


def waypoint(name, key, pos, yaw):
    return obj(name, (pos[0], 0, pos[1]), rotation=(0, yaw, 0), id=key)


def seller_route():
    """Waypoints in the shop's frame: till, inside the door, outside, the cottage (and back)."""
    till, inside, outside, gate, home = (4.6, 3.6), (DOOR_X, -4.6), (DOOR_X, -7.6), (-18.0, -11.0), COTTAGE
    pts = [waypoint("Seller at till", "seller-till", till, 180),
           waypoint("Seller inside door", "seller-in", inside, 180),
           waypoint("Seller outside door", "seller-out", outside, 200),
           waypoint("Seller gate", "seller-gate", gate, 180),
           waypoint("Seller home", "seller-home", home, 180),
           # the way to work faces the other way at each point
           waypoint("Seller leaving home", "seller-home-out", home, 0),
           waypoint("Seller gate in", "seller-gate-in", gate, 20),
           waypoint("Seller outside door in", "seller-out-in", outside, 0),
           waypoint("Seller inside door in", "seller-in-in", inside, 60),
           waypoint("Seller to till", "seller-till-in", till, 180)]
    home_path = ["seller-till", "seller-in", "seller-out", "seller-gate", "seller-home"]
    shop_path = ["seller-home-out", "seller-gate-in", "seller-out-in", "seller-in-in", "seller-till-in"]
    return pts, home_path, shop_path


def village_shop(ground):
    x, z, yaw = SITE
    shelves = [
        shelf("Food shelf", (-3.5, 0, 5.5), 0, goods_rows(0, GOODS[0:6])),
        shelf("Paint shelf", (1.0, 0, 5.5), 0, goods_rows(6, GOODS[6:11])),
        shelf("Fuel can shelf", (-7.4, 0, 1.0), -90, goods_rows(11, GOODS[11:14])),
    ]
    counter = obj("Till counter", (4.6, 0, 2.4), children=[
        part("Counter", "box", (0, 0.5, 0), (3.0, 1.0, 0.7), mat("#6E4A2A"), collider=True),
        part("Top", "box", (0, 1.01, 0), (3.1, 0.03, 0.78), mat("#D8D0C0", 0.5), collider=True),
    ])
    till = obj("Till", (4.0, 1.03, 2.2), components=[
        {"type": "Shop", "shopName": "Village shop", "bagName": BAG, "bagPosition": "shop-handover",
         "effects": "shop-till-audio", "sfx": "money.wav", "paymentTxt": "shop-bill", "time": "sun",
         "isOpen": True, "openTime": hour(OPEN_HOUR), "closeTime": hour(CLOSE_HOUR),
         "shopLighting": "shop-lights", "shopDoor": "shop-door", "shopSeller": "shop-seller",
         "homePath": [], "openDoorPointHome": "seller-in", "closeDoorPointHome": "seller-gate",
         "shopPath": [], "openDoorPointShop": "seller-out-in", "closeDoorPointShop": "seller-till-in"},
        {"type": "BoxCollider", "center": [0, 0.11, 0], "size": [0.42, 0.24, 0.36]}], id="shop-till", children=[
        part("Body", "box", (0, 0.06, 0), (0.4, 0.12, 0.34), mat("#2A2A2E", 0.6)),
        part("Keys", "box", (0, 0.125, -0.06), (0.3, 0.01, 0.14), mat("#C8C8C8")),
        part("Display", "box", (0, 0.2, 0.1), (0.26, 0.12, 0.03), mat("#1A1A1A"), rotation=(-15, 0, 0)),
        audio("Till audio", "shop-till-audio"),
    ])
    pts, home_path, shop_path = seller_route()
    till["components"][0]["homePath"] = home_path
    till["components"][0]["shopPath"] = shop_path
    bill = board("Bill board", "shop-bill-board", (4.0, 2.45, 2.2), (0.9, 0.35), (240, 90), [
        text("Bill", rect((0.5, 0.5), size=(240, 90)), "0 P", 56, "#30FF60", style=1, id="shop-bill")],
        color="#101810")
    handover = obj("Hand-over counter", (6.6, 0, 1.2), children=[
        part("Table", "box", (0, 0.45, 0), (1.0, 0.9, 0.8), mat("#6E4A2A"), collider=True),
        obj("Hand-over point", (0, 1.1, 0), id="shop-handover"),
    ])
    lamps = []
    for k, (lx, lz) in enumerate([(-4, 2), (2, 2), (-4, -3), (2, -3)]):
        lamps.append(obj("Ceiling lamp %d" % k, (lx, 4.2, lz), children=[
            part("Tube", "box", (0, 0, 0), (1.2, 0.06, 0.16), mat("#FFFFFF", emissionColor="#E8E8D8")),
            obj("Light", (0, -0.1, 0), components=[
                {"type": "Light", "lightType": 2, "range": 9, "intensity": 1.3, "colorTemperature": 4500}])]))
    lights = obj("Shop lights", id="shop-lights", children=lamps)
    door = obj("Entrance door", (DOOR_X - DOOR_W / 2, 0, -6.0), id="shop-door", components=[
        {"type": "SimpleDoor", "openAngle": -100, "openSpeed": 1.5, "onY": True, "onZ": False,
         "effects": "shop-door-audio", "openSfx": "switch.wav", "closeSfx": "switch.wav", "lockSfx": "cap.wav"},
        {"type": "BoxCollider", "center": [DOOR_W / 2, 1.05, 0], "size": [DOOR_W, 2.1, 0.06]}], children=[
        part("Panel", "box", (DOOR_W / 2, 1.05, 0), (DOOR_W - 0.04, 2.08, 0.05), mat("#5C3A22")),
        part("Glass", "box", (DOOR_W / 2, 1.4, -0.03), (DOOR_W - 0.5, 0.9, 0.01), mat("#9CC0D0", 0.9)),
        part("Handle", "box", (DOOR_W - 0.15, 1.0, -0.05), (0.12, 0.03, 0.03), mat("#C0C0C0", metallic=0.8)),
        audio("Door audio", "shop-door-audio", (DOOR_W / 2, 1.0, 0)),
    ])
    hours = "%s - %s" % (clock_label(OPEN_HOUR), clock_label(CLOSE_HOUR))
    sign = board("Opening hours", "shop-hours", (DOOR_X + 2.2, 1.6, -6.25), (0.6, 0.5), (240, 200), [
        text("Title", rect((0.5, 1), pivot=(0.5, 1), size=(240, 50), pos=(0, -6)), "Магазин / Shop", 24, "#202020",
             style=1),
        text("Ru", rect((0.5, 0.5), size=(240, 50), pos=(0, 14)), "Часы работы\n" + hours, 20, "#202020"),
        text("En", rect((0.5, 0), pivot=(0.5, 0), size=(240, 60), pos=(0, 8)), "Opening hours\n" + hours, 20,
             "#202020"),
    ])
    cx, cz = COTTAGE
    cottage = obj("Seller's cottage", (cx, 0, cz - 2.6), children=[
        part("Walls", "box", (0, 1.3, 0), (4, 2.6, 4), mat("#D8C8A0"), collider=True),
        part("Roof", "box", (0, 2.8, 0), (4.6, 0.4, 4.6), mat("#7A2A20")),
        part("Door", "box", (0, 1.0, 2.02), (0.9, 2.0, 0.04), mat("#5C3A22")),
    ])
    seller = people.person("Shop seller", "average", {"shirt": "#2E6AA8", "trousers": "#2A2A30", "skin": "#E6B898",
                                               "hair": "#4A2A14"}, key="shop-seller")
    y = ground(x, z)
    return obj("Village shop", (x, y, z), rotation=(0, yaw, 0), children=shelves + [
        counter, till, bill, handover, lights, door, sign, cottage, seller] + pts)


def world_objects(ground):
    return [village_shop(ground)]
