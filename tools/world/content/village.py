"""The village of Zarechye along the main road: the neighbours' houses, built from the kit in
../buildkit.py, each with its front to the street, a garden fence with a gate and a path to the
kerb. Nobody's home: they are there so that the street reads as a street.

make_game_scene.py flattens the ground under every house (HOUSES are building sites there).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import buildkit  # noqa: E402
from buildkit import house  # noqa: E402
from scenekit import obj  # noqa: E402
import streets  # noqa: E402

SETBACK = 9.0       # from the road's middle to the garden fence
GATE = 1.4          # the gap in the fence, in front of the door

# (x, z, width along the street, depth, wall height, wall, roof, porch); east of the road the
# fronts face west, west of it east.
HOUSES = [
    (16.5, 62.0, 8.0, 7.0, 2.9, "WallGreen", "RoofDark", False),
    (16.0, 88.0, 7.0, 6.5, 2.8, "WallCream", "RoofRed", True),
    (16.5, 152.0, 9.0, 7.0, 3.0, "WallBlue", "RoofRed", False),
    (16.0, 170.0, 7.5, 6.5, 2.8, "WallYellow", "RoofDark", True),
    (-16.5, 68.0, 8.5, 7.0, 3.0, "WallWhite", "RoofGrey", True),
    (-16.0, 138.0, 7.0, 6.5, 2.8, "WallRose", "RoofDark", False),
    (-16.5, 160.0, 9.0, 7.0, 2.9, "WallYellow", "RoofRed", True),
    (-16.0, 205.0, 8.0, 6.5, 2.8, "WallGreen", "RoofRed", False),
]


def sites():
    """Flat building sites for the generator: (x, z, half size, blend), the blend ending short of
    the kerb so that the road stays level across."""
    return [(x, z, max(w, d) / 2 + 1.0, abs(x) - max(w, d) / 2 - 1.0 - streets.ROAD_HALF - 1.5)
            for x, z, w, d, *_ in HOUSES]


def garden_front(name, x, z, w, side, ground):
    """The street side of the garden: a fence with a gate gap and a path from the door to the kerb."""
    fx = side * SETBACK
    half = w / 2 + 1.0
    fence = streets.fence_run(name + " fence A", (fx, z - half), (fx, z - GATE / 2), ground)
    fence += streets.fence_run(name + " fence B", (fx, z + GATE / 2), (fx, z + half), ground)
    # From the door step (the house's front wall less the step) to the kerb.
    path = buildkit.sloped_slab(name + " path", (x - side * 0.3, z), (side * (streets.ROAD_HALF + 0.3), z), 1.2,
                                "Paving", ground)
    return fence + [path]


def world_objects(ground):
    out = []
    for k, (x, z, w, d, h, wall, roof, porch) in enumerate(HOUSES):
        side = 1 if x > 0 else -1
        name = "Village house %d" % (k + 1)
        yaw = 90 if side > 0 else -90
        # The building's own origin sits at the middle of its footprint, the door half a depth
        # towards the road.
        out.append(house(name, (x, z), yaw, w, d, h, wall, roof, porch=porch, ground=ground, plinth=0.7,
                         door_leaves="shut",
                         windows={"front": [-w / 3, w / 3], "back": [0], "left": [0], "right": [0]}))
        out += garden_front(name, x - side * d / 2, z, w, side, ground)
    return [obj("Village", children=out)]
