"""The world's buildings, built from the kit in ../buildkit.py at the flat sites of
make_game_scene.py: the player's house, the second house, the shop, the fuel station's shop,
the warehouse, the fishing shop and the hamlet. The player's house, the shop and the fuel
station's shop have interiors."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import buildkit  # noqa: E402
from buildkit import house, part  # noqa: E402
import shops  # noqa: E402  (where the two shops stand and which way their doors face)


def player_house_structure():
    """The player's house at its own origin: the door faces the yard (south), where the player starts."""
    return house("Player house", (0, 0), 0, 9, 8, 3.2, "WallWhite", "RoofRed", porch=True, interior=True,
                 door_leaves=False, windows={"front": [-2.6, 2.6], "back": [-2.2, 2.2], "left": [0.5], "right": [-1.0]})


def second_house_structure():
    """The second house at its own origin: the one a burnt-down home is replaced by."""
    return house("Second house", (0, 0), 0, 9, 8, 3.2, "WallBlue", "RoofDark", porch=True, door_leaves=False)


def world_objects(ground):
    b = []
    # The two houses the player can own are built by house.py (player_house_structure and
    # second_house_structure), under their furnishing, so that a fire takes the whole house.
    sx, sz, syaw = shops.SITE
    b.append(house("Shop", (sx, sz), syaw, 16, 12, 4.5, "WallCream", "RoofGrey", doors=((shops.DOOR_X, shops.DOOR_W),),
                   windows={"front": [2.8], "back": [-4, 0, 4], "left": [-2, 2], "right": [-2, 2]},
                   shop_window=True, chimney=False, interior=True, door_leaves=False, ground=ground))
    fx, fz, fyaw = shops.STATION_SITE
    b.append(house("Fuel station shop", (fx, fz), fyaw, 10, 8, 3.5, "WallWhite", "RoofDark",
                   doors=(shops.STATION_DOOR,),
                   windows={"front": [1.8], "back": [0], "left": [0], "right": [0]}, shop_window=True,
                   chimney=False, interior=True, door_leaves=False, ground=ground))
    b.append(house("Warehouse", (130, -320), 0, 30, 20, 8, "Concrete", "RoofGrey", doors=((-6.0, 4.0), (6.0, 4.0)),
                   windows={"front": [0], "back": [-9, 0, 9], "left": [-5, 5], "right": [-5, 5]}, chimney=False,
                   trim="Metal", door_mat="Metal", ground=ground))
    b.append(house("Fishing shop", (-215, 258), 90, 8, 6, 3, "Planks", "RoofGrey", chimney=False, porch=True,
                   ground=ground))
    for k, ((hx, hz), wall, roof, yaw) in enumerate([((345, 540), "WallWhite", "RoofRed", 15),
                                                    ((365, 560), "WallGreen", "RoofDark", -70),
                                                    ((350, 570), "WallYellow", "RoofRed", 160)]):
        b.append(house("Hamlet house %d" % (k + 1), (hx, hz), yaw, 7 + k * 0.5, 6, 3, wall, roof,
                       porch=k != 1, ground=ground))
    return b


def write_meshes():
    import json
    with open("assets/meshes/Gable.json", "w") as f:
        json.dump(buildkit.gable_mesh(), f, separators=(",", ":"))


write_meshes()
