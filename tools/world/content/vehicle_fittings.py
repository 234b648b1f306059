"""Fittings of the drivable vehicles: key ignition or kick starter, dashboard needles, handbrake
lever, filler cap with its fuel tank, the tanker's cargo tank and the engine, starter and skid
sounds. vehicles.py calls it once per vehicle:

    fit(kind, root, anchors)

kind is "car", "tanker" or "moto"; root is the vehicle's root object (a scenekit dict holding
the Vehicle, CarController and Drivetrain components); anchors gives local positions [x, y, z]
relative to the root for "seat", "dashboard", "ignition", "handbrake", "filler", "cargo_filler"
(tanker), "kick" and "stop_button" (moto), "engine" and "exhaust". fit() adds the fittings as
children of root, a SoundController to it, and links the root's components to them.

The vehicle faces +z; the driver looks at the instruments along +z, so needles and the key turn
about their local z axis (positive is anticlockwise as the driver sees it).
"""
from scenekit import obj, renderer

KEY_LAYER = 1           # the lock sits on the default layer, like every other interactable
PETROL, DIESEL, TWO_STROKE = 0, 1, 2

# Per kind: tank fuel, size and starting level; the engine loop; the starter's catch and stop.
KINDS = {
    "car": {"fuel": PETROL, "tank": 45, "level": 12, "loop": "engine_petrol.wav",
            "catch": "engine_catch.wav", "stop": "engine_stop.wav"},
    "tanker": {"fuel": DIESEL, "tank": 150, "level": 50, "loop": "engine_diesel.wav",
               "catch": "engine_catch_diesel.wav", "stop": "engine_stop_diesel.wav"},
    "moto": {"fuel": TWO_STROKE, "tank": 8, "level": 3, "loop": "engine_twostroke.wav",
             "stop": "engine_stop_twostroke.wav"},
}
CARGO_TANK = 8000       # litres of diesel the tanker's cargo tank holds


def mat(color, **extra):
    m = {"shader": "Standard", "color": color}
    m.update(extra)
    return m


def part(name, mesh, position, scale, material, rotation=None, **extra):
    return obj(name, position, rotation=rotation, scale=scale, components=[renderer(mesh, material, False)], **extra)


BLACK = mat("#141414", smoothness=0.3)
CHROME = mat("#C8CCD0", metallic=0.9, smoothness=0.8)
FACE = mat("#0E0E10", smoothness=0.6)
NEEDLE = mat("#FF5A1E", emissionColor="#C03A10")
MARK = mat("#E8E8E8", emissionColor="#606060")


def component(root, kind):
    for c in root.get("components", []):
        if c["type"] == kind:
            return c
    raise ValueError("vehicle %s has no %s" % (root.get("name"), kind))


def sound(name, position, sid, **settings):
    source = {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1, "minDistance": 3}
    source.update(settings)
    return obj(name, tuple(position), components=[source], id=sid)


# ---- instruments -------------------------------------------------------------------------------

def gauge(name, position, radius, needle_id, marks):
    """A round dial facing the driver with its needle pointing up at rest; `marks` angles in degrees."""
    x, y, z = position
    ticks = [obj("Mark %d" % k, (0, 0, -0.012), rotation=(0, 0, a), children=[
        part("Tick", "box", (0, radius * 0.82, 0), (0.004, radius * 0.18, 0.002), MARK)]) for k, a in enumerate(marks)]
    return obj(name, (x, y, z), children=[
        part("Face", "cylinder", (0, 0, 0), (2 * radius, 0.008, 2 * radius), FACE, rotation=(90, 0, 0)),
        part("Bezel", "cylinder", (0, 0, 0.004), (2 * radius + 0.01, 0.006, 2 * radius + 0.01), CHROME,
             rotation=(90, 0, 0)),
        obj("Needle", (0, 0, -0.016), id=needle_id, children=[
            part("Pointer", "box", (0, radius * 0.42, 0), (0.005, radius * 0.84, 0.002), NEEDLE),
            part("Hub", "cylinder", (0, 0, 0), (0.014, 0.004, 0.014), BLACK, rotation=(90, 0, 0))]),
    ] + ticks)


def dashboard(pid, anchor, root_id, small=False):
    """Speedometer, rev counter and fuel gauge in a binnacle; the needles sweep clockwise."""
    r = 0.035 if small else 0.05
    sweep = [120 - 30 * k for k in range(9)]
    dials = [gauge("Speedometer", (-2.2 * r, 0, 0), r, pid + "-speedNeedle", sweep),
             gauge("Fuel gauge", (2.2 * r, -0.2 * r, 0), r * 0.6, pid + "-fuelNeedle", [60, 0, -60])]
    fields = {"speedNeedle": pid + "-speedNeedle", "fuelNeedle": pid + "-fuelNeedle"}
    if not small:
        dials.append(gauge("Rev counter", (0, 0.1 * r, 0), r, pid + "-rpmNeedle", sweep))
        fields["rpmNeedle"] = pid + "-rpmNeedle"
    return obj("Dashboard", tuple(anchor), rotation=(-12, 0, 0), components=[dict({
        "type": "Dashboard", "carRigidbody": root_id, "fuelTank": pid + "-filler", "drivetrain": root_id,
        "maxSpeed": 160 if small else 180, "speedMinRotation": 120, "speedMaxRotation": -120,
        "rpmMinRotation": 120, "rpmMaxRotation": -120, "fuelMinRotation": 60, "fuelMaxRotation": -60,
        "axis": 2}, **fields)], children=[
        part("Binnacle", "box", (0, 0, 0.02), (6.8 * r, 2.6 * r, 0.03), BLACK),
        part("Hood", "box", (0, 1.35 * r, -0.01), (6.8 * r, 0.01, 0.06), BLACK),
    ] + dials)


# ---- ignitions -------------------------------------------------------------------------------

def key_lock(pid, anchor, root_id, kinds):
    """The lock cylinder in the dash face; the key shows while it is in and turns with the lock."""
    return obj("Ignition lock", tuple(anchor), id=pid + "-lock", components=[
        {"type": "BoxCollider", "size": [0.07, 0.07, 0.05]},
        {"type": "Ignition", "car": root_id, "sounds": root_id, "engineSounds": pid + "-starter",
         "keySound": "key.wav", "keyLayer": KEY_LAYER, "m_key": pid + "-key", "m_lock": pid + "-lock",
         "rotations": [0, -80, -50], "startSound": "starter_engage.wav", "trySound": "starter_turn.wav",
         "endSound": kinds["catch"], "stopSound": kinds["stop"]},
    ], children=[
        part("Bezel", "cylinder", (0, 0, 0.01), (0.05, 0.01, 0.05), CHROME, rotation=(90, 0, 0)),
        part("Slot", "box", (0, 0, -0.001), (0.006, 0.022, 0.004), BLACK),
        obj("Key", (0, 0, -0.01), id=pid + "-key", active=False, children=[
            part("Blade", "box", (0, 0, 0.01), (0.004, 0.012, 0.03), CHROME),
            part("Head", "box", (0, 0, -0.02), (0.008, 0.035, 0.03), BLACK),
            part("Ring", "cylinder", (0, 0.03, -0.025), (0.022, 0.002, 0.022), CHROME, rotation=(0, 0, 90)),
        ]),
    ])


def kick_lever(pid, anchor, root_id, kinds, side):
    """The kick lever: pivot at the engine, pedal towards the rear; a kick swings it down."""
    return obj("Kick lever", tuple(anchor), id=pid + "-kick", components=[
        {"type": "BoxCollider", "size": [0.08, 0.08, 0.3], "center": [side * 0.03, 0, -0.12]},
        {"type": "BikeIgnition", "car": root_id, "sounds": root_id, "engineSounds": pid + "-starter",
         "startSound": "kick.wav", "stopSound": kinds["stop"], "startChance": 0.5, "angle": -55},
    ], children=[
        part("Arm", "box", (0, 0, -0.1), (0.025, 0.025, 0.22), CHROME),
        part("Pedal", "box", (side * 0.04, 0, -0.2), (0.08, 0.02, 0.035), BLACK),
    ])


def stop_button(pid, anchor):
    return obj("Engine stop button", tuple(anchor), components=[
        {"type": "BoxCollider", "size": [0.06, 0.05, 0.06]},
        {"type": "BikeStopEngine", "ignition": pid + "-kick"},
    ], children=[
        part("Housing", "box", (0, 0, 0), (0.045, 0.03, 0.04), BLACK),
        part("Button", "cylinder", (0, 0.018, 0), (0.022, 0.006, 0.022), mat("#D02020", emissionColor="#400000")),
    ])


# ---- fuel ------------------------------------------------------------------------------------

def filler(name, fid, anchor, fuel, size, level, drivetrain, outward, cap_colour="#2A2A2A", hatch=0.12):
    """A filler cap and its tank; `outward` is the axis the cap faces ("x+", "x-" or "y+"). A
    `hatch` wider than a cap is a cargo tank's manhole: its collider rises half a metre above it,
    so that the view's ray from a loading deck beside the tank meets it within reach."""
    rotation = {"x+": (0, 0, -90), "x-": (0, 0, 90), "y+": (0, 0, 0)}[outward]
    tank = {"type": "FuelTank", "fuelType": fuel, "tankSize": size, "fuelLevel": level, "cap": fid + "-cap",
            "effects": fid, "sfx": "fuel_pour.wav"}
    if drivetrain:
        tank["car"] = drivetrain
    return obj(name, tuple(anchor), rotation=rotation, id=fid, components=[
        {"type": "BoxCollider", "size": [hatch, 0.5, hatch], "center": [0, 0.25, 0]} if hatch > 0.3 else
        {"type": "BoxCollider", "size": [hatch, 0.06, hatch], "center": [0, 0.02, 0]},
        # Wide enough that a canister held against the filler, or set down on it, pours.
        {"type": "BoxCollider", "isTrigger": True, "size": [0.7, 0.7, 0.7], "center": [0, 0.2, 0]},
        tank,
        {"type": "AudioSource", "playOnAwake": False, "loop": True, "spatialBlend": 1, "minDistance": 2},
    ], children=[
        part("Neck", "cylinder", (0, 0.0, 0), (0.07, 0.02, 0.07), BLACK),
        part("Cap", "cylinder", (0, 0.03, 0), (0.09, 0.015, 0.09), mat(cap_colour, metallic=0.4), id=fid + "-cap"),
    ] + ([part("Hatch", "cylinder", (0, -0.01, 0), (hatch, 0.02, hatch), mat("#8A8E92", metallic=0.7))]
         if hatch > 0.3 else []))


# ---- the vehicle -----------------------------------------------------------------------------

def has_id(objects, wanted):
    return any(o.get("id") == wanted or has_id(o.get("children", []), wanted) for o in objects)


def handbrake_lever(pid, anchor, root_id, with_mesh):
    """Between the front seats, pivot at the front, grip towards the driver. The car controller
    lifts the lever itself (`handbrakeLever`). A lever low between the seats may sit inside the
    body's own collider, which stops the view's ray short of it, so the click lands on a block
    of collider filling the space between the seats above the lever: from the seat, the ray
    towards the lever enters the block before it reaches the body."""
    mesh = [obj("Handbrake lever pivot", (0, 0.02, 0), id=pid + "-lever", children=[
        part("Shaft", "box", (0, 0.02, -0.12), (0.04, 0.035, 0.26), BLACK),
        part("Grip", "box", (0, 0.03, -0.23), (0.05, 0.05, 0.09), CHROME),
    ])] if with_mesh else []
    return obj("Handbrake", tuple(anchor), components=[
        {"type": "BoxCollider", "size": [0.4, 0.45, 0.34], "center": [0, 0.225, -0.12]},
        {"type": "Handbrake", "car": root_id},
    ], children=[part("Boot", "box", (0, -0.005, -0.06), (0.08, 0.03, 0.16), BLACK)] + mesh)


def fit(kind, root, anchors):
    kinds = KINDS[kind]
    pid = root.setdefault("id", root["name"].lower().replace(" ", "-"))
    a = {k: list(v) for k, v in anchors.items()}
    children = root.setdefault("children", [])
    engine = a.get("engine", [0, 0.6, 1.2])
    side = 1 if a.get("filler", [1])[0] >= 0 else -1

    children += [
        sound("Engine sound", engine, pid + "-engine", loop=True, minDistance=4),
        sound("Starter sound", engine, pid + "-starter"),
        sound("Skid sound", [engine[0], 0.2, 0], pid + "-skid", clip="skid.wav", loop=True, playOnAwake=True,
              volume=0, minDistance=5),
        sound("Cabin sound", a.get("seat", [0, 0.8, 0]), pid + "-cabin"),
    ]
    root["components"].append({"type": "SoundController", "engine": kinds["loop"], "engineSource": pid + "-engine",
                               "skidSource": pid + "-skid"})
    outward = "y+" if kind == "moto" else ("x+" if side > 0 else "x-")
    children.append(filler("Filler cap", pid + "-filler", a["filler"], kinds["fuel"], kinds["tank"], kinds["level"],
                           pid, outward))
    if "dashboard" in a:
        children.append(dashboard(pid, a["dashboard"], pid, small=(kind == "moto")))

    vehicle, controller = component(root, "Vehicle"), component(root, "CarController")
    component(root, "Drivetrain")["fuelTank"] = pid + "-filler"
    controller.update({"effectsSounds": pid + "-cabin", "handbrakeOn": "handbrake_on.wav",
                       "handbrakeOff": "handbrake_off.wav"})
    if kind == "moto":
        children.append(kick_lever(pid, a["kick"], pid, kinds, 1 if a["kick"][0] >= 0 else -1))
        children.append(stop_button(pid, a["stop_button"]))
    else:
        children.append(key_lock(pid, a["ignition"], pid, kinds))
        vehicle["ignition"] = pid + "-lock"
        if "handbrake" in a:
            own_lever = not has_id(children, pid + "-lever")
            children.append(handbrake_lever(pid, a["handbrake"], pid, own_lever))
            if own_lever:
                controller["handbrakeLever"] = pid + "-lever"
    if kind == "tanker":
        # The tank's top is out of reach from the ground: the filler is a wide hatch that a player
        # on the station's loading gantry can point the nozzle at.
        children.append(filler("Cargo filler", pid + "-cargo", a["cargo_filler"], DIESEL, CARGO_TANK, 0, None, "y+",
                               cap_colour="#C8A020", hatch=0.9))
        vehicle["cistern"] = pid + "-cargo"
    return root
