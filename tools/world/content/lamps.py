"""Lamps for the night at the player's house: the porch light. It is a NightLight on the day clock,
as the street lamps of streets.py are, with the hours below."""
from scenekit import obj, renderer

ON_HOUR, OFF_HOUR = 20.0, 5.5
PORCH = (62.0, 191.55, 2.5)          # x, z, height on the player's house wall beside the yard


def night_light(name, pos, yaw, children, lights, glows):
    return obj(name, pos, rotation=(0, yaw, 0), children=children, components=[
        {"type": "NightLight", "clock": "sun", "lights": lights, "glows": glows, "onHour": ON_HOUR,
         "offHour": OFF_HOUR}])


def world_objects(ground):
    x, z, h = PORCH
    return [night_light("Porch light", (x, ground(x, z) + h, z), 180, [
        obj("Lamp", (0, 0, 0.08), scale=(0.18, 0.22, 0.14), id="porch lamp",
            components=[renderer("sphere", {"shader": "Standard", "color": "#F4EAD0"}, shadows=False)]),
        obj("Light", (0, -0.1, 0.4), id="porch light", components=[
            {"type": "Light", "lightType": 2, "range": 8, "intensity": 1.2, "colorTemperature": 3000,
             "enabled": False}]),
    ], ["porch light"], ["porch lamp"])]
