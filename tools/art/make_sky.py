#!/usr/bin/env python3
"""Paints the four sky-boxes of the day (night, dawn, day, dusk) as six faces each, and writes
their materials (assets/materials/SkyNight.json ...). The colours fall off from the horizon to
the zenith; dawn glows where the sun rises (-Z), dusk where it sets (+Z); the night has stars
and the day a few soft clouds. Each material also carries its top, horizon and bottom colour,
which the lit surfaces take as their sky light.

Run from the repository root: tools/art/make_sky.py
"""
import json
import math
import random

from pngfile import write_png

N = 192      # pixels per face side; the night has finer faces so its stars stay small points
FACES = {  # face name: direction of the pixel at face coordinates x, y in -1..1 (y up)
    "front": lambda x, y: (x, y, 1.0),
    "back": lambda x, y: (-x, y, -1.0),
    "left": lambda x, y: (-1.0, y, x),
    "right": lambda x, y: (1.0, y, -x),
    "up": lambda x, y: (x, 1.0, -y),
    "down": lambda x, y: (x, -1.0, y),
}

SKIES = {
    # zenith, horizon away from the sun, horizon towards it, ground, sun direction (or None)
    "night": dict(top=(6, 9, 24), horizon=(22, 30, 54), glow=(22, 30, 54), bottom=(8, 10, 14), sun=None,
                  stars=True, clouds=0.0, size=512),
    "dawn": dict(top=(52, 78, 140), horizon=(168, 150, 176), glow=(252, 176, 104), bottom=(60, 56, 58),
                 sun=(0, 0, -1), stars=False, clouds=0.25),
    "day": dict(top=(62, 111, 196), horizon=(198, 219, 238), glow=(198, 219, 238), bottom=(107, 107, 96),
                sun=None, stars=False, clouds=0.5),
    "dusk": dict(top=(38, 44, 100), horizon=(110, 92, 134), glow=(244, 122, 62), bottom=(44, 38, 44),
                 sun=(0, 0, 1), stars=False, clouds=0.3),
}


def lattice(seed):
    rnd = random.Random(seed)
    table = [rnd.random() for _ in range(4096)]

    def value(ix, iy, iz):
        return table[(ix * 73856093 ^ iy * 19349663 ^ iz * 83492791) & 4095]

    def at(x, y, z):  # smooth 3D value noise in 0..1
        x0, y0, z0 = math.floor(x), math.floor(y), math.floor(z)
        tx, ty, tz = x - x0, y - y0, z - z0
        tx, ty, tz = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty), tz * tz * (3 - 2 * tz)

        def lerp(a, b, t):
            return a + (b - a) * t

        c = [[[value(x0 + i, y0 + j, z0 + k) for k in (0, 1)] for j in (0, 1)] for i in (0, 1)]
        return lerp(lerp(lerp(c[0][0][0], c[0][0][1], tz), lerp(c[0][1][0], c[0][1][1], tz), ty),
                    lerp(lerp(c[1][0][0], c[1][0][1], tz), lerp(c[1][1][0], c[1][1][1], tz), ty), tx)

    return at


CLOUDS = lattice(5)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def colour(sky, d, rnd):
    x, y, z = d
    L = math.sqrt(x * x + y * y + z * z)
    x, y, z = x / L, y / L, z / L
    if y < 0:
        return mix(sky["horizon"], sky["bottom"], min(1.0, (-y) ** 0.5 * 1.6))
    towards = 0.0
    if sky["sun"]:
        sx, sy, sz = sky["sun"]
        towards = max(0.0, x * sx + y * sy + z * sz) ** 3
    horizon = mix(sky["horizon"], sky["glow"], towards)
    c = mix(horizon, sky["top"], min(1.0, y ** 0.6))
    if sky["clouds"] > 0 and y > 0.03:
        p = 1.0 / y  # clouds on a flat layer overhead, thinning out into the haze at the horizon
        n = 0.6 * CLOUDS(x * p * 2, 0, z * p * 2) + 0.4 * CLOUDS(x * p * 6, 3, z * p * 6)
        haze = min(1.0, (y - 0.03) / 0.25)
        cover = max(0.0, n - 0.55) / 0.45 * sky["clouds"] * haze * haze
        lit = mix((255, 255, 255), sky["glow"], 0.5 if sky["sun"] else 0.0)
        c = mix(c, lit, min(1.0, cover * 1.8))
    if sky["stars"] and y > 0.05 and rnd.random() < 0.0012:
        b = rnd.uniform(0.25, 0.9) ** 2 * min(1.0, y * 4)
        c = mix(c, (235, 235, 255), b)
    return c


def face(name, sky_name, sky, seed):
    rnd = random.Random(seed)
    n = sky.get("size", N)
    px = []
    for py in range(n):
        for pxl in range(n):
            x = (pxl + 0.5) / n * 2 - 1
            y = 1 - (py + 0.5) / n * 2
            c = colour(sky, FACES[name](x, y), rnd)
            px.extend(min(255, max(0, int(v))) for v in c)
    path = "assets/textures/sky_%s_%s.png" % (sky_name, name)
    write_png(path, n, n, px, 3)
    return "textures/sky_%s_%s.png" % (sky_name, name)


def hexc(c):
    return "#%02X%02X%02X" % tuple(int(v) for v in c)


for k, (sky_name, sky) in enumerate(SKIES.items()):
    faces = {name: face(name, sky_name, sky, 100 * k + i) for i, name in enumerate(FACES)}
    material = {"shader": "Skybox/6 Sided", "skyFront": faces["front"], "skyBack": faces["back"],
                "skyLeft": faces["left"], "skyRight": faces["right"], "skyUp": faces["up"],
                "skyDown": faces["down"], "skyTopColor": hexc(sky["top"]),
                "skyHorizonColor": hexc(mix(sky["horizon"], sky["glow"], 0.5)), "skyBottomColor": hexc(sky["bottom"])}
    path = "assets/materials/Sky%s.json" % sky_name.capitalize()
    with open(path, "w") as f:
        json.dump(material, f)
        f.write("\n")
    print("wrote " + path + " and its six faces")
