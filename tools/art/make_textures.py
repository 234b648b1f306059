#!/usr/bin/env python3
"""Draws the small tiling ground and surface textures of the world as PNGs (value noise).

Run from the repository root: tools/art/make_textures.py
"""
import random

from pngfile import write_png

N = 128


def noise(seed, cells):
    rnd = random.Random(seed)
    grid = [[rnd.random() for _ in range(cells)] for _ in range(cells)]

    def at(x, y):  # tiling value noise in 0..1
        gx, gy = x / N * cells, y / N * cells
        x0, y0 = int(gx) % cells, int(gy) % cells
        x1, y1 = (x0 + 1) % cells, (y0 + 1) % cells
        tx, ty = gx - int(gx), gy - int(gy)
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        a = grid[y0][x0] + (grid[y0][x1] - grid[y0][x0]) * tx
        b = grid[y1][x0] + (grid[y1][x1] - grid[y1][x0]) * tx
        return a + (b - a) * ty

    return at


def texture(name, base, spread, seed, stripes=None):
    n1, n2, n3 = noise(seed, 4), noise(seed + 1, 16), noise(seed + 2, 64)
    px = []
    for y in range(N):
        for x in range(N):
            v = 0.5 * n1(x, y) + 0.3 * n2(x, y) + 0.2 * n3(x, y) - 0.5
            c = [min(255, max(0, int(base[i] + spread[i] * v * 2))) for i in range(3)]
            if stripes and stripes(x, y):
                c = [min(255, int(ch * 0.75)) for ch in c]
            px.extend(c)
    write_png("assets/textures/" + name, N, N, px, 3)
    print("wrote assets/textures/" + name)


texture("grass.png", (86, 128, 58), (40, 50, 30), 10)
texture("dirt.png", (120, 95, 65), (40, 30, 25), 20)
texture("sand.png", (196, 180, 130), (30, 30, 25), 30)
texture("asphalt.png", (62, 62, 66), (28, 28, 28), 40)
texture("concrete.png", (150, 150, 145), (30, 30, 30), 50)
texture("planks.png", (140, 100, 60), (40, 30, 20), 60, stripes=lambda x, y: y % 32 < 2)
texture("bricks.png", (150, 70, 50), (30, 20, 15), 70,
        stripes=lambda x, y: y % 16 < 2 or (x + (8 if (y // 16) % 2 else 0)) % 32 < 2)
texture("paving.png", (158, 152, 142), (26, 24, 22), 80, stripes=lambda x, y: x % 32 < 2 or y % 32 < 2)
