"""The village shop: shelves of goods (one ShopItem per kind, with its price tag), the till with the
bill above it, the hand-over counter, the ceiling lights, the entrance door, the opening-hours sign
in both languages, the name above the door and the seller, who walks between the till and a cottage behind the
shop. Everything hangs from the shop's site, in the frame of its front wall (door side -z)."""
import importlib.util
import math
import os

import buildkit
from scenekit import material, mesh_part, obj, rect, renderer, text

# The seller is one of the village's people, built like them.
_spec = importlib.util.spec_from_file_location("people", os.path.join(os.path.dirname(__file__), "people.py"))
people = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(people)

DAY = 1440.0                      # clock seconds per day (the clock's cycleDuration)
SITE = (26.0, 118.0, 90.0)        # x, z, yaw of the shop's centre; 16 m wide (x), 12 m deep (z), door to the road
DOOR_X, DOOR_W = -3.0, 1.6        # the entrance in the front wall (z = -6)
OPEN_HOUR, CLOSE_HOUR = 7.5, 20.0
COTTAGE = (-10.5, 15.0)           # the seller's doorstep, in the shop's frame (behind it, away from the road)
BAG = "Shopping bag"
STATION_SITE = (30.0, -150.0, 90.0)    # the fuel station's shop: 10 m wide, 8 m deep, door towards the pumps
STATION_DOOR = (-2.0, 1.4)
STATION_HOURS = (6.0, 22.0)
STATION_COTTAGE = (-7.5, 8.0)


mat = material
part = mesh_part


def hour(h):
    return round(DAY * h / 24, 2)


def clock_label(h):
    return "%02d:%02d" % (int(h), round((h - int(h)) * 60))


def audio(name, key, pos=(0, 0, 0)):
    return obj(name, pos, id=key, components=[{"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1}])


def board(name, key, pos, size, px, children, yaw=0.0, color="#F4F0E0"):
    """A flat board with a world-space canvas of `px` pixels drawn on its face (toward -z)."""
    return obj(name, pos, rotation=(0, yaw, 0), children=[
        part("Face", "quad", (0, 0, 0), (size[0], size[1], 1), {"shader": "Unlit", "color": "#FFFFFF"},
             id=key + "-face"),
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
    ("Compote", "Jar of compote", 50, ("cylinder", (0.1, 0.08, 0.1), "#B4405A"), None, False),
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


def seller_route(k, till, door_x, d, gate, home):
    """Waypoints in the shop's frame: the till, the end of the counter, inside and outside the
    door, the gate and the home's doorstep; the way to work faces the other way at each point."""
    tx, tz = till
    corner = (tx - 2.6, tz)
    front = (tx - 2.6, tz - 1.9)
    inside, outside = (door_x, -d / 2 + 1.4), (door_x, -d / 2 - 1.6)
    home_way = [("till", till, 180), ("corner", corner, 270), ("front", front, 230), ("in", inside, 180),
                ("out", outside, 200), ("gate", gate, 180), ("home", home, 180)]
    work_way = [("home-out", home, 0), ("gate-in", gate, 20), ("out-in", outside, 0), ("in-in", inside, 40),
                ("front-in", front, 0), ("corner-in", corner, 90), ("till-in", till, 180)]
    pts = [waypoint("Seller %s" % n, "%s-seller-%s" % (k, n), p, yaw) for n, p, yaw in home_way + work_way]
    return pts, ["%s-seller-%s" % (k, n) for n, _, _ in home_way], ["%s-seller-%s" % (k, n) for n, _, _ in work_way]


def shop(ground, k, name, shop_name, site, size, door_x, door_w, hours, shelves, cottage, gate, shirt, title,
         sign_colour):
    """A shop in the frame of its building (w wide, d deep, front wall at -d/2): shelves along the
    back wall, the counter in the back right corner with the till, the bill above it and the
    hand-over mat at its left end, ceiling lights, the door, the hours sign and the seller."""
    x, z, yaw = site
    w, d, h = size
    cx, cz = w / 2 - 2.2, d / 2 - 2.0          # the counter, where the building kit puts its own
    till_at = (cx + 0.6, cz + 0.8)             # the seller's place behind it
    counter = obj("Till counter", (cx, 0, cz), children=[
        part("Counter", "box", (0, 0.5, 0), (3.0, 1.0, 0.7), mat("#6E4A2A"), collider=True),
        part("Top", "box", (0, 1.01, 0), (3.1, 0.03, 0.78), mat("#D8D0C0", 0.5), collider=True),
        part("Hand-over mat", "box", (-1.1, 1.03, -0.05), (0.8, 0.01, 0.6), mat("#2A5A3A", 0.1)),
        obj("Hand-over point", (-1.1, 1.3, -0.05), id=k + "-handover"),
    ])
    pts, home_path, shop_path = seller_route(k, till_at, door_x, d, gate, cottage)
    open_h, close_h = hours
    till = obj("Till", (cx + 0.6, 1.03, cz - 0.1), components=[
        {"type": "Shop", "shopName": shop_name, "bagName": BAG, "bagPosition": k + "-handover",
         "effects": k + "-till-audio", "sfx": "money.wav", "paymentTxt": k + "-bill", "time": "sun",
         "isOpen": True, "openTime": hour(open_h), "closeTime": hour(close_h),
         "shopLighting": k + "-lights", "shopDoor": k + "-door", "shopSeller": k + "-seller",
         "homePath": home_path, "openDoorPointHome": home_path[3], "closeDoorPointHome": home_path[5],
         "shopPath": shop_path, "openDoorPointShop": shop_path[2], "closeDoorPointShop": shop_path[4]},
        {"type": "BoxCollider", "center": [0, 0.11, 0], "size": [0.42, 0.24, 0.36]}], id=k + "-till", children=[
        part("Body", "box", (0, 0.06, 0), (0.4, 0.12, 0.34), mat("#2A2A2E", 0.6)),
        part("Keys", "box", (0, 0.125, -0.06), (0.3, 0.01, 0.14), mat("#C8C8C8")),
        part("Display", "box", (0, 0.2, 0.1), (0.26, 0.12, 0.03), mat("#1A1A1A"), rotation=(-15, 0, 0)),
        audio("Till audio", k + "-till-audio"),
    ])
    bill = board("Bill board", k + "-bill-board", (cx + 0.6, 2.45, cz - 0.1), (0.9, 0.35), (240, 90), [
        text("Bill", rect((0.5, 0.5), size=(240, 90)), "0 P", 56, "#30FF60", style=1, id=k + "-bill")],
        color="#101810")
    lamps = []
    for j, (lx, lz) in enumerate([(-w / 4, d / 6), (w / 4, d / 6), (-w / 4, -d / 4), (w / 4, -d / 4)]):
        lamps.append(obj("Ceiling lamp %d" % j, (lx, h - 0.3, lz), children=[
            part("Tube", "box", (0, 0, 0), (1.2, 0.06, 0.16), mat("#FFFFFF", emissionColor="#E8E8D8")),
            obj("Light", (0, -0.1, 0), components=[
                {"type": "Light", "lightType": 2, "range": 9, "intensity": 1.3, "colorTemperature": 4500}])]))
    lights = obj("Shop lights", id=k + "-lights", children=lamps)
    door = obj("Entrance door", (door_x - door_w / 2, 0, -d / 2 + 0.1), id=k + "-door", components=[
        {"type": "SimpleDoor", "openAngle": -100, "openSpeed": 1.5, "onY": True, "onZ": False,
         "effects": k + "-door-audio", "openSfx": "switch.wav", "closeSfx": "switch.wav", "lockSfx": "cap.wav"},
        {"type": "BoxCollider", "center": [door_w / 2, 1.05, 0], "size": [door_w, 2.1, 0.06]}], children=[
        part("Panel", "box", (door_w / 2, 1.05, 0), (door_w - 0.04, 2.08, 0.05), mat("#5C3A22")),
        part("Glass", "box", (door_w / 2, 1.4, -0.03), (door_w - 0.5, 0.9, 0.01), mat("#9CC0D0", 0.9)),
        part("Handle", "box", (door_w - 0.15, 1.0, -0.05), (0.12, 0.03, 0.03), mat("#C0C0C0", metallic=0.8)),
        audio("Door audio", k + "-door-audio", (door_w / 2, 1.0, 0)),
    ])
    # The name across the front above the door and the window, Russian over English.
    ru, en = title.split(" / ")
    sign_h = min(1.0, h - 2.9)
    sign = board("Shop sign", k + "-sign", (0, 2.75 + sign_h / 2, -d / 2 - 0.06), (min(w - 2, 7.0), sign_h),
                 (700, int(700 * sign_h / min(w - 2, 7.0))), [
        text("Russian", rect((0, 0.4), (1, 1), (0.5, 0.5), (0, 0)), ru.upper(), 56, "#FFFFFF", style=1),
        text("English", rect((0, 0), (1, 0.42), (0.5, 0.5), (0, 0)), en.upper(), 36, "#FFFFFF", style=1)],
        color=sign_colour)
    span = "%s - %s" % (clock_label(open_h), clock_label(close_h))
    hours_sign = board("Opening hours", k + "-hours", (door_x + door_w / 2 + 0.7, 1.6, -d / 2 - 0.06), (0.6, 0.5),
                 (240, 200), [
        text("Title", rect((0.5, 1), pivot=(0.5, 1), size=(240, 50), pos=(0, -6)), title, 22, "#202020", style=1),
        text("Ru", rect((0.5, 0.5), size=(240, 50), pos=(0, 14)), "Часы работы\n" + span, 20, "#202020"),
        text("En", rect((0.5, 0), pivot=(0.5, 0), size=(240, 60), pos=(0, 8)), "Opening hours\n" + span, 20,
             "#202020"),
    ])
    hx, hz = cottage
    # Behind the shop with its door towards it; the doorstep is the seller's home point.
    cw, cd = 5.0, 4.4
    home = buildkit.house("Seller's cottage", (hx + 0.9, hz + cd / 2 + 1.2), 0, cw, cd, 2.6, "WallRose", "RoofRed",
                          windows={"front": [1.4], "back": [0], "left": [0], "right": [0]}, doors=((-0.9, 0.9),))
    seller = people.person(name + " seller", "average", {"shirt": shirt, "trousers": "#2A2A30", "skin": "#E6B898",
                                                        "hair": "#4A2A14"}, key=k + "-seller")
    return obj(name, (x, ground(x, z), z), rotation=(0, yaw, 0), children=shelves + [
        counter, till, bill, lights, door, hours_sign, sign, home, seller] + pts)


STATION_GOODS = [
    ("Station water", "Water bottle", 25, ("cylinder", (0.07, 0.13, 0.07), "#9CC8E8"), None, False),
    ("Station beer", "Beer", 55, ("cylinder", (0.07, 0.12, 0.07), "#6B4A16"), None, False),
    ("Station sausage", "Sausage", 70, ("capsule", (0.06, 0.12, 0.06), "#8E3B2A"), None, False),
    ("Station petrol can", "Red canister", 450, ("box", (0.18, 0.28, 0.28), "#B52A22"), None, True),
    ("Station diesel can", "Yellow canister", 450, ("box", (0.18, 0.28, 0.28), "#D8B222"), None, True),
    ("Station mix can", "Green canister", 300, ("box", (0.13, 0.2, 0.2), "#3C7A32"), None, True),
]


def shop_path(ground):
    """Paving from the village shop's door step to the kerb of the main road (x 3.8)."""
    x, z, yaw = SITE
    a = math.radians(yaw)
    u, v = DOOR_X, -12.0 / 2 - 0.6            # the step, in the shop's frame
    step = (x + u * math.cos(a) + v * math.sin(a), z - u * math.sin(a) + v * math.cos(a))
    return buildkit.sloped_slab("Path to the shop", step, (3.8, step[1]), 2.0, "Paving", ground)


def world_objects(ground):
    village = shop(ground, "shop", "Village shop", "Village shop", SITE, (16.0, 12.0, 4.5), DOOR_X, DOOR_W,
                   (OPEN_HOUR, CLOSE_HOUR), [
                       shelf("Food shelf", (-3.5, 0, 5.5), 0, goods_rows(0, GOODS[0:6])),
                       shelf("Paint shelf", (0.5, 0, 5.5), 0, goods_rows(6, GOODS[6:11])),
                       shelf("Fuel can shelf", (-6.6, 0, 5.5), 0, goods_rows(11, GOODS[11:14]), length=2.6),
                   ], COTTAGE, (-10.5, -8.0), "#2E6AA8", "Магазин / Shop", "#2E6AA8")
    station = shop(ground, "station", "Fuel station shop", "Fuel station", STATION_SITE, (10.0, 8.0, 3.5),
                   STATION_DOOR[0], STATION_DOOR[1], STATION_HOURS, [
                       shelf("Station shelf", (-2.0, 0, 3.5), 0, goods_rows(20, STATION_GOODS)),
                   ], STATION_COTTAGE, (-7.5, -6.0), "#C83A20", "АЗС / Fuel", "#C62828")
    return [village, station, shop_path(ground)]
