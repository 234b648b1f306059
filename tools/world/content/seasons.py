"""Seasonal looks: the season switcher on the sun with the ground, leaf and roof textures of each
season, and the props that only one season shows (snow heaps and a snowman in winter, fallen
leaves in autumn, flower beds in spring and summer, a parasol in summer)."""
import math
import random

from scenekit import obj, renderer

LAYERS = {  # terrain layer: (winter, spring, summer, autumn) textures
    "Grass": ("grass_winter", "grass_spring", "grass", "grass_autumn"),
    "Dirt": ("dirt_winter", "dirt", "dirt", "dirt_autumn"),
    "Sand": ("sand_winter", "sand", "sand", "sand"),
}
MATERIALS = {
    "Leaves": ("leaves_winter", "leaves_spring", "leaves_summer", "leaves_autumn"),
    "RoofRed": ("roof_red_winter", "roof_red", "roof_red", "roof_red"),
    "RoofGrey": ("roof_grey_winter", "roof_grey", "roof_grey", "roof_grey"),
}

# Far trees (flat billboards) per tree kind of the terrain: winter, spring, summer, autumn.
FAR_TREES = [("#7C8884", "#4A8A34", "#2F5A22", "#8A5A22"), ("#6E7C74", "#3E7A2C", "#27501D", "#7A4A1C")]

YARD = (56.0, 188.0)                      # in front of the player's house, seen from the start
VILLAGE = [(14.0, 104.0), (38.0, 132.0), (-20.0, 92.0), (8.0, 150.0), (-6.0, 120.0)]


def textures(names):
    return dict(zip(("winterTexture", "springTexture", "summerTexture", "autumnTexture"),
                    ["textures/%s.png" % n for n in names]))


def sun_components():
    return [{"type": "WeatherManager",
             "seasonTerrainTextures": [dict(layer=k, **textures(v)) for k, v in LAYERS.items()],
             "seasonMaterialTexture": [dict(material=k, **textures(v)) for k, v in MATERIALS.items()],
             "summerGameobjects": ["flowerBeds", "summerProps"], "springGameobjects": ["flowerBeds"],
             "winterGameobjects": ["winterProps"], "autumnGameobjects": ["autumnProps"]},
            {"type": "SeasonalTreeColours", "clock": "sun", "terrain": "terrain",
             "colours": [dict(zip(("winter", "spring", "summer", "autumn"), c)) for c in FAR_TREES]}]


def mat(colour, smooth=0.2):
    return {"shader": "Standard", "color": colour, "smoothness": smooth}


SNOW = mat("#D4D9E2", 0.4)  # lit by the noon sun it reads as white without glaring


def ball(name, pos, size, material, shadows=True):
    return obj(name, pos, scale=size, components=[renderer("sphere", material, shadows)])


def snowman(x, y, z):
    return obj("Snowman", (x, y, z), rotation=(0, 200, 0), children=[
        ball("Base", (0, 0.35, 0), (0.75, 0.7, 0.75), SNOW),
        ball("Middle", (0, 0.92, 0), (0.55, 0.52, 0.55), SNOW),
        ball("Head", (0, 1.36, 0), (0.38, 0.38, 0.38), SNOW),
        obj("Nose", (0, 1.36, 0.24), rotation=(90, 0, 0), scale=(0.05, 0.08, 0.05),
            components=[renderer("cylinder", mat("#E0701C"), False)]),
        ball("Eye L", (-0.07, 1.43, 0.17), (0.04, 0.04, 0.04), mat("#111111"), False),
        ball("Eye R", (0.07, 1.43, 0.17), (0.04, 0.04, 0.04), mat("#111111"), False),
        obj("Hat", (0, 1.58, 0), scale=(0.26, 0.09, 0.26), components=[renderer("cylinder", mat("#202020"))]),
        obj("Arm L", (-0.32, 1.0, 0), rotation=(0, 0, 55), scale=(0.025, 0.25, 0.025),
            components=[renderer("cylinder", mat("#5A3B22"), False)]),
        obj("Arm R", (0.32, 1.0, 0), rotation=(0, 0, -55), scale=(0.025, 0.25, 0.025),
            components=[renderer("cylinder", mat("#5A3B22"), False)]),
    ])


def winter(ground, rnd):
    parts = [snowman(YARD[0] - 4, ground(YARD[0] - 4, YARD[1] + 1), YARD[1] + 1)]
    spots = [(YARD[0] + dx, YARD[1] + dz) for dx, dz in ((3, -6), (-4, -9), (12, 2), (-2, 5))] + VILLAGE
    for k, (x, z) in enumerate(spots):
        s = rnd.uniform(1.2, 2.4)
        parts.append(ball("Snow heap %d" % k, (x, ground(x, z) - 0.1, z), (s, s * 0.35, s * rnd.uniform(0.7, 1.1)),
                          SNOW))
    return obj("Winter props", children=parts, id="winterProps", active=False)


LEAF_MATS = [mat("#9A4A1C"), mat("#A87C2A"), mat("#7A3418"), mat("#8A6430")]


def autumn(ground, rnd):
    parts = []
    spots = [(YARD[0] + dx, YARD[1] + dz) for dx, dz in ((2, -5), (-7, -2), (10, 1), (-3, 2), (6, -9))] + VILLAGE
    for k, (x, z) in enumerate(spots):
        for j in range(6):
            px, pz = x + rnd.uniform(-1.8, 1.8), z + rnd.uniform(-1.8, 1.8)
            parts.append(obj("Leaves %d.%d" % (k, j), (px, ground(px, pz) + 0.02 + 0.004 * j, pz),
                             rotation=(0, rnd.uniform(0, 360), 0),
                             scale=(rnd.uniform(0.4, 1.0), 0.005, rnd.uniform(0.3, 0.7)),
                             components=[renderer("cylinder", rnd.choice(LEAF_MATS), False)]))
    x, z = YARD[0] - 4, YARD[1] + 1
    parts.append(ball("Leaf pile", (x, ground(x, z) - 0.05, z), (1.6, 0.5, 1.3), LEAF_MATS[0]))
    return obj("Autumn props", children=parts, id="autumnProps", active=False)


PETALS = [mat("#E8D23A"), mat("#D83A4A"), mat("#F4F0F6"), mat("#9A5AD0"), mat("#F08AC0")]


def flower_bed(name, x, z, ground, rnd, length=6.0):
    flowers = []
    for k in range(int(length * 4)):
        fx, fz = rnd.uniform(-length / 2, length / 2), rnd.uniform(-0.35, 0.35)
        h = rnd.uniform(0.25, 0.45)
        flowers.append(obj("Flower %d" % k, (fx, 0, fz), children=[
            obj("Stem", (0, h / 2, 0), scale=(0.015, h / 2, 0.015), components=[renderer("cylinder", mat("#3C7A2A"),
                                                                                          False)]),
            ball("Bloom", (0, h, 0), (0.09, 0.06, 0.09), rnd.choice(PETALS), False)]))
    return obj(name, (x, ground(x, z), z), children=[
        obj("Soil", (0, 0.02, 0), scale=(length + 0.3, 0.04, 1.0), components=[renderer("box", mat("#4A3524"), False)])
    ] + flowers)


def flowers(ground, rnd):
    beds = [flower_bed("Bed by the house", 62.0, 190.9, ground, rnd, 7.5),
            flower_bed("Bed by the shop", 17.5, 118.0, ground, rnd, 5.0),
            flower_bed("Bed by the bus stop", -15.0, 104.0, ground, rnd, 4.0)]
    return obj("Flower beds", children=beds, id="flowerBeds", active=False)


def summer(ground):
    x, z = YARD[0] + 6, YARD[1] - 7
    return obj("Summer props", id="summerProps", active=False, children=[
        obj("Parasol", (x, ground(x, z), z), children=[
            obj("Pole", (0, 1.1, 0), scale=(0.04, 1.1, 0.04), components=[renderer("cylinder", mat("#DDDDDD"))]),
            ball("Canopy", (0, 2.2, 0), (2.4, 0.5, 2.4), mat("#D8443A")),
            obj("Chair", (0.9, 0.25, 0.3), rotation=(0, 30, 0), children=[
                obj("Seat", (0, 0, 0), scale=(0.55, 0.05, 0.5), components=[renderer("box", mat("#3A6AC0"))]),
                obj("Back", (0, 0.3, -0.28), rotation=(-20, 0, 0), scale=(0.55, 0.6, 0.05),
                    components=[renderer("box", mat("#3A6AC0"))])])])])


def world_objects(ground):
    rnd = random.Random(61)
    return [winter(ground, rnd), autumn(ground, rnd), flowers(ground, rnd), summer(ground)]
