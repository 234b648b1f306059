#!/usr/bin/env python3
"""Draws the four seasonal title-logo backgrounds (winter, autumn, summer, spring) as PNGs.

The title text itself is a label drawn over the picture by the menu; these are the seasonal
bands behind it. Run from the repository root: tools/art/make_logos.py
"""
import math
import random

from pngfile import write_png

W, H = 512, 160


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def draw(top, bottom, hills, shapes, seed):
    rnd = random.Random(seed)
    img = [[0] * (W * 4) for _ in range(H)]
    marks = [(rnd.uniform(0, W), rnd.uniform(0, H * 0.7), rnd.uniform(3, 7)) for _ in range(28)]
    for y in range(H):
        for x in range(W):
            c = mix(top, bottom, y / H)
            ridge = H * 0.72 + 14 * math.sin(x / 47.0) + 8 * math.sin(x / 13.0 + 1.3)
            if y > ridge:
                c = hills
            for mx, my, r in marks:
                d = math.hypot(x - mx, y - my)
                if d < r:
                    c = shapes
            # rounded corners, transparent outside
            cx = min(x, W - 1 - x)
            cy = min(y, H - 1 - y)
            alpha = 255
            if cx < 16 and cy < 16 and math.hypot(16 - cx, 16 - cy) > 16:
                alpha = 0
            i = x * 4
            img[y][i:i + 4] = [c[0], c[1], c[2], alpha]
    return img


seasons = {
    # picture 0: winter, 1: autumn, 2: summer, 3: spring (the menu picks them by month)
    "logo_winter.png": ((120, 160, 210), (220, 235, 250), (240, 245, 255), (255, 255, 255), 1),
    "logo_autumn.png": ((190, 110, 50), (240, 190, 110), (120, 70, 30), (210, 80, 20), 2),
    "logo_summer.png": ((60, 140, 230), (170, 215, 250), (70, 150, 50), (255, 220, 60), 3),
    "logo_spring.png": ((110, 190, 120), (210, 240, 200), (90, 170, 70), (250, 170, 210), 4),
}
for name, (top, bottom, hills, shapes, seed) in seasons.items():
    rows = draw(top, bottom, hills, shapes, seed)
    write_png("assets/textures/" + name, W, H, [v for row in rows for v in row], 4)
    print("wrote assets/textures/" + name)
