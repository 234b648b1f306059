"""Pedestrians: jointed low-poly people (a few body shapes and clothes) who stroll looped routes
through the village and round the bus stop, stopping to turn at each corner, and die into a
ragdoll when a car hits them; and a dog trotting rounds in the player's yard. Also writes the
prefab "Pedestrian" (one standard person) for tests and benchmarks."""
import math

from scenekit import obj, renderer

# A car at about 25 km/h (6.9 m/s) kills; a person never reaches that on foot.
DEATH_IMPACT = 6.9
WALK_SPEED = 1.3        # metres per second
TURN_SPEED = 120.0      # degrees per second
STRIDES = 0.95          # strides per second at the walking speed (a 1.4 m stride)

SHAPES = {  # height, build (width factor)
    "tall": (1.88, 0.95), "average": (1.76, 1.0), "short": (1.62, 1.0), "broad": (1.80, 1.22), "slim": (1.70, 0.85),
}
PEOPLE = [  # name, shape, shirt, trousers, skin, hair, route, start corner
    ("Villager Ivan", "broad", "#3A5FA0", "#2B2B30", "#E0B090", "#3A2A1A", "bus stop", 0),
    ("Villager Olga", "short", "#B0384A", "#30384A", "#EEC4A0", "#A0702A", "bus stop", 2),
    ("Villager Petr", "tall", "#4A7A3A", "#5A4A3A", "#D8A880", "#222222", "shop", 0),
    ("Villager Nina", "slim", "#D8A020", "#3A3A5A", "#F0C8A8", "#60381E", "shop", 2),
    ("Villager Boris", "average", "#6A6A6A", "#24304A", "#C89470", "#888888", "yard lane", 0),
    ("Villager Vera", "average", "#7A3A8A", "#2A2A2A", "#E8B898", "#1A1A1A", "main street", 0),
]
ROUTES = {  # corners of each loop, walked in order
    "bus stop": [(-7.5, 94.0), (-7.5, 108.0), (-19.0, 108.0), (-19.0, 94.0)],
    "shop": [(12.0, 104.0), (40.0, 104.0), (40.0, 133.0), (12.0, 133.0)],
    "yard lane": [(26.0, 184.0), (44.0, 184.0), (44.0, 172.0), (26.0, 172.0)],  # clear of the parked car and bike
    "main street": [(-6.0, 90.0), (-6.0, 170.0), (8.0, 176.0), (8.0, 90.0)],
}
DOG_RUN = (50.0, 204.0, 3.0)   # centre x, z and radius of the dog's rounds, behind the house lane


def mat(colour):
    return {"shader": "Standard", "color": colour, "smoothness": 0.15}


def part(name, mesh, pos, size, colour):
    return obj(name, pos, scale=size, components=[renderer(mesh, mat(colour))])


def proportions(shape):
    h, w = SHAPES[shape]
    s = h / 1.76
    return dict(s=s, w=w, leg=0.86 * s, hip=0.1 * s * w, torso=0.56 * s, shoulder=0.25 * s * w)


def limb_meshes(kind, p, c):
    s, w = p["s"], p["w"]
    if kind == "leg":
        return [part("Leg", "box", (0, -p["leg"] / 2, 0), (0.14 * s * w, p["leg"], 0.15 * s), c["trousers"]),
                part("Shoe", "box", (0, -p["leg"] + 0.04, 0.04 * s), (0.14 * s * w, 0.08, 0.26 * s), "#1E1A18")]
    return [part("Sleeve", "box", (0, -0.29 * s, 0), (0.1 * s * w, 0.58 * s, 0.11 * s), c["shirt"]),
            part("Hand", "sphere", (0, -0.62 * s, 0), (0.09 * s, 0.11 * s, 0.09 * s), c["skin"])]


def trunk_meshes(p, c):
    s, w, leg, t = p["s"], p["w"], p["leg"], p["torso"]
    return [part("Torso", "box", (0, leg + t / 2, 0), (0.4 * s * w, t, 0.23 * s * w), c["shirt"]),
            part("Hips", "box", (0, leg + 0.03, 0), (0.36 * s * w, 0.14 * s, 0.22 * s * w), c["trousers"]),
            part("Head", "sphere", (0, leg + t + 0.17 * s, 0), (0.23 * s, 0.26 * s, 0.24 * s), c["skin"]),
            part("Hair", "sphere", (0, leg + t + 0.24 * s, -0.02 * s), (0.25 * s, 0.16 * s, 0.26 * s), c["hair"])]


def pivots(p):
    return {"Left leg": (-p["hip"], p["leg"], 0), "Right leg": (p["hip"], p["leg"], 0),
            "Left arm": (-p["shoulder"], p["leg"] + p["torso"] - 0.04, 0),
            "Right arm": (p["shoulder"], p["leg"] + p["torso"] - 0.04, 0)}


def figure(key, p, c):
    """The animated person: limbs turn at their pivots under the body, which bobs as it steps."""
    limbs = [obj(n, pos, id="%s %s" % (key, n), children=limb_meshes("leg" if "leg" in n else "arm", p, c))
             for n, pos in pivots(p).items()]
    body = obj("Body", id=key + " body", children=trunk_meshes(p, c) + limbs)
    swing = [{"bone": "%s %s" % (key, n), "phase": ph, "weight": wt} for n, ph, wt in
             (("Left leg", 0, 1), ("Right leg", 0.5, 1), ("Left arm", 0.5, 0.7), ("Right arm", 0, 0.7))]
    return obj("Figure", id=key + " figure", children=[body], components=[{
        "type": "Animator", "parameter": "speed", "body": key + " body", "limbs": swing, "states": [
            {"name": "Idle", "threshold": 0, "swing": 2, "stepRate": 0.25},
            {"name": "Turn", "threshold": 0.2, "swing": 9, "stepRate": 1.1, "sway": 3, "bob": 0.01},
            {"name": "Walk", "threshold": 1, "swing": 27, "stepRate": STRIDES, "bob": 0.035}]}])


def ragdoll(key, p, c):
    """The same limbs as rigid bodies on character joints, hanging from the body."""
    s = p["s"]
    body_id = key + " ragdoll body"
    trunk = obj("Body", id=body_id, children=trunk_meshes(p, c), components=[
        {"type": "Rigidbody", "mass": 40, "drag": 0.1, "angularDrag": 0.5},
        {"type": "BoxCollider", "center": [0, p["leg"] + p["torso"] / 2 + 0.05 * s, 0],
         "size": [0.4 * s * p["w"], p["torso"] + 0.45 * s, 0.24 * s]}])
    limbs = []
    for n, pos in pivots(p).items():
        leg = "leg" in n
        length = p["leg"] if leg else 0.66 * s
        limbs.append(obj(n, pos, children=limb_meshes("leg" if leg else "arm", p, c), components=[
            {"type": "Rigidbody", "mass": 9 if leg else 4, "drag": 0.1, "angularDrag": 0.5},
            {"type": "BoxCollider", "center": [0, -length / 2, 0], "size": [0.13 * s, length, 0.14 * s]},
            {"type": "CharacterJoint", "connectedBody": body_id, "axis": [1, 0, 0],
             "lowTwistLimit": {"limit": -60 if leg else -90}, "highTwistLimit": {"limit": 90 if leg else 120},
             "swing1Limit": {"limit": 25 if leg else 60}, "swing2Limit": {"limit": 25 if leg else 60}}]))
    return obj("Ragdoll", id=key + " ragdoll", active=False, children=[trunk] + limbs,
               components=[{"type": "Ragdoll", "pose": key + " figure"}])


def person(name, shape, colours, points=(), key=None, position=(0, 0, 0), extra=None):
    key = key or name
    p = proportions(shape)
    npc = {"type": "NPC", "defaultPoints": list(points), "moveSpeed": WALK_SPEED, "rotationSpeed": TURN_SPEED,
           "animator": key + " figure", "moveOnStart": bool(points), "ragdollObject": key + " ragdoll",
           "animatedObject": key + " figure", "deathImpactValue": DEATH_IMPACT, "loopDefaultPoints": bool(points)}
    npc.update(extra or {})
    return obj(name, position, id=key, components=[
        {"type": "Rigidbody", "mass": 70, "useGravity": False, "constraints": 112, "drag": 4},
        {"type": "CapsuleCollider", "center": [0, 0.9 * p["s"], 0], "height": 1.8 * p["s"], "radius": 0.25 * p["w"]},
        npc], children=[figure(key, p, colours), ragdoll(key, p, colours)])


def route_points(key, corners, ground, start):
    """At each corner two waypoints: arriving along the last leg, then turned towards the next,
    so a walker stops at the corner and turns on the spot before heading on."""
    n = len(corners)
    corners = corners[start:] + corners[:start]
    pts = []
    for k, (x, z) in enumerate(corners):
        px, pz = corners[k - 1]
        nx, nz = corners[(k + 1) % n]
        arrive = math.degrees(math.atan2(x - px, z - pz))
        leave = math.degrees(math.atan2(nx - x, nz - z))
        y = round(ground(x, z), 3)
        pts.append(obj("Corner %d" % k, (x, y, z), rotation=(0, arrive, 0), id="%s corner %d" % (key, k)))
        pts.append(obj("Corner %d turned" % k, (x, y, z), rotation=(0, leave, 0), id="%s corner %d turned" % (key, k)))
    return pts


def dog():
    c = {"fur": "#8A5A2A", "dark": "#3A2A1A"}
    legs = []
    for k, (x, z, ph) in enumerate(((-0.12, 0.25, 0), (0.12, 0.25, 0.5), (-0.12, -0.25, 0.5), (0.12, -0.25, 0))):
        legs.append(obj("Leg %d" % k, (x, 0.32, z), id="dog leg %d" % k,
                        children=[part("Paw", "box", (0, -0.15, 0), (0.07, 0.32, 0.07), c["fur"])]))
    swing = [{"bone": "dog leg %d" % k, "phase": ph, "weight": 1} for k, ph in enumerate((0, 0.5, 0.5, 0))]
    x, z, r = DOG_RUN
    return [obj("Dog run", (x, 0, z), children=[
        obj("Dog", (r, 0, 0), components=[{"type": "WalkInCircle", "radius": r, "speed": 120}], children=[
            obj("Figure", id="dog figure", components=[{
                "type": "Animator", "parameter": "speed", "body": "dog body", "limbs": swing,
                "states": [{"name": "Trot", "threshold": 0, "swing": 32, "stepRate": 2.2, "bob": 0.02}]}],
                children=[obj("Body", id="dog body", children=[
                    part("Trunk", "box", (0, 0.42, 0), (0.26, 0.24, 0.7), c["fur"]),
                    part("Head", "box", (0, 0.6, 0.42), (0.2, 0.2, 0.24), c["fur"]),
                    part("Snout", "box", (0, 0.56, 0.58), (0.12, 0.1, 0.12), c["dark"]),
                    part("Ear L", "box", (-0.08, 0.72, 0.38), (0.05, 0.1, 0.06), c["dark"]),
                    part("Ear R", "box", (0.08, 0.72, 0.38), (0.05, 0.1, 0.06), c["dark"]),
                    obj("Tail", (0, 0.5, -0.38), rotation=(-40, 0, 0), scale=(0.05, 0.05, 0.25),
                        components=[renderer("box", mat(c["dark"]))])] + legs)])])])]


def world_objects(ground):
    out = []
    for name, shape, shirt, trousers, skin, hair, route, start in PEOPLE:
        key = name.lower().replace(" ", "-")
        colours = dict(shirt=shirt, trousers=trousers, skin=skin, hair=hair)
        pts = route_points(key, ROUTES[route], ground, start)
        out.append(obj(name + " route", children=pts))
        out.append(person(name, shape, colours, [p["id"] for p in pts], key=key))
    x, z, _ = DOG_RUN
    run = dog()
    run[0]["position"] = [x, round(ground(x, z), 3), z]
    return out + run


def prefab_files():
    colours = dict(shirt="#3A5FA0", trousers="#2B2B30", skin="#E0B090", hair="#3A2A1A")
    return {"Pedestrian": person("Pedestrian", "average", colours, key="pedestrian")}
