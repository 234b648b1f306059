"""Street furniture: lamps along the village street, kerbs, the road's edge lines, the fence of the
player's yard and signposts with the place names in both languages.

Each street lamp is a NightLight (see lamps.py): its light and glass glow from dusk to dawn of the
day clock.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenekit import obj, renderer, text, rect, ui, stretch  # noqa: E402
from buildkit import part  # noqa: E402
import lamps  # noqa: E402

VILLAGE = (30.0, 240.0)       # the main road's stretch through the village (z)
ROAD_HALF = 3.5               # half the road's width
YARD = (46.0, 78.0, 174.0, 206.0)   # the player's yard fence: x0, x1, z0, z1
YARD_GATE = (189.0, 199.0)    # the gap in its west side (z), where the house lane comes in

# (name, position, yaw, Russian, English)
SIGNS = [
    ("Village sign south", (5.2, 24.0), 0, "Заречье", "Zarechye"),
    ("Village sign north", (-5.2, 246.0), 180, "Заречье", "Zarechye"),
    ("Hamlet sign", (318.0, 522.0), -70, "Липовка", "Lipovka"),
    ("Lake sign", (-14.0, 226.0), -90, "Озеро  ←", "Lake  ←"),
]


def street_lamp(i, x, z, ground, side):
    y = ground(x, z)
    arm = -side * 0.9
    key = "street lamp %d" % i
    glass = part("Glass", (arm, 4.97, 0), (0.4, 0.05, 0.22), "LampGlass", collider=False, shadows=False)
    glass["id"] = key + " glass"
    return obj("Street lamp %d" % i, (x, y, z), children=[
        part("Pole", (0, 2.6, 0), (0.14, 5.2, 0.14), "Metal"),
        part("Arm", (arm / 2, 5.15, 0), (abs(arm) + 0.1, 0.08, 0.08), "Metal", collider=False),
        part("Head", (arm, 5.05, 0), (0.5, 0.12, 0.28), "Metal", collider=False),
        glass,
        obj("Lamp light", (arm, 4.85, 0), id=key + " light", components=[
            {"type": "Light", "lightType": 2, "range": 14, "intensity": 1.2, "colorTemperature": 3000,
             "enabled": False}]),
    ], components=[{"type": "NightLight", "clock": "sun", "lights": [key + " light"], "glows": [key + " glass"],
                    "onHour": lamps.ON_HOUR, "offHour": lamps.OFF_HOUR}])


def street_lamps(ground):
    lamps = []
    z = VILLAGE[0] + 10
    i = 0
    while z < VILLAGE[1]:
        side = 1 if i % 2 == 0 else -1
        lamps.append(street_lamp(i, side * (ROAD_HALF + 1.3), z, ground, side))
        z += 32
        i += 1
    return obj("Street lamps", children=lamps, id="streetLamps")


def along_main_road(name, x, z0, z1, step, width, height, lift, material, ground, collider=False, gap=None):
    """Boxes following the ground along the main road at a fixed x, one per `step` metres."""
    out = []
    z = z0
    while z < z1:
        za, zb = z, min(z + step, z1)
        z = zb
        if gap and za < gap[1] and zb > gap[0]:
            continue
        ya, yb = ground(x, za), ground(x, zb)
        pitch = -math.degrees(math.atan2(yb - ya, zb - za))
        out.append(obj("%s %d" % (name, len(out)), (x, (ya + yb) / 2 + lift, (za + zb) / 2),
                       rotation=(pitch, 0, 0), scale=(width, height, zb - za + 0.02),
                       components=[renderer("box", material, shadows=False)] +
                       ([{"type": "BoxCollider"}] if collider else [])))
    return out


def road_edges(ground):
    lines, kerbs = [], []
    for side in (-1, 1):
        # Continuous edge lines the whole length, kerbs where the road runs through the village
        # (broken where the lanes to the houses and the lake join it).
        lines += along_main_road("Edge line %+d" % side, side * (ROAD_HALF - 0.25), -680, 680, 12, 0.12, 0.02, 0.08,
                                 "RoadLine", ground)
        gap = (185.0, 200.0) if side > 0 else (214.0, 234.0)
        kerbs += along_main_road("Kerb %+d" % side, side * (ROAD_HALF + 0.15), VILLAGE[0], VILLAGE[1], 6, 0.3, 0.16,
                                 0.1, "Concrete", ground, collider=True, gap=gap)
    return [obj("Road edge lines", children=lines), obj("Kerbs", children=kerbs)]


def fence_run(name, a, b, ground):
    """Posts every two metres and two rails between them, from a to b (x, z)."""
    (ax, az), (bx, bz) = a, b
    length = math.hypot(bx - ax, bz - az)
    n = max(1, int(round(length / 2)))
    yaw = math.degrees(math.atan2(bx - ax, bz - az))
    out = []
    for i in range(n + 1):
        t = i / n
        x, z = ax + (bx - ax) * t, az + (bz - az) * t
        out.append(part("%s post %d" % (name, i), (x, ground(x, z) + 0.55, z), (0.1, 1.1, 0.1), "Planks"))
    mx, mz = (ax + bx) / 2, (az + bz) / 2
    y = (ground(ax, az) + ground(bx, bz)) / 2
    for k, h in enumerate((0.4, 0.85)):
        out.append(obj("%s rail %d" % (name, k), (mx, y + h, mz), rotation=(0, yaw, 0), scale=(0.05, 0.1, length),
                       components=[renderer("box", "Planks"), {"type": "BoxCollider"}]))
    return out


def yard_fence(ground):
    x0, x1, z0, z1 = YARD
    g0, g1 = YARD_GATE
    parts = fence_run("South", (x0, z0), (x1, z0), ground) + fence_run("East", (x1, z0), (x1, z1), ground)
    parts += fence_run("North", (x1, z1), (x0, z1), ground)
    parts += fence_run("West A", (x0, z1), (x0, g1), ground) + fence_run("West B", (x0, g0), (x0, z0), ground)
    return obj("Yard fence", children=parts)


def signpost(name, pos, yaw, russian, english, ground):
    x, z = pos
    board = name + " board"
    return obj(name, (x, ground(x, z), z), rotation=(0, yaw, 0), children=[
        part("Post L", (-0.75, 1.1, 0.05), (0.08, 2.2, 0.08), "Metal"),
        part("Post R", (0.75, 1.1, 0.05), (0.08, 2.2, 0.08), "Metal"),
        part("Back", (0, 1.85, 0.03), (1.9, 0.75, 0.03), "Metal", collider=False),
        obj("Board", (0, 1.85, 0), scale=(1.8, 0.68, 1), id=board, components=[
            renderer("quad", {"shader": "Unlit", "color": "#FFFFFF"}, shadows=False)]),
        obj("Board canvas", components=[
            {"type": "Canvas", "renderMode": 1, "targetRenderer": board, "backgroundColor": "#1F5FA8"},
            {"type": "RectTransform", "sizeDelta": [360, 136]}], children=[
            ui("Border", stretch(5), [{"type": "Image", "color": "#F4F4F4"}], [
                ui("Field", stretch(5), [{"type": "Image", "color": "#1F5FA8"}])]),
            text("Russian", rect((0, 0.5), (1, 1), (0.5, 0.5), (0, 0)), russian, 40, "#FFFFFF", style=1),
            text("English", rect((0, 0), (1, 0.5), (0.5, 0.5), (0, 0)), english, 30, "#FFFFFF"),
        ]),
    ])


def world_objects(ground):
    objs = [street_lamps(ground), yard_fence(ground)] + road_edges(ground)
    objs.append(obj("Signposts", children=[signpost(n, p, yaw, ru, en, ground) for n, p, yaw, ru, en in SIGNS]))
    return objs
