"""The drivable land vehicles: a small four-door passenger car and a motorbike by the player's
house, and a fuel tanker with its cargo tank at the warehouse.

Each vehicle root holds its Rigidbody, colliders, CarController, Drivetrain, AntiRollBars,
SkidMarks and Vehicle; the wheels are children with WheelColliders, their tyre meshes separate
objects that the car controller moves; the driver's seat has its CarEnter trigger volume; the
steering wheel (or handlebars), pedals and handbrake lever are pivots the controller turns.
The ignition, dashboard, tanks, handbrake lever interactable and sounds are added by
vehicle_fittings.fit(kind, root, anchors).

Local axes of a vehicle: x right, y up, z forward; the root sits at ground level. A seat's
origin is where the seated player's feet go: the player's eyes are 1.6 m above it. Seats are
turned 90 degrees about x because the seat puts the player at (-90, 0, 0) relative to itself.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenekit import *  # noqa: E402,F401
import vehicle_fittings  # noqa: E402
import car_parts  # noqa: E402

EYE = 1.6               # the player's eye height above its origin
VEHICLE_LAYER = 0


def mat(color, shader="Standard", **extra):
    m = {"shader": shader, "color": color}
    m.update(extra)
    return m


RUBBER = mat("#1C1C1E", smoothness=0.15)
RIM = mat("#B8BCC2", metallic=0.9, smoothness=0.7)
CHROME = mat("#D0D4D8", metallic=1.0, smoothness=0.85)
BLACK = mat("#202226", smoothness=0.3)
GLASS = mat("#A8C8DA55", "Transparent", smoothness=0.95)
HEADLIGHT = mat("#FFF6D8", emissionColor="#FFF0C0")
TAILLIGHT = mat("#B01010", emissionColor="#600000")
INDICATOR = mat("#F09020", emissionColor="#603000")
SEAT = mat("#3A3530", smoothness=0.1)
DASH = mat("#2A2C30", smoothness=0.2)
PLATE = mat("#F2F2F2")


def part(name, mesh, position, scale, material, rotation=None, collider=False, **extra):
    comps = [renderer(mesh, material)]
    if collider:
        comps.append({"type": "BoxCollider"})
    return obj(name, position, rotation=rotation, scale=scale, components=comps, **extra)


def cyl_x(name, position, diameter, width, material, **extra):
    """A cylinder lying along x (wheels, axles)."""
    return part(name, "cylinder", position, (diameter, width / 2, diameter), material, rotation=(0, 0, 90), **extra)


# ---- wheels ------------------------------------------------------------------------------------

def wheel_model(name, radius, width, rim_color=None):
    """The tyre mesh: an empty whose pose the controller sets, a tyre, a rim and spokes that show the turning."""
    d = 2 * radius
    return obj(name, children=[
        cyl_x("Tyre", (0, 0, 0), d, width, RUBBER),
        cyl_x("Rim", (0, 0, 0), d * 0.62, width * 1.04, rim_color or RIM),
        cyl_x("Hub", (0, 0, 0), d * 0.18, width * 1.12, CHROME),
        part("Spoke A", "box", (0, 0, 0), (width * 1.08, d * 0.56, d * 0.07), CHROME),
        part("Spoke B", "box", (0, 0, 0), (width * 1.08, d * 0.07, d * 0.56), CHROME),
    ])


def wheel(name, x, z, radius, width, model):
    """A wheel collider object at the top of its suspension travel (half of it is used at rest)."""
    y = radius + model["suspension"] * 0.5
    return obj(name, (x, y, z), components=[{
        "type": "WheelCollider", "radius": radius, "mass": model["wheelMass"],
        "suspensionDistance": model["suspension"],
        "suspensionSpring": {"spring": model["spring"], "damper": model["damper"], "targetPosition": 0.5},
        "wheelDampingRate": 0.05, "forceAppPointDistance": model.get("forceHeight", 0)}],
        id=model["id"] + "-" + name.replace(" ", ""))


def wheels_of(model):
    objs, models, entries = [], [], []
    for (label, x, z, steer, driven, handbrake) in model["wheels"]:
        name = "Wheel " + label
        objs.append(wheel(name, x, z, model["radius"], model["width"], model))
        models.append(dict(wheel_model(name + " model", model["radius"], model["width"], model.get("rim")),
                           id=model["id"] + "-model" + label))
        entries.append({"collider": model["id"] + "-" + name.replace(" ", ""), "steer": steer,
                        "handbrake": handbrake, "model": model["id"] + "-model" + label})
    powered = [model["id"] + "-Wheel" + w[0] for w in model["wheels"] if w[4]]
    return objs, models, entries, powered


# ---- cabin pieces ------------------------------------------------------------------------------

def seat_object(vid, position):
    x, y, z = position
    return obj("Driver seat point", (x, y - EYE, z), rotation=(90, 0, 0), id=vid + "-seat")


def seat_zone(vid, center, size):
    return obj("Seat zone", center, components=[
        {"type": "BoxCollider", "isTrigger": True, "size": list(size)},
        {"type": "CarEnter", "seat": vid + "-seat", "isCar": True}], id=vid + "-enter")


def car_seat(name, x, y, z, width=0.5):
    return obj(name, (x, y, z), children=[
        part("Cushion", "box", (0, 0, 0), (width, 0.12, 0.5), SEAT),
        part("Back", "box", (0, 0.34, -0.26), (width, 0.62, 0.12), SEAT, rotation=(-12, 0, 0)),
        part("Headrest", "box", (0, 0.74, -0.33), (width * 0.55, 0.18, 0.1), SEAT),
    ])


def steering(vid, position, tilt, diameter):
    """Steering column pivot: its z axis points along the column to the driver; the wheel spins about it."""
    r = diameter / 2
    return obj("Steering column", position, rotation=(tilt, 0, 0), children=[
        part("Column", "cylinder", (0, 0, 0.18), (0.05, 0.18, 0.05), BLACK, rotation=(90, 0, 0)),
        obj("Steering wheel", (0, 0, 0), id=vid + "-steer", children=[
            part("Rim %d" % k, "box", (r * math.cos(2 * math.pi * k / 16), r * math.sin(2 * math.pi * k / 16), 0),
                 (0.03, 2 * math.pi * r / 16 + 0.01, 0.03), BLACK, rotation=(0, 0, 360 * k / 16))
            for k in range(16)] + [
            part("Spoke L", "box", (-r * 0.5, 0, -0.01), (r, 0.04, 0.02), BLACK),
            part("Spoke R", "box", (r * 0.5, 0, -0.01), (r, 0.04, 0.02), BLACK),
            part("Spoke D", "box", (0, -r * 0.5, -0.01), (0.04, r, 0.02), BLACK),
            part("Horn pad", "cylinder", (0, 0, -0.02), (0.11, 0.02, 0.11), DASH, rotation=(90, 0, 0)),
        ]),
    ])


def pedal(vid, key, name, x, y, z, width):
    return obj(name + " pivot", (x, y, z), id=vid + "-" + key, children=[
        part("Arm", "box", (0, -0.1, 0), (0.02, 0.2, 0.02), CHROME),
        part("Pad", "box", (0, -0.21, -0.02), (width, 0.07, 0.02), BLACK, rotation=(-20, 0, 0)),
    ])


def lever(vid, position):
    return obj("Handbrake lever pivot", position, id=vid + "-lever", children=[
        part("Lever", "box", (0, 0.04, -0.13), (0.045, 0.045, 0.28), BLACK, rotation=(-15, 0, 0)),
        part("Grip", "box", (0, 0.07, -0.25), (0.05, 0.05, 0.09), CHROME),
    ])


def exhaust(vid, position, pipe_d=0.07, direction=(180, 0, 0), pipe=True):
    x, y, z = position
    pipes = [part("Exhaust pipe", "cylinder", (x, y, z + 0.12), (pipe_d, 0.15, pipe_d), CHROME, rotation=(90, 0, 0))]
    return (pipes if pipe else []) + [
        obj("Exhaust smoke", position, rotation=(-160, 0, 0), active=False, id=vid + "-smoke", components=[
            {"type": "ParticleSystem", "playOnAwake": True, "looping": True, "emissionRate": 14,
             "startSize": 0.12, "startLifetime": 1.6, "startSpeed": 0.8, "gravityModifier": -0.04,
             "coneAngle": 14, "endSizeScale": 6, "maxParticles": 60,
             "startColor": "#9A9A9AB0"}]),
    ]


def driver_body(vid, shirt):
    """The seated driver seen in the third-person view (a template the vehicle copies onto its seat)."""
    # The seat is turned 90 degrees about x; the pose turns the body back upright.
    return obj("Driver body template", (0, 0, 0), active=False, id=vid + "-driver", children=[obj("Pose", rotation=(-90, 0, 0), children=[
        part("Torso", "capsule", (0, 1.22, -0.05), (0.4, 0.32, 0.26), mat(shirt)),
        part("Head", "sphere", (0, EYE + 0.05, 0.0), (0.22, 0.25, 0.24), mat("#E0B494")),
        part("Thighs", "box", (0, 0.95, 0.22), (0.36, 0.15, 0.45), mat("#3A4660")),
        part("Shins", "box", (0, 0.68, 0.45), (0.34, 0.5, 0.13), mat("#3A4660")),
        part("Arm L", "box", (-0.21, 1.25, 0.2), (0.09, 0.09, 0.45), mat(shirt), rotation=(20, 0, 0)),
        part("Arm R", "box", (0.21, 1.25, 0.2), (0.09, 0.09, 0.45), mat(shirt), rotation=(20, 0, 0)),
    ])])


# ---- the vehicle root --------------------------------------------------------------------------

def vehicle(model, body_parts, colliders, anchors, ground, x, z, yaw, extra_children=()):
    vid = model["id"]
    wheel_objs, models, entries, powered = wheels_of(model)
    # Stand the parked vehicle on its wheels: height and tilt from the ground under them.
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    world = lambda lx, lz: (x + lx * c + lz * s, z - lx * s + lz * c)
    hs = [(w[1], w[2], ground(*world(w[1], w[2]))) for w in model["wheels"]]
    front = [h for (_, lz, h) in hs if lz > 0]
    back = [h for (_, lz, h) in hs if lz <= 0]
    left = [h for (lx, _, h) in hs if lx < 0] or [0]
    right = [h for (lx, _, h) in hs if lx > 0] or left
    length = max(w[2] for w in model["wheels"]) - min(w[2] for w in model["wheels"])
    width = (max(w[1] for w in model["wheels"]) - min(w[1] for w in model["wheels"])) or 1
    pitch = -math.degrees(math.atan2(sum(front) / len(front) - sum(back) / len(back), length))
    roll = model.get("roll", 0) + math.degrees(math.atan2(sum(right) / len(right) - sum(left) / len(left), width))
    y = sum(h for (_, _, h) in hs) / len(hs) + 0.01
    seat_pos = anchors["seat"]
    children = ([seat_object(vid, seat_pos), seat_zone(vid, *model["zone"])] + wheel_objs + models + body_parts +
                colliders + exhaust(vid, anchors["exhaust"], pipe=not model.get("boltedExhaust")) + [driver_body(vid, model["shirt"])] + list(extra_children))
    cc = dict({"type": "CarController", "carEnter": vid + "-enter", "isMotorcycle": model.get("moto", False),
               "handbrakeIsOn": not model.get("moto", False), "wheels": entries,
               "steeringWheel": vid + "-steer"}, **model["controller"])
    for key in ("throttle", "brake", "clutch"):
        if model.get(key):
            cc[key + "Pedal"] = vid + "-" + key
    if model.get("lever"):
        cc["handbrakeLever"] = vid + "-lever"
    dt = dict({"type": "Drivetrain", "exhaustSmoke": vid + "-smoke", "poweredWheels": powered},
              **model["drivetrain"])
    if os.environ.get("OUTSKIRTS_ENGINES_ON"):  # play tests before the ignitions are fitted
        dt["engineIsEnabled"] = True
    components = [
        {"type": "Rigidbody", "mass": model["mass"], "angularDrag": 0.05, "drag": 0},
        cc, dt,
    ] + [dict({"type": "AntiRollBar"}, **bar) for bar in model["bars"]] + [
        {"type": "SkidMarks"},
        {"type": "Vehicle", "vehicleName": model["name"], "price": model["price"], "playerTemplate": vid + "-driver"},
    ]
    root = obj(model["name"], (x, y, z), rotation=(pitch, yaw, roll), tag="Vehicle", layer=VEHICLE_LAYER,
               components=components, children=children, id=vid)
    vehicle_fittings.fit(model["kind"], root, anchors)
    return root


# ---- the passenger car -------------------------------------------------------------------------

CAR = {
    "id": "car", "kind": "car", "name": "Sedan", "price": 3500, "mass": 1000, "shirt": "#6A8A4A",
    "paint": "#2F5E9E", "boltedExhaust": True,
    "radius": 0.29, "width": 0.19, "suspension": 0.2, "spring": 35000, "damper": 3500, "wheelMass": 15,
    "wheels": [("FL", -0.72, 1.25, True, True, False), ("FR", 0.72, 1.25, True, True, False),
               ("RL", -0.72, -1.25, False, False, True), ("RR", 0.72, -1.25, False, False, True)],
    "zone": ((-1.05, 1.0, -0.1), (1.9, 2.0, 1.3)),  # the driver's door, clear of the front wheel and the bay
    "throttle": True, "brake": True, "clutch": True, "lever": True,
    "controller": {"maxSteerAngle": 35, "steerSpeed": 110, "steerFalloffSpeed": 18, "brakeTorque": 650,
                   "handbrakeTorque": 1500, "centerOfMass": [0, 0.42, 0.12], "dragArea": 0.8,
                   "clutchTime": 0.25},
    "drivetrain": {"minRPM": 850, "maxRPM": 6000, "autoClutchRPM": 2200,
                   "torqueCurve": [[850, 78], [2000, 104], [3300, 118], [4500, 115], [5500, 106], [6000, 90]],
                   "gearRatios": [3.5, 0, 3.67, 2.1, 1.36, 1.0, 0.82], "finalDriveRatio": 4.0,
                   "efficiency": 0.85, "engineInertia": 0.2, "engineFriction": 28, "clutchCapacity": 1.5},
    "bars": [{"wheelL": "car-WheelFL", "wheelR": "car-WheelFR", "antiRoll": 9000},
             {"wheelL": "car-WheelRL", "wheelR": "car-WheelRR", "antiRoll": 6000}],
}


def car_body(paint_hex, vid="car"):
    paint = mat(paint_hex, metallic=0.3, smoothness=0.55)
    trim = mat("#2E3034", smoothness=0.3)
    w, L = 1.64, 4.0
    # The hood, trunk lid, front doors, bumpers, plates, wheels and the engine's parts are bolted
    # on (car_parts.py); the body leaves an open engine bay under the hood.
    bay = 0.75  # the bay runs from here to the nose

    def panel(name, position, scale, rotation=None, colliders=({},)):
        """A painted body panel: sprayed through its own colliders, it takes the paint itself."""
        key = name.lower().replace(" ", "-")
        boxes = [dict({"type": "BoxCollider"}, **c) for c in colliders]
        return obj(name, position, rotation=rotation, scale=scale, id="%s-paint-%s" % (vid, key), components=[
            renderer("box", paint)] + boxes + [car_parts.paintable("%s-paint-%s" % (vid, key), paint_hex)])

    # The sides are solid round the wheel arches, not in them: a wheel taken off comes loose there
    # instead of being pushed out of the body. Boxes in the panel's own units (y 0.37..0.87, z +-1.9).
    side_len, arch = L - 0.2, (0.91, 1.59)  # arch: |z| the wheels turn in, above them from y 0.62
    def side_box(z0, z1, y0=-0.5):
        return {"center": [0, (y0 + 0.5) / 2, (z0 + z1) / 2 / side_len], "size": [1, 0.5 - y0, (z1 - z0) / side_len]}
    sides = (side_box(-side_len / 2, -arch[1]), side_box(-arch[0], arch[0]), side_box(arch[1], side_len / 2),
             side_box(-side_len / 2, side_len / 2, 0.0))

    # A pillar is sprayed through its outer skin; the wheel below it stays clear of it.
    SKIN_L, SKIN_R = ({"center": [-0.35, 0, 0], "size": [0.3, 1, 1]},), ({"center": [0.35, 0, 0], "size": [0.3, 1, 1]},)
    parts = [
        # The lower body is hollow where the cabin is: side panels, and solid only under the
        # boot, so the seats and pedals show from inside and through the windows; the engine
        # bay between the sides is open to the hood.
        panel("Side L", (-w / 2 + 0.02, 0.62, 0), (0.04, 0.5, L - 0.2), colliders=sides),
        panel("Side R", (w / 2 - 0.02, 0.62, 0), (0.04, 0.5, L - 0.2), colliders=sides),
        # Its box stays between the rear wheels.
        panel("Tail", (0, 0.62, -1.5), (w - 0.06, 0.5, 0.8), colliders=({"size": [1.2 / (w - 0.06), 1, 1]},)),
        panel("Nose panel", (0, 0.52, L / 2 - 0.12), (w - 0.08, 0.3, 0.04)),
        part("Bay floor", "box", (0, 0.38, (bay + L / 2 - 0.1) / 2), (w - 0.08, 0.02, L / 2 - 0.1 - bay), BLACK),
        part("Bay wall", "box", (0, 0.62, bay + 0.01), (w - 0.08, 0.5, 0.02), BLACK),
        part("Grille", "box", (0, 0.68, L / 2 - 0.09), (0.7, 0.16, 0.03), BLACK),
        part("Sill L", "box", (-w / 2 - 0.005, 0.4, 0), (0.03, 0.06, 2.4), trim),
        part("Sill R", "box", (w / 2 + 0.005, 0.4, 0), (0.03, 0.06, 2.4), trim),
        # Lights and plates.
        part("Headlight L", "box", (-0.58, 0.75, L / 2 - 0.09), (0.32, 0.14, 0.04), HEADLIGHT),
        part("Headlight R", "box", (0.58, 0.75, L / 2 - 0.09), (0.32, 0.14, 0.04), HEADLIGHT),
        part("Indicator L", "box", (-0.76, 0.75, L / 2 - 0.1), (0.08, 0.1, 0.04), INDICATOR),
        part("Indicator R", "box", (0.76, 0.75, L / 2 - 0.1), (0.08, 0.1, 0.04), INDICATOR),
        part("Tail light L", "box", (-0.6, 0.78, -L / 2 + 0.09), (0.34, 0.14, 0.04), TAILLIGHT),
        part("Tail light R", "box", (0.6, 0.78, -L / 2 + 0.09), (0.34, 0.14, 0.04), TAILLIGHT),
        # Cabin: pillars, roof and glass, open from inside.
        panel("Roof", (0, 1.43, -0.3), (w - 0.16, 0.06, 1.5)),
        panel("Pillar A L", (-0.74, 1.17, 0.65), (0.07, 0.6, 0.07), rotation=(-42, 0, 0), colliders=SKIN_L),
        panel("Pillar A R", (0.74, 1.17, 0.65), (0.07, 0.6, 0.07), rotation=(-42, 0, 0), colliders=SKIN_R),
        panel("Pillar B L", (-0.75, 1.14, -0.12), (0.07, 0.55, 0.09), colliders=SKIN_L),
        panel("Pillar B R", (0.75, 1.14, -0.12), (0.07, 0.55, 0.09), colliders=SKIN_R),
        panel("Pillar C L", (-0.74, 1.18, -1.17), (0.07, 0.5, 0.08), rotation=(30, 0, 0), colliders=SKIN_L),
        panel("Pillar C R", (0.74, 1.18, -1.17), (0.07, 0.5, 0.08), rotation=(30, 0, 0), colliders=SKIN_R),
        part("Windscreen", "box", (0, 1.17, 0.65), (1.42, 0.6, 0.02), GLASS, rotation=(-42, 0, 0)),
        part("Rear window", "box", (0, 1.18, -1.17), (1.42, 0.5, 0.02), GLASS, rotation=(30, 0, 0)),
        part("Window FL", "box", (-0.77, 1.14, 0.33), (0.02, 0.5, 0.82), GLASS),
        part("Window FR", "box", (0.77, 1.14, 0.33), (0.02, 0.5, 0.82), GLASS),
        part("Window RL", "box", (-0.77, 1.14, -0.6), (0.02, 0.5, 0.9), GLASS),
        part("Window RR", "box", (0.77, 1.14, -0.6), (0.02, 0.5, 0.9), GLASS),
        # Four doors: seams and handles.
        part("Door seam FL", "box", (-w / 2 - 0.003, 0.63, 0.78), (0.01, 0.5, 0.02), trim),
        part("Door seam ML", "box", (-w / 2 - 0.003, 0.63, -0.12), (0.01, 0.5, 0.02), trim),
        part("Door seam RL", "box", (-w / 2 - 0.003, 0.63, -1.05), (0.01, 0.5, 0.02), trim),
        part("Door seam FR", "box", (w / 2 + 0.003, 0.63, 0.78), (0.01, 0.5, 0.02), trim),
        part("Door seam MR", "box", (w / 2 + 0.003, 0.63, -0.12), (0.01, 0.5, 0.02), trim),
        part("Door seam RR", "box", (w / 2 + 0.003, 0.63, -1.05), (0.01, 0.5, 0.02), trim),
        part("Handle RL", "box", (-w / 2 - 0.01, 0.8, -0.85), (0.02, 0.03, 0.14), CHROME),
        part("Handle RR", "box", (w / 2 + 0.01, 0.8, -0.85), (0.02, 0.03, 0.14), CHROME),
        part("Mirror L", "box", (-0.9, 1.0, 0.68), (0.16, 0.1, 0.06), trim),
        part("Mirror R", "box", (0.9, 1.0, 0.68), (0.16, 0.1, 0.06), trim),
        # Wheel arches.
        part("Arch FL", "box", (-w / 2 + 0.05, 0.62, 1.25), (0.12, 0.14, 0.8), BLACK),
        part("Arch FR", "box", (w / 2 - 0.05, 0.62, 1.25), (0.12, 0.14, 0.8), BLACK),
        part("Arch RL", "box", (-w / 2 + 0.05, 0.62, -1.25), (0.12, 0.14, 0.8), BLACK),
        part("Arch RR", "box", (w / 2 - 0.05, 0.62, -1.25), (0.12, 0.14, 0.8), BLACK),
        # Inside: dashboard, seats, floor.
        part("Dashboard", "box", (0, 0.88, 0.62), (1.5, 0.2, 0.35), DASH),
        part("Instrument hood", "box", (-0.37, 1.0, 0.55), (0.42, 0.05, 0.16), DASH),
        part("Floor", "box", (0, 0.4, 0), (1.5, 0.04, 2.8), DASH),
        part("Tunnel", "box", (0, 0.48, 0.1), (0.22, 0.14, 1.6), DASH),
        car_seat("Driver seat", -0.37, 0.52, -0.2),
        car_seat("Passenger seat", 0.37, 0.52, -0.2),
        car_seat("Rear bench", 0, 0.52, -0.85, width=1.3),
        steering(vid, (-0.37, 0.92, 0.36), -155, 0.36),
        pedal(vid, "clutch", "Clutch pedal", -0.52, 0.75, 0.72, 0.07),
        pedal(vid, "brake", "Brake pedal", -0.37, 0.75, 0.72, 0.08),
        pedal(vid, "throttle", "Throttle pedal", -0.24, 0.75, 0.72, 0.05),
        lever(vid, (0, 0.57, -0.05)),
        part("Gear stick", "box", (0, 0.68, 0.28), (0.025, 0.25, 0.025), BLACK, rotation=(-10, 0, 0)),
        part("Gear knob", "sphere", (0, 0.81, 0.3), (0.06, 0.06, 0.06), BLACK),
    ]
    colliders = [
        # The lower shell's box lies inside the painted panels, so a spray meets the panel, and
        # between the wheels.
        obj("Body collider", components=[
            {"type": "BoxCollider", "center": [0, 0.65, (bay - L / 2 + 0.12) / 2], "size": [1.2, 0.56, bay + L / 2 - 0.12]}]),
        # Under the hood: low enough for the hood and the engine's parts to be reached from above,
        # behind the nose panel and the front bumper and between the front wheels.
        obj("Nose collider", components=[
            {"type": "BoxCollider", "center": [0, 0.55, (bay + L / 2 - 0.16) / 2], "size": [1.2, 0.36, L / 2 - 0.16 - bay]}]),
        obj("Cabin collider", components=[{"type": "BoxCollider", "center": [0, 1.18, -0.2], "size": [1.44, 0.5, 1.9]}]),
    ]
    return parts, colliders


CAR_ANCHORS = {"seat": [-0.37, 1.18, -0.22], "dashboard": [-0.37, 1.07, 0.48], "ignition": [-0.12, 0.96, 0.43],
               "handbrake": [0, 0.6, -0.15], "filler": [0.83, 0.82, -1.35], "engine": [0, 0.7, 1.4],
               "exhaust": [0.45, 0.33, -2.05]}


# ---- the fuel tanker ---------------------------------------------------------------------------

TANKER = {
    "id": "tanker", "kind": "tanker", "name": "Fuel tanker", "price": 18000, "mass": 9000, "shirt": "#3C5A8A",
    "radius": 0.5, "width": 0.32, "suspension": 0.3, "spring": 260000, "damper": 22000, "wheelMass": 80,
    "wheels": [("FL", -1.0, 2.6, True, False, False), ("FR", 1.0, 2.6, True, False, False),
               ("ML", -1.0, -1.4, False, True, True), ("MR", 1.0, -1.4, False, True, True),
               ("RL", -1.0, -2.75, False, True, True), ("RR", 1.0, -2.75, False, True, True)],
    "zone": ((-1.75, 1.3, 2.85), (1.6, 2.6, 1.9)),
    "throttle": True, "brake": True, "clutch": True, "lever": True, "rim": mat("#C02020", metallic=0.4),
    "controller": {"maxSteerAngle": 32, "steerSpeed": 80, "steerFalloffSpeed": 12, "brakeTorque": 5200,
                   "handbrakeTorque": 9000, "centerOfMass": [0, 1.05, 0.2], "dragArea": 5.5,
                   "steeringWheelAngle": 540},
    "drivetrain": {"minRPM": 650, "maxRPM": 2600, "autoClutchRPM": 1200,
                   "torqueCurve": [[650, 420], [1200, 580], [1500, 610], [2000, 560], [2600, 440]],
                   "gearRatios": [6.0, 0, 6.5, 4.0, 2.55, 1.7, 1.2, 0.9], "finalDriveRatio": 5.1,
                   "efficiency": 0.85, "engineInertia": 1.2, "engineFriction": 90, "clutchCapacity": 1.5},
    "bars": [{"wheelL": "tanker-WheelFL", "wheelR": "tanker-WheelFR", "antiRoll": 90000},
             {"wheelL": "tanker-WheelML", "wheelR": "tanker-WheelMR", "antiRoll": 70000},
             {"wheelL": "tanker-WheelRL", "wheelR": "tanker-WheelRR", "antiRoll": 70000}],
}


def tanker_body():
    cab = mat("#D8D4C8", metallic=0.2, smoothness=0.5)
    tank = mat("#D6DADF", metallic=0.35, smoothness=0.5)
    stripe = mat("#D22A22")
    frame = mat("#2A2A2A")
    parts = [
        part("Chassis L", "box", (-0.5, 0.72, -0.2), (0.16, 0.24, 7.6), frame),
        part("Chassis R", "box", (0.5, 0.72, -0.2), (0.16, 0.24, 7.6), frame),
        # The cab over the front axle.
        # The cab is built of panels round its windows, so it is a room from the driver's seat.
        part("Cab side L", "box", (-1.13, 1.275, 2.85), (0.04, 0.75, 1.7), cab),
        part("Cab side R", "box", (1.13, 1.275, 2.85), (0.04, 0.75, 1.7), cab),
        part("Cab strip L", "box", (-1.13, 2.51, 2.85), (0.04, 0.18, 1.7), cab),
        part("Cab strip R", "box", (1.13, 2.51, 2.85), (0.04, 0.18, 1.7), cab),
        part("Cab post BL", "box", (-1.13, 2.05, 2.22), (0.04, 0.75, 0.44), cab),
        part("Cab post BR", "box", (1.13, 2.05, 2.22), (0.04, 0.75, 0.44), cab),
        part("Cab post FL", "box", (-1.13, 2.05, 3.58), (0.04, 0.75, 0.24), cab),
        part("Cab post FR", "box", (1.13, 2.05, 3.58), (0.04, 0.75, 0.24), cab),
        part("Cab back", "box", (0, 1.75, 2.02), (2.3, 1.7, 0.04), cab),
        part("Cab front", "box", (0, 1.26, 3.68), (2.3, 0.73, 0.04), cab),
        part("Cab brow", "box", (0, 2.54, 3.68), (2.3, 0.13, 0.04), cab),
        part("Cab pillar L", "box", (-1.1, 2.05, 3.68), (0.1, 0.85, 0.05), cab),
        part("Cab pillar R", "box", (1.1, 2.05, 3.68), (0.1, 0.85, 0.05), cab),
        part("Cab roof", "box", (0, 2.65, 2.8), (2.25, 0.1, 1.6), cab),
        part("Windscreen", "box", (0, 2.05, 3.71), (2.1, 0.85, 0.03), GLASS),
        part("Window L", "box", (-1.16, 2.05, 2.95), (0.03, 0.75, 1.0), GLASS),
        part("Window R", "box", (1.16, 2.05, 2.95), (0.03, 0.75, 1.0), GLASS),
        part("Grille", "box", (0, 1.3, 3.71), (1.4, 0.6, 0.03), BLACK),
        part("Bumper", "box", (0, 0.75, 3.8), (2.4, 0.3, 0.18), frame),
        part("Headlight L", "box", (-0.9, 1.0, 3.71), (0.3, 0.18, 0.04), HEADLIGHT),
        part("Headlight R", "box", (0.9, 1.0, 3.71), (0.3, 0.18, 0.04), HEADLIGHT),
        part("Step L", "box", (-1.18, 0.75, 2.85), (0.2, 0.06, 0.5), CHROME),
        part("Step R", "box", (1.18, 0.75, 2.85), (0.2, 0.06, 0.5), CHROME),
        part("Mirror L", "box", (-1.35, 2.1, 3.5), (0.08, 0.4, 0.2), frame),
        part("Mirror R", "box", (1.35, 2.1, 3.5), (0.08, 0.4, 0.2), frame),
        part("Door seam L", "box", (-1.156, 1.6, 2.2), (0.01, 1.3, 0.03), frame),
        part("Door seam R", "box", (1.156, 1.6, 2.2), (0.01, 1.3, 0.03), frame),
        part("Plate front", "box", (0, 0.75, 3.9), (0.52, 0.11, 0.01), PLATE),
        part("Plate rear", "box", (0, 0.9, -4.02), (0.52, 0.11, 0.01), PLATE),
        part("Tail light L", "box", (-1.0, 0.9, -4.0), (0.25, 0.15, 0.04), TAILLIGHT),
        part("Tail light R", "box", (1.0, 0.9, -4.0), (0.25, 0.15, 0.04), TAILLIGHT),
        part("Fender F L", "box", (-1.0, 1.1, 2.6), (0.4, 0.06, 1.1), frame),
        part("Fender F R", "box", (1.0, 1.1, 2.6), (0.4, 0.06, 1.1), frame),
        part("Fender rear", "box", (0, 1.12, -2.1), (2.4, 0.06, 2.3), frame),
        # The cargo tank: a long cylinder with domed ends, a walkway and a red band.
        part("Cargo tank", "cylinder", (0, 1.95, -1.1), (2.1, 2.45, 2.1), tank, rotation=(90, 0, 0)),
        part("Tank end front", "sphere", (0, 1.95, 1.35), (2.1, 2.1, 0.5), tank),
        part("Tank end rear", "sphere", (0, 1.95, -3.55), (2.1, 2.1, 0.5), tank),
        part("Tank band", "cylinder", (0, 1.95, -1.1), (2.13, 0.2, 2.13), stripe, rotation=(90, 0, 0)),
        part("Walkway", "box", (0, 3.02, -1.1), (0.5, 0.05, 4.4), frame),
        part("Ladder", "box", (0, 1.8, -3.75), (0.4, 2.2, 0.05), CHROME),
        # Inside the cab.
        part("Dashboard", "box", (0, 1.85, 3.45), (2.1, 0.3, 0.4), DASH),
        part("Cab floor", "box", (0, 1.0, 2.85), (2.2, 0.04, 1.6), DASH),
        car_seat("Driver seat", -0.5, 1.38, 2.55, 0.55),
        car_seat("Passenger seat", 0.5, 1.38, 2.55, 0.55),
        steering("tanker", (-0.5, 1.95, 3.15), -140, 0.46),
        pedal("tanker", "clutch", "Clutch pedal", -0.68, 1.3, 3.4, 0.08),
        pedal("tanker", "brake", "Brake pedal", -0.5, 1.3, 3.4, 0.09),
        pedal("tanker", "throttle", "Throttle pedal", -0.34, 1.3, 3.4, 0.06),
        lever("tanker", (0, 1.45, 2.7)),
    ]
    colliders = [
        obj("Cab collider", components=[{"type": "BoxCollider", "center": [0, 1.75, 2.85], "size": [2.3, 1.8, 1.8]}]),
        obj("Tank collider", components=[{"type": "BoxCollider", "center": [0, 1.95, -1.1], "size": [2.1, 2.1, 5.4]}]),
        obj("Chassis collider", components=[{"type": "BoxCollider", "center": [0, 0.85, -0.2], "size": [1.4, 0.3, 7.8]}]),
    ]
    return parts, colliders


TANKER_ANCHORS = {"seat": [-0.5, 2.35, 2.55], "dashboard": [-0.5, 2.12, 3.22], "ignition": [-0.2, 1.88, 3.22],
                  "handbrake": [0, 1.5, 2.75], "filler": [1.1, 1.2, 0.5], "cargo_filler": [0, 3.1, -0.3],
                  "engine": [0, 1.3, 2.9], "exhaust": [1.1, 2.9, 1.9]}


# ---- the motorbike -----------------------------------------------------------------------------

MOTO = {
    "id": "moto", "kind": "moto", "name": "Motorbike", "price": 900, "mass": 150, "shirt": "#8A3A3A",
    "moto": True, "roll": 7, "forceHeight": 0.45,
    "radius": 0.31, "width": 0.11, "suspension": 0.16, "spring": 14000, "damper": 1400, "wheelMass": 8,
    "wheels": [("F", 0, 0.68, True, False, False), ("R", 0, -0.68, False, True, True)],
    "zone": ((0, 1.0, -0.1), (2.4, 2.0, 3.0)),
    "throttle": False, "brake": False, "clutch": False, "lever": False, "rim": mat("#2A2A2A", metallic=0.6),
    "controller": {"maxSteerAngle": 28, "steerSpeed": 90, "steerFalloffSpeed": 7, "brakeTorque": 170,
                   "handbrakeTorque": 250, "centerOfMass": [0, 0.55, 0], "dragArea": 0.55,
                   "steeringWheelAngle": 28, "steeringWheelAxis": [0, 1, 0]},
    "drivetrain": {"minRPM": 1300, "maxRPM": 8500, "autoClutchRPM": 3000,
                   "torqueCurve": [[1300, 9], [3500, 14], [6000, 17], [7500, 16], [8500, 13]],
                   "gearRatios": [3.0, 0, 2.9, 1.95, 1.45, 1.15, 0.95], "finalDriveRatio": 9.5,
                   "efficiency": 0.88, "engineInertia": 0.03, "engineFriction": 3, "clutchCapacity": 1.6},
    "bars": [{"keepUpright": True, "wheelL": "moto-WheelF", "wheelR": "moto-WheelR",
              "uprightFrequency": 6, "uprightDamping": 0.8, "maxLean": 40,
              "stand": "moto-stand"}],
}


def moto_body():
    paint = mat("#C23A1E", metallic=0.4, smoothness=0.6)
    frame = mat("#2B2B2E", metallic=0.5)
    parts = [
        part("Frame", "box", (0, 0.55, 0), (0.12, 0.1, 1.0), frame, rotation=(-8, 0, 0)),
        part("Engine", "box", (0, 0.38, 0.02), (0.26, 0.26, 0.36), mat("#6C6E72", metallic=0.7)),
        part("Cylinder fins", "box", (0, 0.52, 0.18), (0.22, 0.16, 0.16), mat("#8C8E92", metallic=0.8),
             rotation=(-20, 0, 0)),
        part("Fuel tank", "capsule", (0, 0.78, 0.22), (0.28, 0.24, 0.5), paint, rotation=(80, 0, 0)),
        part("Saddle", "box", (0, 0.8, -0.28), (0.26, 0.08, 0.6), SEAT),
        part("Tail", "box", (0, 0.75, -0.64), (0.2, 0.12, 0.22), paint, rotation=(10, 0, 0)),
        part("Tail light", "box", (0, 0.77, -0.76), (0.1, 0.05, 0.03), TAILLIGHT),
        part("Rear fender", "box", (0, 0.68, -0.74), (0.14, 0.03, 0.4), paint, rotation=(-25, 0, 0)),
        part("Swing arm", "box", (0, 0.33, -0.36), (0.16, 0.05, 0.62), frame),
        part("Footrest L", "box", (-0.17, 0.3, -0.08), (0.12, 0.025, 0.04), frame),
        part("Footrest R", "box", (0.17, 0.3, -0.08), (0.12, 0.025, 0.04), frame),
        part("Plate", "box", (0, 0.62, -0.8), (0.2, 0.1, 0.01), PLATE),
        # The fork and the handlebars turn with the steering (the controller turns "moto-steer").
        obj("Steering head", (0, 0.98, 0.55), rotation=(-25, 0, 0), children=[
            obj("Handlebars", (0, 0, 0), rotation=(0, 0, 0), id="moto-steer", children=[
                part("Fork L", "box", (-0.07, -0.4, 0), (0.035, 0.8, 0.035), CHROME),
                part("Fork R", "box", (0.07, -0.4, 0), (0.035, 0.8, 0.035), CHROME),
                part("Bar", "cylinder", (0, 0.08, -0.05), (0.025, 0.34, 0.025), CHROME, rotation=(0, 0, 90)),
                part("Grip L", "cylinder", (-0.3, 0.08, -0.05), (0.035, 0.06, 0.035), BLACK, rotation=(0, 0, 90)),
                part("Grip R", "cylinder", (0.3, 0.08, -0.05), (0.035, 0.06, 0.035), BLACK, rotation=(0, 0, 90)),
                part("Headlight", "cylinder", (0, -0.05, 0.1), (0.17, 0.04, 0.17), HEADLIGHT, rotation=(90, 0, 0)),
                part("Front fender", "box", (0, -0.66, 0.05), (0.12, 0.03, 0.36), paint),
            ]),
        ]),
        part("Mirror L", "box", (-0.27, 1.17, 0.5), (0.07, 0.05, 0.02), CHROME),
        part("Mirror R", "box", (0.27, 1.17, 0.5), (0.07, 0.05, 0.02), CHROME),
    ]
    # The side stand: down (and touching the ground once the bike leans a little left) while parked.
    stand = obj("Side stand", (-0.2, 0.28, -0.05), rotation=(0, 0, -35), id="moto-stand", children=[
        part("Leg", "box", (0, -0.14, 0), (0.03, 0.3, 0.03), frame, collider=True),
    ])
    colliders = [obj("Body collider", components=[
        {"type": "BoxCollider", "center": [0, 0.62, -0.05], "size": [0.3, 0.5, 1.5]}])]
    return parts + [stand], colliders


MOTO_ANCHORS = {"seat": [0, 1.52, -0.3], "dashboard": [0, 1.1, 0.55], "ignition": [0.1, 1.08, 0.5],
                "handbrake": [0.3, 1.06, 0.5], "filler": [0, 0.92, 0.3], "kick": [0.18, 0.4, -0.2],
                "stop_button": [0.21, 1.1, 0.47], "engine": [0, 0.4, 0.0], "exhaust": [0.16, 0.3, -0.62]}


def twin_of(model, vid, name):
    """The same model under other object ids and its own name (saves tell vehicles apart by it)."""
    bars = [{k: (v.replace(model["id"] + "-", vid + "-", 1) if isinstance(v, str) else v) for k, v in bar.items()}
            for bar in model["bars"]]
    return dict(model, id=vid, name=name, bars=bars)


def bolted_car(model, body_parts, colliders, ground, x, z, yaw, number, region, fmt, missing=()):
    root = vehicle(model, body_parts, colliders, CAR_ANCHORS, ground, x, z, yaw)
    return car_parts.bolt_up(root, model["wheels"], model["radius"], model["width"], model["paint"], number, region, fmt,
                             missing)


def world_objects(ground):
    car_body_parts, car_colliders = car_body(CAR["paint"])
    stripped_parts, stripped_colliders = car_body(CAR["paint"], "car2")
    tanker_parts, tanker_colliders = tanker_body()
    moto_parts, moto_colliders = moto_body()
    # Its twin, half taken apart: no front wheels, the engine's top end on the pallet beside it. It
    # stands where the physics lets it come to rest on its bare front end (found by running the
    # scene with its handbrake off), with the handbrake on: off, its free rear wheels let it creep
    # forward into the pallet.
    project = bolted_car(twin_of(CAR, "car2", "Sedan project"), stripped_parts, stripped_colliders, ground, 41.5, 195.5,
                         -95, "AA1234BB", "KA", 1,
                         missing=("WheelMountFL", "WheelMountFR", "Carburettor", "AirFilter", "SparkPlug1", "SparkPlug2"))
    project["position"] = [41.422, 10.964, 195.497]
    project["rotation"] = [0.06654, -0.73456, 0.06802, 0.67183]
    return [
        bolted_car(CAR, car_body_parts, car_colliders, ground, 42.0, 189.5, -95, "A123BC", "77", 0),
        project,
        vehicle(MOTO, moto_parts, moto_colliders, MOTO_ANCHORS, ground, 47.5, 183.5, -60),
        vehicle(TANKER, tanker_parts, tanker_colliders, TANKER_ANCHORS, ground, 100.0, -300.0, -90),
    ]
