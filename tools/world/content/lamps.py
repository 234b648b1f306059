"""Lamps for the night: street lamps along the village street, at the bus stop and the shop, a
porch light and a lit window at the player's house. Each is a NightLight on the day clock."""
from scenekit import obj, renderer

ON_HOUR, OFF_HOUR = 20.0, 5.5
STREET = [(-5.0, z) for z in (92.0, 112.0, 132.0, 152.0, 172.0)] + [(-15.5, 101.0), (18.0, 110.0), (4.5, 186.0)]
PORCH = (62.0, 191.55, 2.5)          # x, z, height on the player's house wall beside the yard
WINDOW = (59.2, 191.94, 1.5)


def night_light(name, pos, yaw, children, lights, glows):
    return obj(name, pos, rotation=(0, yaw, 0), children=children, components=[
        {"type": "NightLight", "clock": "sun", "lights": lights, "glows": glows, "onHour": ON_HOUR,
         "offHour": OFF_HOUR}])


def street_lamp(k, x, z, ground):
    key = "street lamp %d" % k
    return night_light("Street lamp %d" % (k + 1), (x, ground(x, z), z), 90 if x < 0 else -90, [
        obj("Pole", (0, 2.25, 0), scale=(0.1, 2.25, 0.1),
            components=[renderer("cylinder", {"shader": "Standard", "color": "#3A3F44"})]),
        obj("Arm", (0, 4.45, 0.45), scale=(0.06, 0.06, 0.9),
            components=[renderer("box", {"shader": "Standard", "color": "#3A3F44"})]),
        obj("Head", (0, 4.38, 0.85), scale=(0.3, 0.1, 0.45), id=key + " head",
            components=[renderer("box", {"shader": "Standard", "color": "#EFE6C8"}, shadows=False)]),
        obj("Light", (0, 4.1, 0.85), id=key + " light", components=[
            {"type": "Light", "lightType": 2, "range": 16, "intensity": 1.6, "colorTemperature": 3200,
             "enabled": False}]),
    ], [key + " light"], [key + " head"])


def world_objects(ground):
    out = [street_lamp(k, x, z, ground) for k, (x, z) in enumerate(STREET)]
    x, z, h = PORCH
    y = ground(x, z)
    out.append(night_light("Porch light", (x, y + h, z), 180, [
        obj("Lamp", (0, 0, 0.08), scale=(0.18, 0.22, 0.14), id="porch lamp",
            components=[renderer("sphere", {"shader": "Standard", "color": "#F4EAD0"}, shadows=False)]),
        obj("Light", (0, -0.1, 0.4), id="porch light", components=[
            {"type": "Light", "lightType": 2, "range": 8, "intensity": 1.2, "colorTemperature": 3000,
             "enabled": False}]),
    ], ["porch light"], ["porch lamp"]))
    x, z, h = WINDOW
    out.append(night_light("Lit window", (x, ground(x, z) + h, z), 180, [
        obj("Pane", (0, 0, 0), scale=(1.2, 0.9, 0.02), id="window pane",
            components=[renderer("box", {"shader": "Standard", "color": "#2A3440", "smoothness": 0.8},
                                 shadows=False)]),
        obj("Frame", (0, 0, -0.01), scale=(1.32, 1.02, 0.02),
            components=[renderer("box", {"shader": "Standard", "color": "#EDEDED"}, shadows=False)]),
    ], [], ["window pane"]))
    return out
