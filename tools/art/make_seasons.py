#!/usr/bin/env python3
"""Paints the seasonal variants of the ground, the tree leaves and the roofs from their summer
textures, so each season keeps the pattern of the summer look: fresh green with blossom in
spring, browns with fallen leaves in autumn, snow in winter.

Run from the repository root after tools/art/make_textures.py: tools/art/make_seasons.py
"""
import random

from pngfile import read_png, write_png

T = "assets/textures/"
N = 128


def recolour(src, base, keep=1.0):
    """The summer picture's light and shade over a new base colour (keep: how much shade stays)."""
    w, h, ch, px = read_png(T + src)
    lum = [sum(px[i:i + 3]) / 3 for i in range(0, len(px), ch)]
    avg = sum(lum) / len(lum)
    out = []
    for l in lum:
        k = 1 + (l / avg - 1) * keep
        out.append([base[j] * k for j in range(3)])
    return w, h, out


def speckle(img, seed, count, size, colours, share=1.0):
    """Round blobs (fallen leaves, blossom, snow clumps) wrapped round the edges so it still tiles."""
    w, h, out = img
    rnd = random.Random(seed)
    for _ in range(count):
        cx, cy, r = rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(*size)
        c = rnd.choice(colours)
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r), int(cx + r) + 1):
                d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5 / r
                if d < 1:
                    p = out[(y % h) * w + (x % w)]
                    t = share * min(1.0, (1 - d) * 3)
                    p[:] = [p[j] + (c[j] - p[j]) * t for j in range(3)]
    return img


def snow(img, seed, cover):
    """Snow over the picture: white where its own shade is light, the darkest bits show through."""
    w, h, out = img
    rnd = random.Random(seed)
    lum = [sum(p) / 3 for p in out]
    lo, hi = min(lum), max(lum)
    for p, l in zip(out, lum):
        t = min(1.0, max(0.0, ((l - lo) / (hi - lo + 1e-6) + cover - 0.5) * 2.5))
        # a little of the ground's own shade stays, so a sunlit snowfield is not one flat white
        white = 172 + 24 * (l - lo) / (hi - lo + 1e-6) + rnd.uniform(-6, 6)
        p[:] = [p[0] + (white - p[0]) * t, p[1] + (white + 4 - p[1]) * t, p[2] + (white + 12 - p[2]) * t]
    return img


def save(name, img):
    w, h, out = img
    write_png(T + name, w, h, [min(255, max(0, int(v))) for p in out for v in p], 3)
    print("wrote " + T + name)


def tiles(base, seed):
    """A roof of overlapping tiles: rows with a dark lower edge."""
    rnd = random.Random(seed)
    out = []
    for y in range(N):
        for x in range(N):
            row = y // 16
            k = 0.75 + 0.25 * ((y % 16) / 16) ** 0.5 + rnd.uniform(-0.05, 0.05)
            if (x + (8 if row % 2 else 0)) % 16 == 0:
                k *= 0.7
            out.append([c * k for c in base])
    return N, N, out


LEAF_COLOURS = [(196, 92, 30), (214, 150, 40), (150, 60, 28), (180, 120, 50)]

# Ground layers: the summer textures stay as they are; the other seasons are painted from them.
save("grass_spring.png", speckle(recolour("grass.png", (104, 160, 62)), 1, 40, (0.6, 1.2),
                                 [(240, 236, 200), (236, 214, 70), (210, 170, 220)]))
save("grass_autumn.png", speckle(recolour("grass.png", (126, 112, 62)), 2, 90, (1.5, 3.5), LEAF_COLOURS, 0.8))
save("grass_winter.png", snow(recolour("grass.png", (96, 112, 80)), 3, 0.9))
save("dirt_autumn.png", speckle(recolour("dirt.png", (112, 88, 60)), 4, 60, (1.0, 2.2), LEAF_COLOURS, 0.8))
save("dirt_winter.png", snow(recolour("dirt.png", (110, 92, 70)), 5, 0.7))
save("sand_winter.png", snow(recolour("sand.png", (180, 170, 140)), 6, 0.8))

# Leaves of the trees.
summer_leaves = speckle(recolour("grass.png", (58, 104, 42), 1.6), 7, 90, (1.5, 3.0), [(40, 78, 30), (84, 130, 56)])
save("leaves_summer.png", summer_leaves)
save("leaves_spring.png", speckle(recolour("grass.png", (96, 156, 64), 1.4), 8, 60, (1.0, 2.0),
                                  [(250, 230, 236), (240, 200, 216), (250, 250, 240)]))
save("leaves_autumn.png", speckle(recolour("grass.png", (190, 110, 40), 1.6), 9, 120, (1.5, 3.0), LEAF_COLOURS))
save("leaves_winter.png", snow(recolour("grass.png", (44, 70, 40), 1.6), 10, 0.05))

# Roofs: red and grey tiles, snowed over in winter.
for name, base, seed in (("roof_red", (150, 52, 40), 11), ("roof_grey", (78, 82, 90), 13)):
    save(name + ".png", tiles(base, seed))
    save(name + "_winter.png", snow(tiles(base, seed), seed + 1, 0.45))
