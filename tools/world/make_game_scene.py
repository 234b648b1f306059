#!/usr/bin/env python3
"""Builds the world of the scene "Game": terrain, roads, railway, lake, the lookout tower, the bus stop and
props, written to assets/scenes/Game.json (plus the terrain's splat map).

The world is authored here, as code, because most of it is repetitive geometry (road segments,
sleepers, trees) laid over a height field; hand-made parts (the player, the user interface,
items) are prefabs that this script places. Run from the repository root after editing:
    tools/world/make_game_scene.py
"""
import functools
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
from pngfile import write_png  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import buildkit  # noqa: E402
import trees as tree_meshes  # noqa: E402

# ---- the map ---------------------------------------------------------------------------------
HALF = 750.0            # the terrain spans -750..750 on X and Z
RES = 257               # height samples per side (5.9 m apart)
TOP = 80.0              # the highest terrain point in metres
BASE = 12.0             # ground level of the village plain
WATER = 7.0             # lake surface
LAKE = (-350.0, 260.0, 125.0)   # centre x, z and radius

# Roads as polylines of (x, z); the traffic loop is main + north + east + south.
ROADS = {
    "Main road": [(0, -690), (0, 690)],
    "North road": [(0, 600), (150, 640), (300, 600)],
    "East road": [(300, 600), (300, -600)],
    "South road": [(300, -600), (150, -640), (0, -600)],
    "Warehouse lane": [(0, -300), (60, -300), (120, -310)],
    "Lake lane": [(0, 220), (-120, 230), (-220, 250)],
    "Junkyard track": [(0, -430), (-200, -440), (-380, -450)],
    "Hamlet lane": [(300, 520), (360, 540)],
    "House lane": [(0, 190), (50, 195)],
}
ROAD_WIDTH = 7.0
RAIL_Z = -50.0          # the railway runs along X and crosses the main road here

# Flat building sites: centre x, z, half size and, optionally, the width of the band in which the
# ground returns to its own shape (16 m unless given; a site beside the road must not tilt it) and
# "road" for a site level with the nearest road rather than with its own ground.
SITES = [
    (26, 118, 22, 16, "road"), (-70, 182, 14), (62, 196, 14), (22, -150, 24), (125, -318, 30),
    (-395, -455, 45), (-215, 258, 14), (355, 548, 25), (-12, 100, 4, 4), (560, -560, 40), (-40, 40, 12),
]
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "content"))
import village  # noqa: E402  (the neighbours' houses along the main road stand on flat ground too)
SITES += village.sites()


def lerp(a, b, t):
    return a + (b - a) * t


class Noise:
    def __init__(self, seed):
        rnd = random.Random(seed)
        self.g = [[rnd.uniform(-1, 1) for _ in range(64)] for _ in range(64)]

    def at(self, x, z, cell):
        gx, gz = x / cell, z / cell
        x0, z0 = math.floor(gx), math.floor(gz)
        tx, tz = gx - x0, gz - z0
        tx, tz = tx * tx * (3 - 2 * tx), tz * tz * (3 - 2 * tz)
        g = lambda i, j: self.g[j % 64][i % 64]
        a = lerp(g(x0, z0), g(x0 + 1, z0), tx)
        b = lerp(g(x0, z0 + 1), g(x0 + 1, z0 + 1), tx)
        return lerp(a, b, tz)


NOISE = Noise(7)


def raw_height(x, z):
    """Rolling hills, higher towards the edges of the map; the village plain stays low."""
    d = math.hypot(x, z * 0.8) / HALF
    hills = 18 * NOISE.at(x, z, 220) + 7 * NOISE.at(x + 500, z, 90) + 2 * NOISE.at(x, z + 300, 35)
    h = BASE + max(0.0, d - 0.25) * 40 + hills * min(1.0, 0.25 + d)
    # the lake basin
    ld = math.hypot(x - LAKE[0], z - LAKE[1]) / LAKE[2]
    if ld < 1.6:
        t = max(0.0, min(1.0, (ld - 0.7) / 0.9))
        h = lerp(WATER - 5 + 3 * ld * ld, h, t * t * (3 - 2 * t))
    return h


def seg_distance(px, pz, a, b):
    ax, az = a
    bx, bz = b
    dx, dz = bx - ax, bz - az
    L = dx * dx + dz * dz
    t = 0 if L == 0 else max(0.0, min(1.0, ((px - ax) * dx + (pz - az) * dz) / L))
    cx, cz = ax + dx * t, az + dz * t
    return math.hypot(px - cx, pz - cz), (cx, cz)


def road_distance(x, z):
    return min(seg_distance(x, z, a, b)[0] for pts in ROADS.values() for a, b in zip(pts, pts[1:]))


def corridor(x, z):
    """Distance to the nearest road or railway and the smoothed ground height there."""
    best = (1e9, None)
    for pts in ROADS.values():
        for a, b in zip(pts, pts[1:]):
            d, c = seg_distance(x, z, a, b)
            if d < best[0]:
                best = (d, c)
    d, c = seg_distance(x, z, (-HALF, RAIL_Z), (HALF, RAIL_Z))
    if d < best[0]:
        best = (d, c)
    return best


def smooth_height(x, z):
    # Roads follow a strongly smoothed version of the ground so that slopes stay drivable.
    s = 0
    for dx, dz in ((-30, 0), (30, 0), (0, -30), (0, 30), (0, 0)):
        s += raw_height(x + dx, z + dz)
    return s / 5


@functools.lru_cache(maxsize=None)
def site_level(i):
    sx, sz, _, *rest = SITES[i]
    if rest[1:] == ["road"]:
        return smooth_height(*corridor(sx, sz)[1])
    return smooth_height(sx, sz)


def height(x, z):
    h = raw_height(x, z)
    d, c = corridor(x, z)
    if c is not None and d < ROAD_WIDTH * 0.5 + 14:
        target = smooth_height(*c)
        t = max(0.0, min(1.0, (d - ROAD_WIDTH * 0.5 - 2) / 12))
        h = lerp(target, h, t * t * (3 - 2 * t))
    for i, (sx, sz, r, *blend) in enumerate(SITES):
        band = blend[0] if blend else 16.0
        d = max(abs(x - sx), abs(z - sz))
        if d < r + band:
            t = max(0.0, min(1.0, (d - r) / band))
            h = lerp(site_level(i), h, t * t * (3 - 2 * t))
    return max(0.5, min(TOP - 1, h))


# ---- scene objects ---------------------------------------------------------------------------

from scenekit import *


def ground(x, z):
    return height(x, z)


def road_segments(name, pts):
    parts = []
    n = 0
    for a, b in zip(pts, pts[1:]):
        L = math.hypot(b[0] - a[0], b[1] - a[1])
        steps = max(1, int(L / 12))
        yaw = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
        for i in range(steps):
            t0, t1 = i / steps, (i + 1) / steps
            x0, z0 = lerp(a[0], b[0], t0), lerp(a[1], b[1], t0)
            x1, z1 = lerp(a[0], b[0], t1), lerp(a[1], b[1], t1)
            y0, y1 = ground(x0, z0), ground(x1, z1)
            seg = math.hypot(x1 - x0, z1 - z0)
            pitch = -math.degrees(math.atan2(y1 - y0, seg))
            cx, cz, cy = (x0 + x1) / 2, (z0 + z1) / 2, (y0 + y1) / 2
            parts.append(obj("Segment %d" % n, (cx, cy + 0.04, cz), rotation=(pitch, yaw, 0),
                             scale=(ROAD_WIDTH, 0.06, seg + 0.6),
                             components=[renderer("box", "Asphalt", shadows=False)]))
            if n % 2 == 0:
                parts.append(obj("Line %d" % n, (cx, cy + 0.08, cz), rotation=(pitch, yaw, 0),
                                 scale=(0.15, 0.02, seg * 0.5),
                                 components=[renderer("box", "RoadLine", shadows=False)]))
            n += 1
    return obj(name, children=parts, tag="Road")


def railway():
    parts = []
    for i, x in enumerate(range(int(-HALF) + 10, int(HALF) - 10, 2)):
        y = ground(x, RAIL_Z)
        parts.append(obj("Sleeper %d" % i, (x, y + 0.1, RAIL_Z), scale=(0.3, 0.15, 2.6),
                         components=[renderer("box", "Sleeper", shadows=False)]))
    for side in (-0.72, 0.72):
        for i, x in enumerate(range(int(-HALF) + 10, int(HALF) - 10, 20)):
            y0, y1 = ground(x, RAIL_Z), ground(x + 20, RAIL_Z)
            pitch = -math.degrees(math.atan2(y1 - y0, 20))
            parts.append(obj("Rail %+.1f %d" % (side, i), (x + 10, (y0 + y1) / 2 + 0.25, RAIL_Z + side),
                             rotation=(pitch, 90, 0), scale=(0.08, 0.14, 20.05),
                             components=[renderer("box", "Rail", shadows=False)]))
    return obj("Railway", children=parts)


def species_at(x, z, rnd):
    """Spruce and pine on the high ground and the edges, birch and oak around the village and lake."""
    d = math.hypot(x, z * 0.8) / HALF
    conifer = 0.35 + 0.5 * d + 0.35 * NOISE.at(x - 200, z + 90, 140)
    if rnd.random() < conifer:
        return 0 if rnd.random() < 0.6 else 1
    return 2 if rnd.random() < 0.45 else 3


# Size range per species: (width, height) in metres.
TREE_SIZES = [((4.0, 5.5), (9, 14)), ((4.5, 6.5), (12, 17)), ((3.5, 5.0), (9, 13)), ((6.5, 9.0), (8, 11))]


def trees(rnd):
    out = []
    while len(out) < 900:
        x, z = rnd.uniform(-HALF + 20, HALF - 20), rnd.uniform(-HALF + 20, HALF - 20)
        d, _ = corridor(x, z)
        if d < 14 or math.hypot(x - LAKE[0], z - LAKE[1]) < LAKE[2] + 15:
            continue
        if any(max(abs(x - sx), abs(z - sz)) < r + 8 for sx, sz, r, *_ in SITES):
            continue
        if math.hypot(x, z - 120) < 120 and rnd.random() < 0.8:
            continue  # keep the village open
        kind = species_at(x, z, rnd)
        (w0, w1), (h0, h1) = TREE_SIZES[kind]
        grown = rnd.random()  # one growth factor for both, so a small tree is small all over
        out.append({"position": [round((x + HALF) / (2 * HALF), 5), 0, round((z + HALF) / (2 * HALF), 5)],
                    "prototypeIndex": kind, "widthScale": round(lerp(w0, w1, grown * 0.7 + rnd.random() * 0.3), 2),
                    "heightScale": round(lerp(h0, h1, grown), 2), "rotation": round(rnd.uniform(0, 360), 1)})
    return out


def tree_prototypes():
    return [{"mesh": name, "materials": [bark, crown], "billboardColor": colour}
            for name, _, bark, crown, colour, _ in tree_meshes.SPECIES]


def tree_trunks(tree_list):
    """One static mesh collider of six-sided posts, one in every trunk, so that the player and
    vehicles stop at trees (one collider for all, which keeps the physics step cheap)."""
    verts, tris = [], []
    for t in tree_list:
        x = -HALF + t["position"][0] * 2 * HALF
        z = -HALF + t["position"][2] * 2 * HALF
        radius = max(0.12, tree_meshes.SPECIES[t["prototypeIndex"]][5] * t["widthScale"])
        y0 = ground(x, z) - 0.5
        y1 = y0 + min(t["heightScale"] * 0.6, 6.0)
        base = len(verts)
        for k in range(6):
            a = math.pi / 3 * k
            px, pz = round(x + math.cos(a) * radius, 3), round(z + math.sin(a) * radius, 3)
            verts += [[px, round(y0, 3), pz], [px, round(y1, 3), pz]]
        for k in range(6):
            i0, i1 = base + 2 * k, base + 2 * ((k + 1) % 6)
            tris += [i0, i0 + 1, i1 + 1, i0, i1 + 1, i1]
    return obj("Tree trunks", components=[
        {"type": "MeshCollider", "sharedMesh": {"vertices": verts, "triangles": tris}}])


def write_splatmap(path):
    px = bytearray()
    for j in range(RES):
        for i in range(RES):
            x = -HALF + 2 * HALF * i / (RES - 1)
            z = -HALF + 2 * HALF * j / (RES - 1)
            lake = math.hypot(x - LAKE[0], z - LAKE[1]) / LAKE[2]
            # The roads' own surface covers them, so their layer only tints the samples on them
            # (a sample is 5.9 m wide: any more and a grey verge runs beside every kerb); the
            # railway's ballast is the layer itself.
            road = max(0.0, min(1.0, (ROAD_WIDTH * 0.5 - road_distance(x, z)) / 1.5))
            road = max(road, min(1.0, (ROAD_WIDTH * 0.5 + 2.5 - abs(z - RAIL_Z)) / 2.5))
            sand = max(0.0, min(1.0, (1.25 - lake) / 0.3)) * (1 - road)
            dirt = max(0.0, min(1.0, 0.5 + NOISE.at(x + 77, z, 60))) * 0.6 * (1 - road) * (1 - sand)
            grass = max(0.0, 1 - road - sand - dirt)
            px += bytes([int(grass * 255), int(dirt * 255), int(sand * 255), int(road * 255)])
    write_png(path, RES, RES, px, 4)


def beam(name, position, size, rotation):
    return obj(name, position, rotation=rotation, scale=size,
               components=[renderer("box", "Planks"), {"type": "BoxCollider"}])


def ladder_tower(x, z):
    """A lookout tower with a ladder: the ladder's trigger volume lifts a player holding forward,
    and climbing past its top steps the player onto the deck. The deck starts behind the ladder,
    so a climber's head never meets its underside; the rail stands on the deck on three sides and
    leaves the ladder's side open."""
    y = ground(x, z)
    rungs = [box("Rung %d" % i, (0, 0.3 + i * 0.3, 0), (0.5, 0.05, 0.05), "Metal", collider=False) for i in range(20)]
    deck_top, front, back = 6.1, 0.25, 3.25
    rail = []
    for k, (px, pz) in enumerate([(-1.45, front), (1.45, front), (-1.45, back), (1.45, back)]):
        rail.append(box("Rail post %d" % k, (px, deck_top + 0.5, pz), (0.08, 1.0, 0.08), "Planks"))
    for h in (0.5, 0.95):
        yy = deck_top + h
        rail += [box("Rail left %.2f" % h, (-1.45, yy, (front + back) / 2), (0.06, 0.06, back - front), "Planks"),
                 box("Rail right %.2f" % h, (1.45, yy, (front + back) / 2), (0.06, 0.06, back - front), "Planks"),
                 box("Rail back %.2f" % h, (0, yy, back), (2.9, 0.06, 0.06), "Planks"),
                 box("Rail front L %.2f" % h, (-0.95, yy, front), (1.0, 0.06, 0.06), "Planks"),
                 box("Rail front R %.2f" % h, (0.95, yy, front), (1.0, 0.06, 0.06), "Planks")]
    # Cross braces on the three sides away from the ladder, two storeys of them, and a roof
    # over the deck on four posts, so that it reads as a lookout from across the fields.
    span, storey = back - front - 0.2, 3.0
    brace_len = math.hypot(span, storey)
    lean = math.degrees(math.atan2(span, storey))
    braces = []
    for level in range(2):
        cy = storey * level + storey / 2
        for sign in (-1, 1):
            for sx in (-1.4, 1.4):
                braces.append(beam("Brace %+.0f %d %+d" % (sx, level, sign), (sx, cy, (front + back) / 2),
                                   (0.08, brace_len, 0.08), (sign * lean, 0, 0)))
            braces.append(beam("Brace back %d %+d" % (level, sign), (0, cy, back - 0.1), (0.08, brace_len, 0.08),
                               (0, 0, sign * lean)))
    roof_y = deck_top + 2.3
    for k, (px, pz) in enumerate([(-1.45, front), (1.45, front), (-1.45, back), (1.45, back)]):
        braces.append(box("Roof post %d" % k, (px, deck_top + 1.15, pz), (0.1, 2.3, 0.1), "Planks"))
    braces.append(obj("Roof", (0, roof_y, (front + back) / 2), scale=(3.6, 1.0, back - front + 0.7),
                      components=[renderer("Gable", "RoofRed")]))
    return obj("Lookout tower", (x, y, z), children=braces + [
        box("Deck", (0, deck_top - 0.1, (front + back) / 2), (3, 0.2, back - front), "Planks"),
        box("Leg A", (-1.4, 3, front + 0.1), (0.2, 6, 0.2), "Planks"),
        box("Leg B", (1.4, 3, front + 0.1), (0.2, 6, 0.2), "Planks"),
        box("Leg C", (-1.4, 3, back - 0.1), (0.2, 6, 0.2), "Planks"),
        box("Leg D", (1.4, 3, back - 0.1), (0.2, 6, 0.2), "Planks"),
        obj("Ladder top exit", (0, deck_top + 0.05, 1.2), id="ladderTopExit"),
    ] + rail + [
        obj("Ladder", (0, 0, 0), children=[
            box("Side L", (-0.28, 3.1, 0), (0.06, 6.2, 0.06), "Metal", collider=False),
            box("Side R", (0.28, 3.1, 0), (0.06, 6.2, 0.06), "Metal", collider=False),
            # frictionless, so a player pressing into the ladder still slides up it
            obj("Back", (0, 3.1, 0.06), scale=(0.6, 6.2, 0.02), components=[
                renderer("box", "Metal"), {"type": "BoxCollider", "material": {"friction": 0}}]),
            obj("Climb volume", (0, 3.3, -0.35), scale=(0.8, 6.6, 0.6),
                components=[{"type": "BoxCollider", "isTrigger": True},
                            {"type": "Ladder", "topExit": "ladderTopExit"}]),
        ] + rungs),
    ])


def bus_stop(x, z):
    """A glazed shelter open towards the main road, with a bench, a paved pad and the stop's sign
    on a pole at the kerb side."""
    y = ground(x, z)
    parts = [box("Pad", (0, 0.04, 0.2), (5.0, 0.08, 3.2), "Paving", collider=False),
             box("Shelter roof", (0, 2.55, 0.15), (4.2, 0.1, 2.0), "Metal"),
             box("Shelter back", (0, 1.35, 0.85), (3.9, 2.2, 0.04), "Glass"),
             box("Bench", (0, 0.46, 0.55), (3.0, 0.06, 0.42), "Planks"),
             box("Bench back", (0, 0.75, 0.74), (3.0, 0.3, 0.04), "Planks", collider=False)]
    for k, px in enumerate((-2.0, 2.0)):
        parts += [box("Post %d front" % k, (px, 1.25, -0.5), (0.08, 2.5, 0.08), "Metal"),
                  box("Post %d back" % k, (px, 1.25, 0.85), (0.08, 2.5, 0.08), "Metal"),
                  box("Side glass %d" % k, (px, 1.35, 0.2), (0.03, 2.0, 1.2), "Glass")]
    for k, bx in enumerate((-1.2, 1.2)):
        parts.append(box("Bench leg %d" % k, (bx, 0.22, 0.55), (0.06, 0.44, 0.36), "Metal", collider=False))
    parts += [box("Sign pole", (2.8, 1.3, -1.1), (0.07, 2.6, 0.07), "Metal"),
              box("Sign", (2.8, 2.35, -1.1), (0.05, 0.55, 0.55), "Sign", collider=False)]
    # Its open side (-z) towards the road to the east.
    return obj("Bus stop", (x, y, z), rotation=(0, -90, 0), children=parts)


def mirror(name, x, y, z, yaw):
    """A mirror whose glass faces along its forward axis (yaw)."""
    return obj(name, (x, y, z), rotation=(0, yaw, 0), tag="Mirror",
               components=[{"type": "PlanarMirror", "glass": name + "/Glass"}], children=[
        box("Glass", (0, 0, 0.02), (1.2, 1.6, 0.02), "Mirror", collider=False),
        box("Frame", (0, 0, -0.02), (1.3, 1.7, 0.03), "Planks"),
    ])


def world():
    rnd = random.Random(11)
    objs = []
    heights = []
    for j in range(RES):
        for i in range(RES):
            x = -HALF + 2 * HALF * i / (RES - 1)
            z = -HALF + 2 * HALF * j / (RES - 1)
            heights.append(round(height(x, z) / TOP, 5))
    write_splatmap("assets/textures/splat_game.png")
    tree_meshes.write_meshes()
    tree_list = trees(rnd)
    objs.append(obj("Terrain", (-HALF, 0, -HALF), components=[
        {"type": "Terrain", "heightmapResolution": RES, "size": [2 * HALF, TOP, 2 * HALF], "heights": heights,
         "layers": ["Grass", "Dirt", "Sand", "Asphalt"], "splatmap": "textures/splat_game.png",
         "treeDistance": 150, "treeBillboardDistance": 75,
         "treePrototypes": tree_prototypes(), "trees": tree_list},
        {"type": "TerrainCollider"},
    ], layer=0, id="terrain"))

    objs.append(tree_trunks(tree_list))
    roads = obj("Roads", children=[road_segments(n, p) for n, p in ROADS.items()])
    objs.append(roads)
    objs.append(railway())

    lx, lz, lr = LAKE
    objs.append(obj("Lake", (lx, WATER, lz), children=[
        obj("Water", (0, 0, 0), scale=(lr * 0.26, 1, lr * 0.26),
            components=[renderer("plane", "Water", shadows=False)]),
        box("Dock", (105, 0.3 - 0.0, 30), (4, 0.3, 26), "Planks"),
        box("Dock post A", (103.5, -1.2, 18), (0.3, 3, 0.3), "Planks"),
        box("Dock post B", (106.5, -1.2, 18), (0.3, 3, 0.3), "Planks"),
        box("Boat (placeholder)", (99, 0.25, 30), (1.6, 0.6, 4.2), "WallBlue"),
    ]))

    # The buildings themselves come from content/buildings.py (built from buildkit.py).
    jy = ground(-395, -455)
    fence = []
    for k in range(12):
        a = k / 12 * 2 * math.pi
        fence.append(box("Fence %d" % k, (math.cos(a) * 40, 1.2, math.sin(a) * 40), (21, 2.4, 0.2), "Rust",
                         yaw=-math.degrees(a) + 90))
    objs.append(obj("Junkyard (placeholder)", (-395, jy, -455), children=fence + [
        box("Wreck %d" % k, (rnd.uniform(-25, 25), 0.7, rnd.uniform(-25, 25)), (1.8, 1.4, 4.2), "Rust",
            yaw=rnd.uniform(0, 360)) for k in range(6)]))
    objs.append(bus_stop(-12, 100))
    # Crossing barriers where the railway meets the main road.
    ry = ground(0, RAIL_Z)
    objs.append(obj("Level crossing (placeholder)", (0, ry, RAIL_Z), children=[
        box("Signal W", (-5, 1.5, -4), (0.2, 3, 0.2), "Warning"),
        box("Signal E", (5, 1.5, 4), (0.2, 3, 0.2), "Warning"),
    ]))

    # Player's yard: a porch step for the step-up jump, a lookout tower with a ladder, a mirror.
    py = ground(62, 186)
    objs.append(obj("Yard", (62, py, 186), children=[
        box("Porch step", (0, 0.12, 1.2), (2.4, 0.24, 0.8), "Concrete"),
        box("Curb", (-6, 0.1, -4), (4, 0.2, 0.5), "Concrete"),
        box("Crate stack", (5, 0.5, -2), (1, 1, 1), "Planks"),
    ]))
    objs.append(ladder_tower(-40, 40))
    objs.append(mirror("Yard mirror", 57, py + 1.3, 190, 200))
    objs.append(mirror("Road mirror", 3.5, ground(3.5, 186) + 2.2, 186, -135))
    return objs


PLAYER_START = (55.0, 182.0, 20.0)      # x, z, yaw
TUTORIAL_START = (560.0, -585.0, 0.0)


def player():
    x, z, yaw = PLAYER_START
    return {"prefab": "Player", "position": [x, round(ground(x, z) + 0.05, 3), z], "rotation": [0, yaw, 0]}


def player_prefab(extra):
    """The player body: movement pieces here, other systems' components and hand objects from content/."""
    components = [
        {"type": "Rigidbody", "mass": 1, "constraints": 112, "angularDrag": 0},
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "height": 1.8, "radius": 0.35,
         "material": {"friction": 0}},
        {"type": "FirstPersonMovement", "speed": 5, "runSpeed": 9, "firstPerson": "firstPersonCamera",
         "thirdPerson": "thirdPersonCamera", "gearText": "gearText",
         "mobileInputs": ["walkingLayout", "vehicleLayout", "computerLayout"], **extra["player_movement_fields"]},
        {"type": "Jump", "jumpStrength": 2, "autoJumpStrength": 2,
         "groundCheck0": "Feet probe", "groundCheck1": "Step probe", "groundCheck2": "Knee probe"},
        {"type": "FirstPersonLook", "cameraPivot": "firstPersonCamera"},
        {"type": "Crouch", "cameraPivot": "firstPersonCamera"},
        {"type": "AudioSource", "playOnAwake": False},
        {"type": "FirstPersonAudio", "groundCheck": "Feet probe",
         "footsteps": ["footstep1.wav", "footstep2.wav", "footstep3.wav", "footstep4.wav"],
         "jumpSound": "jump.wav", "landSound": "land.wav"},
    ] + extra["player_components"]
    camera = {"name": "Main Camera", "id": "firstPersonCamera", "tag": "MainCamera",
              "components": [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.05, "farClipPlane": 300},
                             {"type": "Zoom"}, {"type": "AudioListener"}] + extra["camera_components"],
              "children": extra["camera_children"]}
    if not camera["children"]:
        del camera["children"]
    # The rig carries the eye height and the drunk sway; the camera inside it pitches to look.
    rig = {"name": "View rig", "id": "viewRig", "position": [0, 1.6, 0], "children": [camera]}
    children = [
        rig,
        {"name": "Feet probe", "position": [0, 0.12, 0], "components": [{"type": "GroundCheck", "radius": 0.22}]},
        {"name": "Step probe", "position": [0, 0.25, 0.45], "components": [{"type": "GroundCheck", "radius": 0.08}]},
        {"name": "Knee probe", "position": [0, 0.6, 0.45], "components": [{"type": "GroundCheck", "radius": 0.1}]},
    ] + extra["player_children"]
    return {"name": "Player", "tag": "Player", "layer": 8, "components": components, "children": children}


def load_content():
    """Each module of content/ may add objects, UI and player pieces (see content/README.md)."""
    import glob
    import importlib.util
    import os
    extra = {k: [] for k in ("world_objects", "scene_objects", "canvas_children", "player_components",
                             "player_children", "camera_components", "camera_children", "pause_menu_children",
                             "translated_texts", "sun_components")}
    extra["game_manager_fields"] = {}
    extra["save_manager_fields"] = {}
    extra["player_movement_fields"] = {}
    extra["prefab_files"] = {}
    here = os.path.dirname(os.path.abspath(__file__))
    for path in sorted(glob.glob(os.path.join(here, "content", "*.py"))):
        module_spec = importlib.util.spec_from_file_location(os.path.basename(path)[:-3], path)
        mod = importlib.util.module_from_spec(module_spec)
        module_spec.loader.exec_module(mod)
        for key in extra:
            fn = getattr(mod, key, None)
            if fn is None:
                continue
            value = fn(ground) if key in ("world_objects", "scene_objects", "save_manager_fields") else fn()
            if key in ("game_manager_fields", "save_manager_fields", "player_movement_fields", "prefab_files"):
                # Lists such as the item templates gather every module's entries.
                for k, v in value.items():
                    if isinstance(v, list) and isinstance(extra[key].get(k), list):
                        extra[key][k] = extra[key][k] + v
                    else:
                        extra[key][k] = v
            else:
                extra[key] += value
    return extra


def add_translations(objects, texts):
    """Gives the scene's localisation manager (id "localization") the labels other modules translate."""
    for o in objects:
        if o.get("id") != "localization":
            continue
        for c in o["components"]:
            if c["type"] == "LocalizationManager":
                c["texts"] += [{"text": "Canvas/" + path, "translations": t} for path, t in texts]
                return
    if texts:
        raise SystemExit("translated_texts() needs a LocalizationManager object with the id \"localization\"")


def third_person_camera():
    return obj("Third Person Camera", (0, 20, 0), tag="Untagged", components=[
        {"type": "Camera", "enabled": False, "fieldOfView": 60, "farClipPlane": 300, "depth": 1},
        {"type": "ThirdPersonCamera", "enabled": False}], id="thirdPersonCamera")


def sky_and_sun(sun_components=()):
    return [
        obj("Sun", rotation=(45, -35, 0), components=[{"type": "Light", "lightType": 1, "intensity": 1.1,
                                                      "useColorTemperature": True, "colorTemperature": 5600,
                                                      "shadows": 2}] + list(sun_components), id="sun"),
        obj("Render settings", components=[{"type": "RenderSettings", "skybox": "Sky", "sun": "sun",
                                            # sky light, so that walls turned from the sun still show their colour
                                            "ambientLight": "#66707C", "ambientIntensity": 1.0,
                                            "reflectionIntensity": 1.0,
                                            "fog": True, "fogColor": "#C6DBEE", "fogMode": 1,
                                            "fogStartDistance": 120, "fogEndDistance": 320}]),
    ]


def pause_menu(extra_children=()):
    return ui("Pause menu", rect((0.5, 0.5), size=(620, 540)), [{"type": "Image", "color": "#12171DEE"}], [
        text("Heading", rect((0.5, 1), (0.5, 1), (0.5, 1), (560, 50), (0, -12)), "Paused", 34, "#E8D9B0", style=1),
        slider("Sensitivity", "sensitivitySlider", rect((0.5, 1), (0.5, 1), (0.5, 1), (560, 40), (0, -80)),
               0.1, 5, 1.6, "Look sensitivity"),
        slider("Trees distance", "treesSlider", rect((0.5, 1), (0.5, 1), (0.5, 1), (560, 40), (0, -130)),
               0, 400, 150, "Tree distance"),
        slider("Drawing distance", "drawingSlider", rect((0.5, 1), (0.5, 1), (0.5, 1), (560, 40), (0, -180)),
               100, 1500, 300, "Drawing distance"),
        toggle("Mirrors", "mirrorsToggle", rect((0.5, 1), (0.5, 1), (0.5, 1), (560, 36), (0, -235)), "Mirrors",
               False, [call("GameManager", "GameManager", "CheckMirrors")]),
        toggle("Automatic clutch", "clutchToggle", rect((0.5, 1), (0.5, 1), (0.5, 1), (560, 36), (0, -280)),
               "Automatic clutch", False, [call("GameManager", "GameManager", "ChangeClutch")]),
        # The middle of this row is "Save and exit" (content/save_on_exit.py).
        button("Resume", rect((0.5, 0), (0.5, 0), (0.5, 0), (190, 50), (-205, 30)), "Resume",
               [call("GameManager", "GameManager", "ClosePauseMenu")], color="#3D6B3D", size=18),
        button("Exit to menu", rect((0.5, 0), (0.5, 0), (0.5, 0), (190, 50), (205, 30)), "Exit to menu",
               [call("GameManager", "GameManager", "ExitGame")], color="#6B3D3D", size=18),
    ] + list(extra_children), id="menuPause", active=False)


def touch_button(label, pos, virtual):
    return ui(label, rect((1, 0), (1, 0), (0.5, 0.5), (110, 110), pos),
              [{"type": "Image", "color": "#FFFFFF40"}, {"type": "TouchButton", "buttonName": virtual}],
              [text("Label", stretch(), label, 20)])


def touch_controls():
    return ui("Mobile input", stretch(), [], [
        ui("Walking", stretch(), [], [
            ui("Joystick", rect((0, 0), (0, 0), (0.5, 0.5), (220, 220), (170, 170)),
               [{"type": "Image", "color": "#FFFFFF30"}, {"type": "TouchJoystick"}]),
            ui("Look pad", rect((0.5, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)),
               [{"type": "Image", "color": "#00000000"}, {"type": "TouchPad"}], id="touchpad"),
            touch_button("Jump", (-100, 120), "Jump"),
            touch_button("Use", (-230, 80), "Mouse"),
            touch_button("Action", (-100, 250), "Action"),
            touch_button("Run", (-230, 210), "Run"),
        ], id="walkingLayout"),
        ui("Vehicle", stretch(), [], [], id="vehicleLayout", active=False),
        ui("Computer", stretch(), [], [], id="computerLayout", active=False),
    ], id="mobileInput")


# What a newcomer needs to start with (the translated label lives with the scene's other texts).
HINT_PC = "WASD walk · Shift run · Space jump · C crouch · click grab/use · hold click throw · E action · " \
          "U toilet · Esc menu"


def game_canvas(extra, pause_children=()):
    return canvas("Canvas", extra + [
        text("Gear", rect((1, 0), (1, 0), (1, 0), (200, 40), (-30, 30)), "Gear: N", 26, "#FFFFFF", align=8,
             outline=OUTLINE, id="gearText", active=False),
        text("Hint PC", rect((0, 0), (0, 0), (0, 0), (1240, 30), (20, 14)), "%s" % HINT_PC, 16, "#FFFFFFE0",
             align=6, outline=OUTLINE, id="hintPc"),
        text("Hint mobile", rect((0.5, 1), (0.5, 1), (0.5, 1), (700, 30), (0, -10)),
             "Left stick walks, drag on the right to look", 16, "#FFFFFFE0", outline=OUTLINE, id="hintMobile"),
        touch_controls(),
        pause_menu(pause_children),
    ])


def game_manager(map_parts, extra_fields, save_fields):
    x, z, yaw = TUTORIAL_START
    return [
        obj("Tutorial start", (x, round(ground(x, z) + 0.05, 3), z), rotation=(0, yaw, 0), id="tutorialStart"),
        obj("GameManager", components=[{
            "type": "GameManager",
            "gameSettings": {"menuPause": "menuPause", "mirrorsEnabled": "mirrorsToggle"},
            "mobileInput": "mobileInput", "touchpad": "touchpad",
            "sensitivitySlider": "sensitivitySlider", "treesDrawDistanceSlider": "treesSlider",
            "drawingDistanceSlider": "drawingSlider", "gameMap": map_parts, "tutorialMap": "TutorialMap",
            "tutorialPlayerPosition": "tutorialStart", "isAutoClutch": "clutchToggle",
            "cams": ["firstPersonCamera", "thirdPersonCamera"],
            "platformObjects": [{"mobile": "hintMobile", "pc": "hintPc"}], **extra_fields},
            {"type": "SaveLoadManager", **save_fields}]),
    ]


# The tutorial's lessons, in order: (goal, [Russian, English]); goals as TutorialGoal numbers.
TUTORIAL_STEPS = [
    (0, ["Ходите клавишами WASD, смотрите мышью", "Walk with W A S D and look around with the mouse"]),
    (1, ["Бегите: держите Shift и идите вперёд", "Run: hold Shift while you walk"]),
    (2, ["Прыгните: пробел", "Jump: press Space"]),
    (3, ["Присядьте: C (ещё раз C — встать)", "Crouch: press C (C again stands you up)"]),
    (4, ["Возьмите вещь со стола: наведите прицел и щёлкните", "Pick something up from the table: aim at it and click"]),
    (5, ["Используйте то, что держите: E (съесть, выпить, открыть)",
         "Use what you hold: press E (eat, drink, open)"]),
    (6, ["Бросьте вещь: держите кнопку мыши секунду и отпустите",
         "Throw a thing: hold the mouse button for a second, then let go"]),
    (7, ["У двери водителя нажмите E, чтобы сесть в машину",
         "At the car's driver door press E to get in"]),
    (8, ["Заведите мотор: наведитесь на замок зажигания и держите кнопку мыши, пока не заведётся",
         "Start the engine: aim at the ignition lock and hold the mouse button until it catches"]),
    (9, ["Снимите машину с ручника: пробел", "Release the handbrake: press Space"]),
    (10, ["Поезжайте: Ctrl + R — передача, W — газ, S — тормоз, A D — руль",
          "Drive: hold Ctrl and press R for a gear, W to go, S to brake, A D to steer"]),
    (11, ["Остановитесь (S) и поставьте машину на ручник: пробел",
          "Stop with S and set the handbrake: press Space"]),
    (12, ["Выйдите из машины: E", "Get out of the car: press E"]),
]
TUTORIAL_DONE = ["Готово! Esc — меню: там настройки и выход, чтобы начать свою игру",
                 "Well done! Esc opens the menu: settings, and the way out to start your own game"]


def tutorial_panel():
    """The current lesson at the top of the screen, over the game's own interface."""
    return canvas("Tutorial lessons", [
        # Beside the need bars and under the clock, over neither.
        ui("Panel", rect((0.5, 1), (0.5, 1), (0.5, 1), (600, 64), (20, -100)), [{"type": "Image", "color": "#101820D8"}], [
            text("Lesson", rect((0, 0.5), (1, 0.5), (0.5, 0.5), (-110, 56), (-40, 0)), "", 22, "#FFFFFF",
                 outline=OUTLINE, id="tutorialLesson"),
            text("Progress", rect((1, 0.5), (1, 0.5), (1, 0.5), (80, 40), (-14, 0)), "", 20, "#E8D9B0", align=5,
                 id="tutorialProgress"),
        ]),
    ], order=5, components_extra=[{
        "type": "TutorialSteps", "lesson": "tutorialLesson", "progress": "tutorialProgress",
        "steps": [{"goal": g, "russian": t[0], "english": t[1]} for g, t in TUTORIAL_STEPS],
        "finishedRussian": TUTORIAL_DONE[0], "finishedEnglish": TUTORIAL_DONE[1],
        "car": TUTORIAL_CAR_ID, "driveDistance": 10}])


TUTORIAL_CAR_ID = "tutorialCar"


def tutorial_car(x, z, yaw):
    """The driving lessons' sedan: the world's car under its own ids, fuel in the tank, handbrake set."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "content"))
    import vehicles
    body, colliders = vehicles.car_body("#C8402E")
    car = vehicles.bolted_car(vehicles.CAR, body, colliders, ground, x, z, yaw, "T001TT", "77", 0)
    # The body's pieces and the fittings name their ids after the world's car: rename every one.
    prefix = vehicles.CAR["id"]

    def rename(v):
        if isinstance(v, dict):
            return {k: rename(w) for k, w in v.items()}
        if isinstance(v, list):
            return [rename(w) for w in v]
        if isinstance(v, str) and (v == prefix or v.startswith(prefix + "-")):
            return TUTORIAL_CAR_ID + v[len(prefix):]
        return v
    return rename(car)


def tutorial_map():
    cx, cz, r = 560.0, -560.0, 34.0
    y = ground(cx, cz)
    table_y = ground(cx, cz - 18)
    things = [("Bread", -0.5), ("WaterBottle", 0.0), ("Bread", 0.5), ("CanisterPetrol", 1.1)]
    parts = [box("Fence N", (cx, y + 0.6, cz + r), (2 * r, 1.2, 0.2), "Planks"),
             box("Fence S", (cx, y + 0.6, cz - r), (2 * r, 1.2, 0.2), "Planks"),
             box("Fence E", (cx + r, y + 0.6, cz), (0.2, 1.2, 2 * r), "Planks"),
             box("Fence W", (cx - r, y + 0.6, cz), (0.2, 1.2, 2 * r), "Planks"),
             box("Step", (cx - 8, y + 0.12, cz - 14), (3, 0.24, 1), "Concrete"),
             box("Block", (cx + 8, y + 0.5, cz - 10), (1, 1, 1), "Planks"),
             box("Table", (cx, table_y + 0.4, cz - 18), (2.6, 0.8, 0.9), "Planks"),
             buildkit.house("Tutorial shed", (cx + 18, cz + 18), 0, 6, 5, 2.8, "WallWhite", "RoofRed", ground=ground,
                            chimney=False, windows={"front": [1.6], "left": [0], "right": [0]}, plinth=0.5),
             # By the east fence, facing north with its driver's door towards the start: some
             # 45 m of open yard ahead, clear of the shed.
             tutorial_car(cx + 26, cz - 12, 0),
             tutorial_panel()]
    parts += [{"prefab": p, "name": "Tutorial %s %d" % (p, i), "position": [cx + dx, round(table_y + 0.95, 3), cz - 18]}
              for i, (p, dx) in enumerate(things)]
    return obj("Tutorial map", children=parts)


if __name__ == "__main__":
    extra = load_content()
    world_objs = world()
    terrain, trunks, roads, rails = world_objs[:4]
    map_parts = obj("World map", children=world_objs[4:] + extra["world_objects"], id="worldMap")
    objects = sky_and_sun(extra["sun_components"]) + [terrain, trunks, roads, rails, map_parts, player(),
                                                      third_person_camera(),
                                                      game_canvas(extra["canvas_children"], extra["pause_menu_children"])]
    objects += extra["scene_objects"]
    add_translations(objects, extra["translated_texts"])
    objects += game_manager(["worldMap"], extra["game_manager_fields"], extra["save_manager_fields"])
    fit_round_meshes(objects)
    for prefab in extra["prefab_files"].values():
        fit_round_meshes(prefab.get("objects", prefab))
    with open("assets/prefabs/Player.json", "w") as f:
        json.dump(player_prefab(extra), f, indent=1)
    with open("assets/scenes/Game.json", "w") as f:
        json.dump({"objects": objects}, f, separators=(",", ":"))
    with open("assets/prefabs/TutorialMap.json", "w") as f:
        json.dump(tutorial_map(), f, indent=1)
    for name, prefab in extra["prefab_files"].items():
        with open("assets/prefabs/%s.json" % name, "w") as f:
            json.dump(prefab, f, indent=1, ensure_ascii=False)
            f.write("\n")
    print("wrote assets/scenes/Game.json, assets/prefabs/Player.json and TutorialMap.json; player start height %.2f" %
          height(PLAYER_START[0], PLAYER_START[1]))
