#!/usr/bin/env python3
"""Tree meshes for the terrain: four species, each one unit tall and about one unit wide (the
terrain's tree instances scale them), with the trunk in submesh 0 and the crown in submesh 1.

Crowns are stacked cones (spruce), a flat cap on a tall bare trunk (pine) or clusters of low
lumps (birch, oak). Vertex colours darken the underside and the inner layers so that a crown
reads as a mass of foliage under a single sun. Normals of the crowns point away from the crown's
middle, which lights them softly like foliage rather than like faceted solids.

Run from the repository root (make_game_scene.py does): tools/world/trees.py
"""
import json
import math
import os
import random


class MeshBuilder:
    def __init__(self):
        self.v, self.n, self.uv, self.c = [], [], [], []
        self.sub = [[], []]

    def vertex(self, p, n, uv, shade):
        self.v.append([round(x, 4) for x in p])
        L = math.sqrt(sum(x * x for x in n)) or 1
        self.n.append([round(x / L, 4) for x in n])
        self.uv.append([round(uv[0], 4), round(uv[1], 4)])
        self.c.append([round(shade[0], 3), round(shade[1], 3), round(shade[2], 3), 1])
        return len(self.v) - 1

    def tri(self, sub, a, b, c):
        """Turned so that its front faces the way its vertex normals point, as the engine's own
        shapes are (the cross product of the first two edges along the normal)."""
        pa, pb, pc = self.v[a], self.v[b], self.v[c]
        e1 = [pb[k] - pa[k] for k in range(3)]
        e2 = [pc[k] - pa[k] for k in range(3)]
        face = [e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]]
        n = [self.n[a][k] + self.n[b][k] + self.n[c][k] for k in range(3)]
        if sum(face[k] * n[k] for k in range(3)) < 0:
            b, c = c, b
        self.sub[sub] += [a, b, c]

    def json(self, name):
        # Trunks and cones are open only underneath, where no sunlight comes from.
        return {"name": name, "closed": True, "vertices": self.v, "normals": self.n, "uv": self.uv, "colors": self.c,
                "submeshes": self.sub}


def trunk(m, radius, top, segments=6, taper=0.6, lean=(0.0, 0.0)):
    """An open tapering cylinder from the ground to `top`."""
    ring = []
    for k in range(2):
        y = top * k
        r = radius * (1 - (1 - taper) * k)
        row = []
        for i in range(segments + 1):
            a = 2 * math.pi * i / segments
            x, z = math.cos(a) * r + lean[0] * k, math.sin(a) * r + lean[1] * k
            row.append(m.vertex((x, y, z), (math.cos(a), 0.15, math.sin(a)), (i / segments, y * 4), (1, 1, 1)))
        ring.append(row)
    for i in range(segments):
        a, b, c, d = ring[0][i], ring[0][i + 1], ring[1][i], ring[1][i + 1]
        m.tri(0, a, c, b)
        m.tri(0, b, c, d)


def cone(m, base_y, top_y, radius, segments, shade, centre_y, rnd, droop=0.0):
    """A crown layer: a cone with a slightly ragged rim and an underside."""
    top = m.vertex((0, top_y, 0), (0, 1, 0), (0.5, 1), shade)
    rim = []
    for i in range(segments):
        a = 2 * math.pi * (i + rnd.uniform(-0.15, 0.15)) / segments
        r = radius * rnd.uniform(0.85, 1.1)
        y = base_y - droop * radius * rnd.uniform(0.5, 1.0)
        p = (math.cos(a) * r, y, math.sin(a) * r)
        rim.append(m.vertex(p, (p[0], (y - centre_y) + radius * 0.8, p[2]), (i / segments, 0), shade))
    under_shade = tuple(s * 0.55 for s in shade)
    bottom = m.vertex((0, base_y + (top_y - base_y) * 0.15, 0), (0, -1, 0), (0.5, 0), under_shade)
    under = [m.vertex(m.v[r], (0, -1, 0), (0, 0), under_shade) for r in rim]
    for i in range(segments):
        j = (i + 1) % segments
        m.tri(1, top, rim[j], rim[i])
        m.tri(1, bottom, under[i], under[j])


def lump(m, centre, radius, shade, crown_centre, rnd, squash=0.8):
    """A low-poly lump of leaves (an octahedron subdivided once, jittered)."""
    base = [(1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, -1, 0), (0, 0, 1), (0, 0, -1)]
    faces = [(2, 4, 0), (2, 0, 5), (2, 5, 1), (2, 1, 4), (3, 0, 4), (3, 5, 0), (3, 1, 5), (3, 4, 1)]
    pts = [list(p) for p in base]
    mid = {}

    def middle(a, b):
        key = (min(a, b), max(a, b))
        if key not in mid:
            p = [(pts[a][k] + pts[b][k]) / 2 for k in range(3)]
            L = math.sqrt(sum(x * x for x in p))
            pts.append([x / L for x in p])
            mid[key] = len(pts) - 1
        return mid[key]

    fine = []
    for a, b, c in faces:
        ab, bc, ca = middle(a, b), middle(b, c), middle(c, a)
        fine += [(a, ab, ca), (b, bc, ab), (c, ca, bc), (ab, bc, ca)]
    idx = []
    for p in pts:
        r = radius * rnd.uniform(0.85, 1.12)
        q = (centre[0] + p[0] * r, centre[1] + p[1] * r * squash, centre[2] + p[2] * r)
        # Darker underneath and towards the crown's middle: light does not reach in there.
        dark = 0.62 + 0.38 * max(0.0, min(1.0, 0.5 + p[1] * 0.5))
        s = tuple(x * dark for x in shade)
        out = [q[k] - crown_centre[k] for k in range(3)]
        idx.append(m.vertex(q, [out[0] + p[0], out[1] + p[1], out[2] + p[2]], (p[0] * 0.5 + 0.5, p[1] * 0.5 + 0.5), s))
    for a, b, c in fine:
        m.tri(1, idx[a], idx[c], idx[b])


def spruce(seed):
    rnd = random.Random(seed)
    m = MeshBuilder()
    trunk(m, 0.05, 0.45, taper=0.5)
    layers = 5
    for k in range(layers):
        t = k / (layers - 1)
        base = 0.12 + t * 0.62
        top = base + 0.36 - t * 0.1
        shade = (0.78 + 0.22 * t,) * 3
        cone(m, base, min(top, 1.0), 0.5 * (1 - t * 0.72), 9, shade, 0.55, rnd, droop=0.12)
    return m


def pine(seed):
    rnd = random.Random(seed)
    m = MeshBuilder()
    trunk(m, 0.045, 0.8, taper=0.55, lean=(0.02, -0.01))
    for k, (y, r) in enumerate([(0.66, 0.34), (0.8, 0.3), (0.9, 0.2)]):
        for j in range(3):
            a = 2 * math.pi * (j + k * 0.4) / 3
            c = (math.cos(a) * r * 0.55, y, math.sin(a) * r * 0.55)
            lump(m, c, r * 0.7, (0.85 + 0.05 * k,) * 3, (0, 0.8, 0), rnd, squash=0.45)
    return m


def broadleaf(seed, trunk_top, crown_y, spread, count, size, slim=1.0):
    rnd = random.Random(seed)
    m = MeshBuilder()
    trunk(m, 0.06 * slim, trunk_top, taper=0.55)
    centre = (0, crown_y, 0)
    lump(m, centre, size * 1.1, (0.85,) * 3, centre, rnd)
    for i in range(count):
        a = 2 * math.pi * (i + rnd.uniform(-0.2, 0.2)) / count
        up = rnd.uniform(-0.6, 1.0)
        c = (math.cos(a) * spread, crown_y + up * spread * 0.55, math.sin(a) * spread)
        lump(m, c, size * rnd.uniform(0.75, 1.0), (0.92 + 0.08 * max(up, 0),) * 3, centre, rnd)
    return m


# (mesh name, builder, trunk material, crown material, billboard colour, trunk radius in unit width)
SPECIES = [
    ("TreeSpruce", lambda: spruce(3), "Bark", "Needles", "#213F1E", 0.05),
    ("TreePine", lambda: pine(5), "PineBark", "Needles", "#27451F", 0.045),
    ("TreeBirch", lambda: broadleaf(7, 0.75, 0.68, 0.16, 5, 0.17, slim=0.75), "BirchBark", "BirchLeaves",
     "#4E7A2E", 0.045),
    ("TreeOak", lambda: broadleaf(9, 0.55, 0.62, 0.25, 6, 0.24), "Bark", "Leaves", "#34602A", 0.06),
]


def write_meshes():
    os.makedirs("assets/meshes", exist_ok=True)
    for name, build, *_ in SPECIES:
        with open("assets/meshes/%s.json" % name, "w") as f:
            json.dump(build().json(name), f, separators=(",", ":"))


if __name__ == "__main__":
    write_meshes()
    print("wrote %d tree meshes" % len(SPECIES))
