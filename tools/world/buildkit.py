"""A small kit of building parts, all made of instanced boxes and one gable mesh, so that a whole
village costs a handful of draw calls: walls with window and door openings, window frames with
glass that mirrors the sky, doors, a gable roof with overhang and gutters, porch, chimney, and
interiors (floor, ceiling, a lamp left off for the clock to switch).

A building's own frame: origin on the ground at the middle of its footprint, the front (with the
door) facing -Z, width along X, depth along Z. `house()` puts the parts together; content modules
place houses at their sites.
"""
import math

from scenekit import box, obj, renderer

WALL = 0.2          # wall thickness
FRAME = 0.07        # window and door frame bars
OVERHANG = 0.45     # roof beyond the walls
PITCH = 32.0        # roof slope in degrees


def gable_mesh():
    """A unit triangular prism: base z -0.5..0.5 at y 0, apex at y 1, x -0.5..0.5 (faces flat-shaded)."""
    a, b, c = (-0.5, 0, -0.5), (-0.5, 0, 0.5), (-0.5, 1, 0)
    A, B, C = (0.5, 0, -0.5), (0.5, 0, 0.5), (0.5, 1, 0)
    faces = [((a, c, b), (-1, 0, 0)), ((A, B, C), (1, 0, 0))]
    s = math.sqrt(0.5 * 0.5 + 1)
    faces += [((a, A, C), (0, 0.5 / s, -1 / s)), ((a, C, c), (0, 0.5 / s, -1 / s)),
              ((b, c, C), (0, 0.5 / s, 1 / s)), ((b, C, B), (0, 0.5 / s, 1 / s)),
              ((a, b, B), (0, -1, 0)), ((a, B, A), (0, -1, 0))]
    v, n, uv, tri = [], [], [], []
    for pts, normal in faces:
        e1 = [pts[1][k] - pts[0][k] for k in range(3)]
        e2 = [pts[2][k] - pts[0][k] for k in range(3)]
        face = [e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]]
        if sum(face[k] * normal[k] for k in range(3)) < 0:
            pts = (pts[0], pts[2], pts[1])
        for p in pts:
            tri.append(len(v))
            v.append(list(p))
            n.append(list(normal))
            uv.append([p[2] + 0.5, p[1]])
    return {"name": "Gable", "closed": True, "vertices": v, "normals": n, "uv": uv, "submeshes": [tri]}


def part(name, pos, size, material, rot=(0, 0, 0), collider=True, shadows=True):
    comps = [renderer("box", material, shadows=shadows)]
    if collider:
        comps.append({"type": "BoxCollider"})
    return obj(name, pos, rotation=rot, scale=size, components=comps)


def wall(name, centre, length, height, along_x, openings, material, inner=None):
    """A straight wall split around its openings [(u, width, bottom, top)], u along the wall."""
    cx, cz = centre
    pieces = []

    def piece(label, u0, u1, y0, y1):
        if u1 - u0 < 0.01 or y1 - y0 < 0.01:
            return
        u, y = (u0 + u1) / 2, (y0 + y1) / 2
        pos = (cx + u, y, cz) if along_x else (cx, y, cz + u)
        size = (u1 - u0, y1 - y0, WALL) if along_x else (WALL, y1 - y0, u1 - u0)
        pieces.append(part("%s %s %d" % (name, label, len(pieces)), pos, size, material))

    cursor = -length / 2
    for u, w, bottom, top in sorted(openings):
        piece("solid", cursor, u - w / 2, 0, height)
        piece("below", u - w / 2, u + w / 2, 0, bottom)
        piece("above", u - w / 2, u + w / 2, top, height)
        cursor = u + w / 2
    piece("solid", cursor, length / 2, 0, height)
    return pieces


def frame(name, centre, along_x, u, w, bottom, top, facing, material, glass=None, sill=True):
    """Frame bars round an opening on the wall's outer face; a glass pane in the middle of the wall."""
    cx, cz = centre
    out = []
    depth = WALL + 0.06

    def at(du, y, dn=0.0):
        return (cx + u + du, y, cz + dn * facing) if along_x else (cx + dn * facing, y, cz + u + du)

    def size(su, sy, sd):
        return (su, sy, sd) if along_x else (sd, sy, su)

    h = top - bottom
    out.append(part(name + " frame top", at(0, top - FRAME / 2), size(w, FRAME, depth), material, collider=False))
    out.append(part(name + " frame left", at(-w / 2 + FRAME / 2, bottom + h / 2), size(FRAME, h, depth), material,
                    collider=False))
    out.append(part(name + " frame right", at(w / 2 - FRAME / 2, bottom + h / 2), size(FRAME, h, depth), material,
                    collider=False))
    if glass:
        out.append(part(name + " frame bottom", at(0, bottom + FRAME / 2), size(w, FRAME, depth), material,
                        collider=False))
        out.append(part(name + " mullion", at(0, bottom + h / 2), size(FRAME * 0.7, h, WALL * 0.6), material,
                        collider=False))
        out.append(part(name + " glass", at(0, bottom + h / 2), size(w - FRAME, h - FRAME, 0.03), glass,
                        shadows=False))
        if sill:
            out.append(part(name + " sill", at(0, bottom - 0.03, 0.12), size(w + 0.15, 0.06, 0.22), material,
                            collider=False))
    return out


def roof(w, d, h, material, gable_material, gutter_material):
    """A gable roof, ridge along X, with overhang on every side and gutters along both eaves."""
    t = math.tan(math.radians(PITCH))
    rise = (d / 2) * t
    run = d / 2 + OVERHANG
    slope = run / math.cos(math.radians(PITCH))
    width = w + 2 * OVERHANG
    parts = []
    for side, sign in (("front", -1), ("back", 1)):
        # From the eave (overhang below the wall top) up to the ridge.
        eave_y = h - OVERHANG * t
        cy = (eave_y + h + rise) / 2 + 0.08
        cz = sign * run / 2
        parts.append(part("Roof " + side, (0, cy, cz), (width, 0.14, slope + 0.08), material,
                          rot=(sign * PITCH, 0, 0)))
        parts.append(part("Gutter " + side, (0, eave_y - 0.02, sign * (run + 0.02)), (width, 0.1, 0.12),
                          gutter_material, collider=False))
    for side, x in (("left", -w / 2 + WALL / 2), ("right", w / 2 - WALL / 2)):
        parts.append(obj("Gable " + side, (x, h, 0), scale=(WALL, rise, d), components=[
            renderer("Gable", gable_material)]))
    parts.append(part("Ridge", (0, h + rise + 0.12, 0), (width, 0.12, 0.22), gutter_material, collider=False))
    return parts, rise


def house(name, pos, yaw, w, d, h, wall_mat, roof_mat, doors=((0.0, 1.0),), windows=None, porch=False,
          chimney=True, interior=False, trim="WindowFrame", door_mat="DoorWood", shop_window=False, ground=None,
          extra=(), door_leaves=True, plinth=0.0):
    """A building. `doors` are (u along the front, width); `windows` maps "front"/"back"/"left"/"right"
    to lists of u offsets (default: spread along each wall). Without `door_leaves` the doorways are
    left empty for working doors placed by the building's own content; "shut" closes them (a house
    nobody can enter). A `plinth` (metres below
    the floor) keeps a house on sloping ground from showing daylight under its walls."""
    x, z = pos
    y = ground(x, z) if ground else 0
    win_w, win_bottom, win_top = (1.1, 0.9, 2.1) if not shop_window else (2.6, 0.5, 2.6)
    if windows is None:
        windows = {"front": [-w / 3, w / 3], "back": [-w / 4, w / 4], "left": [0], "right": [0]}
    door_top = 2.1
    children = []
    sides = {
        "front": ((0, -d / 2 + WALL / 2), w, True, -1),
        "back": ((0, d / 2 - WALL / 2), w, True, 1),
        "left": ((-w / 2 + WALL / 2, 0), d - 2 * WALL, False, -1),
        "right": ((w / 2 - WALL / 2, 0), d - 2 * WALL, False, 1),
    }
    for side, (centre, length, along_x, facing) in sides.items():
        openings = []
        for u in windows.get(side, []):
            openings.append((u, win_w if side == "front" else 1.1, win_bottom if side == "front" else 0.9,
                             win_top if side == "front" else 2.1))
        if side == "front":
            openings += [(u, dw, 0, door_top) for u, dw in doors]
        children += wall("Wall " + side, centre, length, h, along_x, openings, wall_mat)
        for i, (u, ow, bottom, top) in enumerate(openings):
            is_door = side == "front" and bottom == 0
            children += frame("%s %s %d" % (side.capitalize(), "door" if is_door else "window", i), centre,
                              along_x, u, ow, bottom, top, facing, trim, None if is_door else "WindowGlass")
    for i, (u, dw) in enumerate(doors):
        # Standing open against the inside of the front wall, hinged at its left edge.
        hinge = (u - dw / 2 + 0.05, -d / 2 + WALL + 0.05)
        if door_leaves == "shut":
            children.append(part("Door %d" % i, (u, 1.03, -d / 2 + WALL / 2), (dw - 0.08, 2.04, 0.06), door_mat))
        elif door_leaves:
            children.append(part("Door %d" % i, (hinge[0] + 0.03, 1.02, hinge[1] + dw / 2),
                                 (0.05, 2.02, dw - 0.1), door_mat))
        children.append(part("Door step %d" % i, (u, 0.06, -d / 2 - 0.3), (dw + 0.6, 0.12, 0.6), "Concrete"))
    if plinth > 0:
        children.append(part("Plinth", (0, (0.1 - plinth) / 2, 0), (w + 0.08, plinth + 0.1, d + 0.08), "Concrete"))
    parts, rise = roof(w, d, h, roof_mat, wall_mat, trim)
    children += parts
    if chimney:
        children.append(part("Chimney", (w * 0.25, h + rise * 0.75, d * 0.15), (0.6, rise * 0.9 + 0.8, 0.6),
                             "Bricks"))
    if porch:
        children += [
            part("Porch floor", (0, 0.1, -d / 2 - 1.0), (2.8, 0.2, 1.8), "Planks"),
            part("Porch post L", (-1.25, 1.2, -d / 2 - 1.75), (0.12, 2.2, 0.12), trim),
            part("Porch post R", (1.25, 1.2, -d / 2 - 1.75), (0.12, 2.2, 0.12), trim),
            part("Porch roof", (0, 2.38, -d / 2 - 0.95), (3.2, 0.1, 2.0), roof_mat, rot=(-8, 0, 0)),
        ]
    if interior:
        children += [
            part("Floor", (0, 0.06, 0), (w - 2 * WALL, 0.12, d - 2 * WALL), "Floorboards", shadows=False),
            part("Ceiling", (0, h - 0.05, 0), (w - 2 * WALL, 0.1, d - 2 * WALL), "Plaster", collider=False,
                 shadows=False),
            obj("Ceiling lamp", (0, h - 0.35, 0), children=[
                part("Shade", (0, 0, 0), (0.4, 0.2, 0.4), "LampGlass", collider=False, shadows=False)],
                components=[{"type": "Light", "lightType": 2, "range": max(w, d), "intensity": 0.9,
                             "colorTemperature": 3200, "enabled": False}]),
        ]
    children += list(extra)
    return obj(name, (x, y, z), rotation=(0, yaw, 0), children=children)


def sloped_slab(name, a, b, width, material, ground, thickness=0.06):
    """A path from a to b (x, z in the world) lying on the ground at both ends."""
    (ax, az), (bx, bz) = a, b
    ya, yb = ground(ax, az), ground(bx, bz)
    length = math.hypot(bx - ax, bz - az)
    yaw = math.degrees(math.atan2(bx - ax, bz - az))
    pitch = -math.degrees(math.atan2(yb - ya, length))
    return obj(name, ((ax + bx) / 2, (ya + yb) / 2 + 0.03, (az + bz) / 2), rotation=(pitch, yaw, 0),
               scale=(width, thickness, length), components=[renderer("box", material, shadows=False)])
