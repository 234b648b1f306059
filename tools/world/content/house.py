"""The player's house furnished: the front door and the bedroom door on hinges, light switches
with their lamps, a bed, a fridge (with its own door), a waste bin, a table, the television on a
stand, the fire (flames, smoke, glow, a heap of coal) and the House record that pays, burns and
holds the computer. The second house is the replacement after a fire.

Everything stands in each house's own frame (centre of the floor, front wall towards -z), on the
building sites of make_game_scene.py; the computer desk and the wall clock stay where they are."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenekit import button, call, image, material, mesh_part, obj, rect, renderer, stretch, text, ui  # noqa: E402
import buildings  # noqa: E402
import computer  # noqa: E402

PLAYER_HOUSE = (62.0, 196.0, 0.0, 9.0, 8.0, 3.2)     # x, z, yaw, width, depth, height
SECOND_HOUSE = (-70.0, 182.0, 0.0, 9.0, 8.0, 3.2)
FLOOR = 0.12                                         # the floor boards' top
PAYMENT = 150                                        # a month's payment for the player's house


mat = material


def part(name, mesh, pos, size, material, collider=True, **extra):
    return mesh_part(name, mesh, pos, size, material, collider, **extra)


def audio(key):
    return {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1}


def door(name, key, hinge, width, yaw, open_angle, material="#6B4A2E", locked=False, height=2.05):
    """A door panel hinged at `hinge` (its left edge), turning about the vertical axis."""
    return obj(name, hinge, rotation=(0, yaw, 0), id=key, components=[
        {"type": "SimpleDoor", "openAngle": open_angle + yaw, "openSpeed": 1.6, "onY": True, "onZ": False,
         "isLocked": locked, "effects": key + "-audio", "openSfx": "switch.wav", "closeSfx": "switch.wav",
         "lockSfx": "cap.wav"},
        {"type": "BoxCollider", "center": [width / 2, height / 2, 0], "size": [width, height, 0.05]}], children=[
        part("Panel", "box", (width / 2, height / 2, 0), (width - 0.02, height - 0.02, 0.045), mat(material),
             collider=False),
        part("Handle", "box", (width - 0.1, 1.0, -0.04), (0.1, 0.025, 0.025), mat("#C8C8C8", metallic=0.8),
             collider=False),
        part("Handle in", "box", (width - 0.1, 1.0, 0.04), (0.1, 0.025, 0.025), mat("#C8C8C8", metallic=0.8),
             collider=False),
        obj("Door audio", (width / 2, 1.0, 0), id=key + "-audio", components=[audio(key)]),
    ])


def switch_and_lamp(key, switch_pos, switch_yaw, lamp_pos):
    """A wall switch and the ceiling lamp it works: the shade glows while on."""
    lamp = obj("Lamp " + key, lamp_pos, children=[
        part("Cord", "cylinder", (0, 0.2, 0), (0.015, 0.2, 0.015), mat("#202020"), collider=False),
        part("Shade", "sphere", (0, 0, 0), (0.32, 0.22, 0.32), mat("#8A8070"), collider=False, id=key + "-shade"),
        obj("Light", (0, -0.2, 0), id=key + "-light", active=False, components=[
            {"type": "Light", "lightType": 2, "range": 7, "intensity": 1.4, "colorTemperature": 3000}]),
    ])
    switch = obj("Switch " + key, switch_pos, rotation=(0, switch_yaw, 0), children=[
        part("Plate", "box", (0, 0, 0.012), (0.08, 0.12, 0.012), mat("#F0EEE6"), collider=False),
        obj("Rocker", (0, 0, -0.004), rotation=(-12, 0, 0), id=key + "-rocker", components=[
            renderer("box", mat("#E0DED4")),
            {"type": "HomeLight", "spotLight": key + "-light", "lightMesh": key + "-shade",
             "onMaterial": mat("#FFF4D0", emissionColor="#FFE8B0"), "offMaterial": mat("#8A8070"),
             "materialNumber": 0, "oldButtonRotation": [-12, 0, 0], "newButtonRotation": [12, 0, 0],
             "effects": key + "-switch-audio", "buttonSfx": "switch.wav"},
            {"type": "BoxCollider", "size": [1.4, 1.4, 2.5]}], scale=(0.04, 0.06, 0.02)),
        obj("Switch audio", id=key + "-switch-audio", components=[audio(key)]),
    ])
    return [lamp, switch]


def bed(key, pos):
    x, z = pos
    return obj("Bed", (x, FLOOR, z), id=key, children=[
        part("Frame", "box", (0, 0.22, 0), (1.0, 0.3, 2.0), mat("#7A5434")),
        part("Mattress", "box", (0, 0.45, 0.02), (0.94, 0.16, 1.9), mat("#E8E4DA", 0.1), collider=False),
        part("Blanket", "box", (0, 0.54, 0.25), (0.98, 0.05, 1.4), mat("#3A5A8A", 0.1), collider=False),
        part("Pillow", "box", (0, 0.56, -0.75), (0.6, 0.1, 0.3), mat("#F6F6F0", 0.1), collider=False),
        part("Headboard", "box", (0, 0.55, -1.0), (1.0, 0.9, 0.06), mat("#6A4428")),
    ], components=[
        {"type": "Bed", "saver": "GameManager", "time": "sun"},
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.9, 0], "size": [2.0, 1.8, 2.6]}])


def fridge(pos, yaw):
    x, z = pos
    w, h, d = 0.7, 1.7, 0.65
    return obj("Fridge", (x, FLOOR, z), rotation=(0, yaw, 0), children=[
        part("Back", "box", (0, h / 2, d / 2 - 0.02), (w, h, 0.04), mat("#F2F2F0", 0.6)),
        part("Side L", "box", (-w / 2 + 0.02, h / 2, 0), (0.04, h, d), mat("#F2F2F0", 0.6)),
        part("Side R", "box", (w / 2 - 0.02, h / 2, 0), (0.04, h, d), mat("#F2F2F0", 0.6)),
        part("Top", "box", (0, h - 0.02, 0), (w, 0.04, d), mat("#F2F2F0", 0.6)),
        part("Bottom", "box", (0, 0.05, 0), (w, 0.1, d), mat("#D8D8D4", 0.6)),
        part("Shelf", "box", (0, 0.7, 0.02), (w - 0.08, 0.02, d - 0.1), mat("#DDEEF4", 0.8)),
        part("Shelf 2", "box", (0, 1.15, 0.02), (w - 0.08, 0.02, d - 0.1), mat("#DDEEF4", 0.8)),
        obj("Cold", (0, 0.9, 0.02), id="fridge-cold", components=[
            {"type": "Fridge"},
            {"type": "BoxCollider", "isTrigger": True, "size": [w - 0.1, h - 0.25, d - 0.1]}]),
        obj("Fridge light", (0, h - 0.15, 0), components=[
            {"type": "Light", "lightType": 2, "range": 1.2, "intensity": 0.6, "colorTemperature": 6000}]),
        door("Fridge door", "fridge-door", (-w / 2, 0.1, -d / 2), w, 0, -110, "#F6F6F4", height=h - 0.12),
    ])


def bin_(pos):
    x, z = pos
    return obj("Waste bin", (x, FLOOR, z), children=[
        part("Bucket", "cylinder", (0, 0.25, 0), (0.36, 0.25, 0.36), mat("#3A6A3A", 0.4), collider=False),
        part("Rim", "cylinder", (0, 0.5, 0), (0.38, 0.01, 0.38), mat("#2A4A2A"), collider=False),
        obj("Bin floor", (0, 0.03, 0), scale=(0.34, 0.06, 0.34), components=[{"type": "BoxCollider"}]),
        obj("Inside", (0, 0.3, 0), id="bin-inside", components=[
            {"type": "TrashCan"}, {"type": "BoxCollider", "isTrigger": True, "size": [0.32, 0.45, 0.32]}]),
    ])


def table(pos):
    x, z = pos
    legs = [part("Leg %d" % k, "box", (dx, 0.37, dz), (0.05, 0.74, 0.05), mat("#8A6440")) for k, (dx, dz) in
            enumerate(((-0.55, -0.35), (0.55, -0.35), (-0.55, 0.35), (0.55, 0.35)))]
    chairs = [obj("Chair %d" % k, (0, 0, s * 0.7), rotation=(0, 0 if s < 0 else 180, 0), children=[
        part("Seat", "box", (0, 0.45, 0), (0.42, 0.04, 0.42), mat("#7A5434")),
        part("Back", "box", (0, 0.7, -0.2), (0.42, 0.5, 0.04), mat("#7A5434")),
    ] + [part("Leg %d" % j, "box", (dx, 0.22, dz), (0.04, 0.44, 0.04), mat("#6A4428"), collider=False)
         for j, (dx, dz) in enumerate(((-0.18, -0.18), (0.18, -0.18), (-0.18, 0.18), (0.18, 0.18)))])
        for k, s in enumerate((-1, 1))]
    return obj("Kitchen table", (x, FLOOR, z), children=[
        part("Top", "box", (0, 0.76, 0), (1.3, 0.04, 0.85), mat("#A07A50"))] + legs + chairs)


def television(pos, yaw):
    """The television on its stand: a dark case and the screen, which the video player draws on."""
    x, z = pos
    return obj("Television", (x, FLOOR, z), rotation=(0, yaw, 0), children=[
        part("Stand", "box", (0, 0.25, 0), (1.1, 0.5, 0.45), mat("#4A3424")),
        part("Stand shelf", "box", (0, 0.12, -0.01), (1.0, 0.02, 0.42), mat("#3A2A1C"), collider=False),
        part("Case", "box", (0, 0.86, 0.05), (0.8, 0.6, 0.35), mat("#1C1C1E", 0.5), collider=False),
        obj("Screen", (0, 0.88, -0.126), scale=(0.66, 0.48, 1), id="tv-screen",
            components=[renderer("quad", {"shader": "Unlit", "color": "#101418"}, shadows=False)]),
        obj("Message", (0, 0.88, -0.13), scale=(0.66, 0.12, 1), id="tv-message-face",
            components=[renderer("quad", {"shader": "Unlit", "color": "#FFFFFF"}, shadows=False)], children=[
                obj("Message canvas", components=[
                    {"type": "Canvas", "renderMode": 1, "targetRenderer": "tv-message-face",
                     "backgroundColor": "#203040"},
                    {"type": "RectTransform", "sizeDelta": [320, 60]}], children=[
                    text("Text", stretch(4), "", 22, "#FFFFFF", id="tv-message")])]),
        obj("Set", (0, 0.86, 0.05), id="tv-set", components=[
            {"type": "Television", "player": "tv-screen-player", "message": "tv-message",
             "messageBoard": "tv-message-face"},
            {"type": "BoxCollider", "size": [0.8, 0.6, 0.35]}]),
        obj("Speaker", (0, 0.88, -0.1), id="tv-screen-player", components=[
            {"type": "VideoPlayer", "targetRenderer": "tv-screen"},
            {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 0.6, "maxDistance": 25}]),
        part("Knob", "cylinder", (0.33, 0.66, -0.13), (0.04, 0.01, 0.04), mat("#A0A0A0"), collider=False,
             rotation=(90, 0, 0)),
    ])


def fire(key, w, d, h):
    """Flames and smoke over the house, the glow, and the coal heap left behind (inactive)."""
    flames = [obj("Flames %d" % k, (fx, 0.3, fz), id="%s-flames%d" % (key, k), components=[{
        "type": "ParticleSystem", "playOnAwake": False, "looping": True, "emissionRate": 60,
        "startColor": "#FF8A20D0", "startSize": 0.9, "startLifetime": 1.4, "startSpeed": 2.2,
        "coneAngle": 14, "endSizeScale": 0.3, "maxParticles": 160}])
        for k, (fx, fz) in enumerate(((-w / 4, -d / 4), (w / 4, -d / 4), (-w / 4, d / 4), (w / 4, d / 4)))]
    smoke = obj("Smoke", (0, h, 0), id=key + "-smoke", components=[{
        "type": "ParticleSystem", "playOnAwake": False, "looping": True, "emissionRate": 25,
        "startColor": "#30302CB0", "startSize": 1.8, "startLifetime": 6, "startSpeed": 2.5,
        "coneAngle": 20, "endSizeScale": 4, "maxParticles": 200}])
    glow = obj("Glow", (0, 1.5, 0), id=key + "-glow", components=[
        {"type": "Light", "lightType": 2, "range": 25, "intensity": 3, "color": "#FF7A30", "enabled": False}])
    sound = obj("Fire sound", (0, 1.5, 0), id=key + "-fire-audio", components=[
        {"type": "AudioSource", "playOnAwake": False, "loop": True, "spatialBlend": 1, "maxDistance": 60}])
    heap = [part("Coal %d" % k, "box", (cx, 0.2 + 0.1 * (k % 3), cz), (sx, 0.4 + 0.15 * (k % 2), sz),
                 mat("#1A1614", 0.05), rotation=(0, 17 * k, 4 * (k % 3)))
            for k, (cx, cz, sx, sz) in enumerate(((-2.5, -1.5, 2.5, 2), (1.5, -2, 3, 1.6), (-1, 1.5, 3.2, 2.4),
                                                  (2.5, 2, 2, 2.2), (0, 0, 2.4, 2.4), (-3.2, 2.4, 1.4, 1.6)))]
    beams = [part("Charred beam %d" % k, "box", (bx, 0.5, bz), (0.2, 0.2, 4.5), mat("#0E0C0A"),
                  rotation=(8 * k, 35 * k, 12)) for k, (bx, bz) in enumerate(((-1.5, 0), (1.2, 0.6), (0, -1.8)))]
    coal = obj("Coal", id=key + "-coal", active=False, children=heap + beams)
    return [obj("Fire", children=flames + [smoke, glow, sound]), coal], {
        "fire": ["%s-flames%d" % (key, k) for k in range(4)] + [key + "-smoke"], "fireLight": key + "-glow",
        "coal": key + "-coal", "audioSource": key + "-fire-audio"}


def pc_home(local_desk):
    """The computer desk's place in a house, in world terms (the computer hangs from the map)."""
    x, y, z, yaw = local_desk
    return [{"position": [round(x, 3), round(y, 3), round(z, 3)], "rotation": [0, yaw, 0],
             "transform": "House computer"}]


def player_house(ground):
    x, z, yaw, w, d, h = PLAYER_HOUSE
    y = ground(x, z)
    inner_z = -d / 2 + 0.2
    part_x = 1.5                                      # the bedroom wall
    partition = [
        part("Bedroom wall A", "box", (part_x, h / 2, (inner_z + -2.0) / 2), (0.12, h, -2.0 - inner_z),
             mat("#EDE8DC")),
        part("Bedroom wall B", "box", (part_x, h / 2, (-1.0 + d / 2 - 0.2) / 2), (0.12, h, d / 2 - 0.2 + 1.0),
             mat("#EDE8DC")),
        part("Bedroom lintel", "box", (part_x, (h + 2.1) / 2, -1.5), (0.12, h - 2.1, 1.0), mat("#EDE8DC")),
    ]
    fire_objs, fire_fields = fire("home", w, d, h)
    furniture = obj("Furnishing", id="home-furnishing", children=[buildings.player_house_structure()] + partition + [
        door("Front door", "home-front-door", (-0.5, FLOOR - 0.02, -d / 2 + 0.1), 1.0, 0, -95),
        door("Bedroom door", "home-bedroom-door", (part_x, FLOOR - 0.02, -2.0), 1.0, -90, 90),
        bed("home-bed", (3.4, 2.7)),
        fridge((-3.85, 3.3), 180),
        bin_((-2.95, 3.5)),
        table((-1.4, 0.8)),
        television((-3.9, -1.2), -90),
    ] + switch_and_lamp("living", (-0.75, 1.3, inner_z + 0.02), 0, (-1.4, h - 0.45, 0.6))
      + switch_and_lamp("bedroom", (part_x + 0.08, 1.3, -2.3), 90, (3.0, h - 0.45, 1.2)))
    pc_x, pc_z, pc_yaw = computer.PC_SITE
    house = {"type": "House", "house": "home-furnishing", "mainDoor": "home-front-door", "payment": PAYMENT,
             "newHouse": "second-house", "isPurchased": True, "pcHere": True,
             "pcHome": pc_home((pc_x, ground(pc_x, pc_z) + FLOOR, pc_z, pc_yaw))}
    house.update(fire_fields)
    return obj("Player house (home)", (x, y, z), rotation=(0, yaw, 0), id="player-house", components=[house],
               children=[furniture] + fire_objs)


def second_house(ground):
    x, z, yaw, w, d, h = SECOND_HOUSE
    y = ground(x, z)
    fire_objs, fire_fields = fire("second", w, d, h)
    furniture = obj("Furnishing", id="second-furnishing", children=[buildings.second_house_structure(),
        door("Front door", "second-front-door", (-0.5, FLOOR - 0.02, -d / 2 + 0.1), 1.0, 0, -95, locked=True),
        bed("second-bed", (3.2, 2.6)),
    ])
    # The computer moves in against the left wall, facing in.
    house = {"type": "House", "house": "second-furnishing", "mainDoor": "second-front-door", "payment": 100,
             "pcHome": pc_home((x - 3.6, y + FLOOR, z + 1.0, 90.0))}
    house.update(fire_fields)
    return obj("Second house (home)", (x, y, z), rotation=(0, yaw, 0), id="second-house", components=[house],
               children=[furniture] + fire_objs)


def canvas_children():
    """The television's menu: the identifier of a video in the data folder's "Videos" folder."""
    panel = image("Panel", rect((0.5, 0.5), size=(520, 220)), "#1E2630EE", children=[
        text("Title", rect((0.5, 1), pivot=(0.5, 1), size=(500, 40), pos=(0, -12)),
             "Television: video name / Телевизор: имя видео", 20, "#FFFFFF", style=1),
        ui("Field", rect((0.5, 0.5), size=(440, 44), pos=(0, 10)), [
            {"type": "Image", "color": "#F4F4F0"},
            {"type": "InputField", "textComponent": "tv-field-text", "placeholder": "tv-field-hint",
             "characterLimit": 120}], [
            text("Hint", stretch(8), "e.g. news", 20, "#808080", align=3, id="tv-field-hint"),
            text("Text", stretch(8), "", 20, "#101010", align=3, id="tv-field-text")], id="tv-field"),
        button("Play", rect((0.5, 0), size=(180, 44), pos=(-100, 36)), "Play / Смотреть",
               [call("tv-manager", "TVManager", "Play")], id="tv-play"),
        button("Cancel", rect((0.5, 0), size=(180, 44), pos=(100, 36)), "Cancel / Отмена",
               [call("tv-manager", "TVManager", "Cancel")], id="tv-cancel"),
    ])
    return [ui("TV menu", stretch(), [{"type": "TVManager", "menu": "tv-menu", "inputField": "tv-field"}],
               [ui("Menu", stretch(), [], [panel], id="tv-menu", active=False)], id="tv-manager")]


def world_objects(ground):
    return [player_house(ground), second_house(ground)]

