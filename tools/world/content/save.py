"""The world's saver on "GameManager" (SaveLoadManager): the clock and the player it saves.

Item templates come from the modules that make the items (items.py, car_parts.py); start items
from the modules that place loose things in a new world."""


def save_manager_fields(ground):
    return {"timeManager": "sun", "player": "Player"}
