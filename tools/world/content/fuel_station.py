"""The fuel station by the main road: a forecourt under a canopy with a petrol pump and a diesel
pump on one island, and a tanker bay north of it with the tanker-only pump and a loading
gantry, whose deck (up a ladder) puts the filler on top of a tanker's cargo tank in reach.

Each pump is a `Refuel` on the pump body's collider ("Action" takes or hangs up the nozzle);
the nozzle hanging on its hook is the pump's `fuelPumpModel`. The station's shop building is
placed elsewhere.
"""
from scenekit import box, obj, renderer

STATION = (12.0, -150.0)        # centre of the forecourt, east of the main road
PETROL, DIESEL = 0, 1


def mat(color, **extra):
    m = {"shader": "Standard", "color": color}
    m.update(extra)
    return m


def part(name, mesh, position, scale, material, rotation=None, collider=False, **extra):
    comps = [renderer(mesh, material)]
    if collider:
        comps.append({"type": "BoxCollider"})
    return obj(name, position, rotation=rotation, scale=scale, components=comps, **extra)


STEEL = mat("#9EA4AA", metallic=0.7, smoothness=0.5)
RUBBER = mat("#151515", smoothness=0.3)
WHITE = mat("#ECECE6")
CONCRETE = "Concrete"


def nozzle(pid, side):
    """The nozzle on its hook on the pump's `side` (+1 east, -1 west) face, with its hose."""
    x = side * 0.39
    return [
        part("Hook", "box", (x, 1.15, 0.12), (0.06, 0.05, 0.14), STEEL),
        obj("Nozzle on hook", (x + side * 0.05, 1.12, 0.12), id=pid + "-nozzle", children=[
            part("Grip", "box", (0, -0.05, 0), (0.05, 0.13, 0.05), RUBBER),
            part("Trigger guard", "box", (0, -0.07, -0.04), (0.035, 0.06, 0.02), STEEL),
            part("Spout", "cylinder", (0, 0.04, 0.06), (0.022, 0.07, 0.022), STEEL, rotation=(60, 0, 0)),
        ]),
        # The hose leaves the body low, hangs in a loop and rises to the nozzle's grip.
        part("Hose down", "cylinder", (x + side * 0.06, 0.75, -0.1), (0.035, 0.3, 0.035), RUBBER, rotation=(12, 0, 0)),
        part("Hose loop", "cylinder", (x + side * 0.07, 0.48, 0.03), (0.035, 0.14, 0.035), RUBBER,
             rotation=(90, 0, 0)),
        part("Hose up", "cylinder", (x + side * 0.07, 0.78, 0.13), (0.035, 0.28, 0.035), RUBBER, rotation=(-8, 0, 0)),
    ]


def pump(name, pid, position, fuel, colour, tanker_only=False, yaw=0.0):
    """A dispenser: body, price display on both faces, fuel colour band, nozzle on the east face."""
    body, band = mat(colour, smoothness=0.4), mat(colour, emissionColor=colour)
    display = mat("#10261A", emissionColor="#3A7A4A", smoothness=0.8)
    x, y, z = position
    return obj(name, (x, y, z), rotation=(0, yaw, 0), id=pid, components=[
        {"type": "BoxCollider", "size": [0.9, 1.9, 0.55], "center": [0, 0.95, 0]},
        {"type": "Refuel", "fuelPumpModel": pid + "-nozzle", "fuelType": fuel, "onlyForCisterns": tanker_only,
         "effects": pid + "-sound", "nozzleSound": "pump_nozzle.wav"},
    ], children=[
        part("Plinth", "box", (0, 0.08, 0), (0.8, 0.16, 0.5), mat("#3A3A3A")),
        part("Body", "box", (0, 0.9, 0), (0.7, 1.5, 0.45), body),
        part("Head", "box", (0, 1.78, 0), (0.74, 0.26, 0.5), WHITE),
        part("Band", "box", (0, 1.6, 0), (0.72, 0.1, 0.47), band),
        part("Display east", "box", (0.36, 1.3, 0), (0.01, 0.26, 0.34), display),
        part("Display west", "box", (-0.36, 1.3, 0), (0.01, 0.26, 0.34), display),
        part("Grade east", "box", (0.356, 1.78, 0), (0.01, 0.14, 0.3), band),
        part("Grade west", "box", (-0.356, 1.78, 0), (0.01, 0.14, 0.3), band),
        obj("Pump sound", (0, 1.1, 0), id=pid + "-sound",
            components=[{"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1, "minDistance": 2}]),
    ] + nozzle(pid, 1))


def canopy(length, width, height):
    pillars = [part("Pillar %d" % k, "box", (sx * (width / 2 - 0.6), height / 2, sz * (length / 2 - 1.0)),
                    (0.35, height, 0.35), WHITE, collider=True)
               for k, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))]
    fascia = mat("#C62828", emissionColor="#3A0A0A")
    return obj("Canopy", (0, 0, 0), children=pillars + [
        part("Roof", "box", (0, height + 0.2, 0), (width, 0.4, length), WHITE, collider=True),
        part("Fascia west", "box", (-width / 2 - 0.03, height + 0.2, 0), (0.06, 0.6, length), fascia),
        part("Fascia east", "box", (width / 2 + 0.03, height + 0.2, 0), (0.06, 0.6, length), fascia),
        part("Fascia south", "box", (0, height + 0.2, -length / 2 - 0.03), (width, 0.6, 0.06), fascia),
        part("Fascia north", "box", (0, height + 0.2, length / 2 + 0.03), (width, 0.6, 0.06), fascia),
        obj("Canopy light", (0, height - 0.2, 0), components=[
            # A point light under the roof: a directional one would light the whole world.
            {"type": "Light", "lightType": 2, "range": 14, "intensity": 1.2, "color": "#FFF4E0"}]),
    ])


def gantry(x, z, deck, length):
    """A loading deck beside the tanker bay, with a ladder up from the south and a rail on the east."""
    parts = [part("Deck", "box", (x, deck - 0.05, z), (1.6, 0.1, length), mat("#6E7378", metallic=0.5),
                  collider=True),
             part("Rail", "box", (x + 0.78, deck + 0.5, z), (0.05, 0.05, length), mat("#E0B020")),
             part("Rail post S", "box", (x + 0.78, deck + 0.25, z - length / 2 + 0.1), (0.05, 0.5, 0.05),
                  mat("#E0B020")),
             part("Rail post N", "box", (x + 0.78, deck + 0.25, z + length / 2 - 0.1), (0.05, 0.5, 0.05),
                  mat("#E0B020"))]
    for k in range(4):
        parts.append(part("Leg %d" % k, "box", (x + (k % 2 - 0.5) * 1.0, (deck - 0.1) / 2,
                                                 z + (k // 2 - 0.5) * (length - 0.3)), (0.12, deck - 0.1, 0.12),
                          STEEL, collider=True))
    # A ladder up the deck's south end: its trigger volume lifts a player holding forward.
    rungs = [part("Rung %d" % k, "box", (0, 0.3 * (k + 1), 0), (0.5, 0.05, 0.05), STEEL) for k in range(int(deck / 0.3))]
    parts.append(obj("Ladder", (x, 0, z - length / 2 - 0.06), children=[
        part("Side L", "box", (-0.28, (deck + 0.9) / 2, 0), (0.06, deck + 0.9, 0.06), STEEL),
        part("Side R", "box", (0.28, (deck + 0.9) / 2, 0), (0.06, deck + 0.9, 0.06), STEEL),
        # frictionless, so a player pressing into the ladder still slides up it
        obj("Back", (0, deck / 2, 0.04), scale=(0.6, deck, 0.02), components=[
            renderer("box", STEEL), {"type": "BoxCollider", "material": {"friction": 0}}]),
        obj("Climb volume", (0, (deck + 0.3) / 2, -0.35), scale=(0.8, deck + 0.3, 0.6),
            components=[{"type": "BoxCollider", "isTrigger": True}, {"type": "Ladder"}]),
    ] + rungs))
    return obj("Loading gantry", (0, 0, 0), children=parts)


def world_objects(ground):
    cx, cz = STATION
    y = ground(cx, cz)
    forecourt = box("Forecourt", (0, -0.03, 2), (18, 0.1, 34), CONCRETE)
    # From the forecourt's edge to the shop's door, which faces the pumps.
    apron = box("Shop apron", (11.6, -0.03, 0), (5.4, 0.1, 12), CONCRETE)
    # The islands end a short step beyond their pumps, so a pump can be reached from the end too.
    island = box("Pump island", (0, 0.08, -3), (1.4, 0.16, 4.6), CONCRETE)
    tanker_island = box("Tanker island", (-3.5, 0.08, 10), (1.2, 0.16, 1.6), CONCRETE)
    return [obj("Fuel station", (cx, y, cz), children=[
        forecourt, apron, island, canopy(12, 9, 4.5),
        pump("Petrol pump", "petrolPump", (0, 0.16, -4.5), PETROL, "#C62828"),
        pump("Diesel pump", "dieselPump", (0, 0.16, -1.5), DIESEL, "#2E7D32"),
        tanker_island,
        pump("Tanker pump", "tankerPump", (-3.5, 0.16, 10), DIESEL, "#1F5FA8", tanker_only=True),
        # A tanker parked with its tank beside the deck (centre line about 1 m west of its
        # edge) has its cargo filler within the nozzle's reach from the deck.
        gantry(2.8, 11, 2.0, 5),
    ])]
