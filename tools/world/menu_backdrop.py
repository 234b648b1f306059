"""The title screen's backdrop: the game's own sedan turning on a plinth in a yard, with the
player's house, a shed and trees behind it, all built from the same parts as the game world so
that the first picture a player sees is the game's.

Used by make_menu_scenes.py.
"""
import os
import sys

from scenekit import box, obj, renderer

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "content"))
import buildings  # noqa: E402
import car_parts  # noqa: E402
import trees  # noqa: E402
import vehicles  # noqa: E402


GRASS = {"shader": "Standard", "color": "#FFFFFF", "mainTexture": "textures/grass.png", "smoothness": 0.05,
         "mainTextureScale": [24, 24]}
DIRT = {"shader": "Standard", "color": "#FFFFFF", "mainTexture": "textures/dirt.png", "smoothness": 0.05,
        "mainTextureScale": [3, 2.2]}


def show_car(name, position, paint):
    """The sedan's looks without its workings: body, bolted panels, engine, wheels and plates."""
    model = vehicles.CAR
    body, _colliders = vehicles.car_body(paint, vid="menu-car")
    pieces = list(body)
    parts = car_parts.car_parts(None, model["radius"], model["width"], model["wheels"], paint)
    for key, entry in parts.items():
        uid = "menu-" + key
        shape_pieces, _size = car_parts.shape_of(key, entry, paint, uid)
        plate = [car_parts.plate_manager(uid, "A123BC", "77", 0)] if entry[6] is None else None
        pieces.append(obj(entry[0], entry[4], rotation=entry[5], components=plate, children=shape_pieces))
    return obj(name, position, children=pieces)


def tree(species, position, height, yaw):
    """One of the world's tree meshes (one unit tall) at `height` metres."""
    mesh, _build, bark, crown, _colour, _radius = next(s for s in trees.SPECIES if s[0] == species)
    return obj(species, position, rotation=(0, yaw, 0), scale=(height, height, height), components=[
        {"type": "MeshRenderer", "mesh": mesh, "materials": [bark, crown], "castShadows": True}])


def decor():
    plinth = obj("Turntable", (2.5, 0, 0), components=[{"type": "RotateAnimation", "mode": 1, "speed": 18}],
                 children=[box("Plinth", (0, 0.1, 0), (5.5, 0.2, 5.5), "Concrete", collider=False),
                           show_car("Car", (0, 0.2, 0), vehicles.CAR["paint"])])
    house = obj("House", (-7, 0, 14), rotation=(0, 20, 0), children=[buildings.player_house_structure()])
    planted = [("TreeSpruce", (-14, 0, 24), 11, 10), ("TreeBirch", (9, 0, 16), 8, 40),
               ("TreeOak", (15, 0, 26), 9, 75), ("TreeSpruce", (22, 0, 34), 13, 120),
               ("TreePine", (-22, 0, 34), 14, 200), ("TreeBirch", (4, 0, 30), 9, 300),
               ("TreeSpruce", (-2, 0, 40), 12, 15), ("TreeOak", (-28, 0, 18), 10, 250)]
    return [
        obj("Sun", rotation=(38, -40, 0), components=[{"type": "Light", "lightType": 1, "intensity": 1.1,
                                                       "useColorTemperature": True, "colorTemperature": 5600,
                                                       "shadows": 2}]),
        obj("Render settings", components=[{"type": "RenderSettings", "skybox": "Sky", "ambientIntensity": 1.0,
                                            "fog": True, "fogColor": "#C6DBEE", "fogMode": 3,
                                            "fogDensity": 0.012}]),
        obj("Main Camera", (0, 2.2, -9), rotation=(8, 0, 0), tag="MainCamera",
            components=[{"type": "Camera", "fieldOfView": 50, "farClipPlane": 400}, {"type": "AudioListener"}]),
        obj("Meadow", (0, -0.01, 20), scale=(24, 1, 24), components=[renderer("plane", GRASS, shadows=False)]),
        obj("Yard", (0, 0, 0), scale=(3, 1, 2.2), components=[renderer("plane", DIRT, shadows=False)]),
        plinth,
        house,
        box("Shed", (9, 1.2, 7), (3, 2.4, 2.5), "Planks", yaw=-15, collider=False),
        box("Shed roof", (9, 2.5, 7), (3.4, 0.12, 2.9), "RoofDark", yaw=-15, collider=False),
    ] + [tree(s, p, h, y) for s, p, h, y in planted] + [
        box("Fence post %d" % k, (-12 + 3 * k, 0.5, 9), (0.1, 1.0, 0.1), "Planks", collider=False) for k in range(9)
    ] + [box("Fence rail %d" % k, (0, 0.45 + 0.35 * k, 9), (24, 0.08, 0.04), "Planks", collider=False)
         for k in range(2)]

