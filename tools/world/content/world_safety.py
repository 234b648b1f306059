"""Keeps the player and everything loose inside the world: a catcher volume under the whole
terrain puts whatever falls into it back at a safe point in the player's yard.
"""
from scenekit import *

SAFE_POINT = (58.0, 183.0)   # x, z: the yard in front of the player's house
CATCHER_DEPTH = -40.0        # well below the lowest terrain point and the lake bed


def scene_objects(ground):
    x, z = SAFE_POINT
    return [obj("Fallen object catcher", (0, CATCHER_DEPTH, 0), scale=(4000, 20, 4000), components=[
        {"type": "BoxCollider", "isTrigger": True},
        {"type": "TrashHandler", "teleportPosition": [x, round(ground(x, z) + 1.0, 3), z]},
    ])]
