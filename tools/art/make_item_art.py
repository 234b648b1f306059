#!/usr/bin/env python3
"""Draws the crosshair images and synthesises the sounds of the hand items (eating, drinking,
caps, switches, the spray hiss) as 16-bit mono WAVs.

Run from the repository root: tools/art/make_item_art.py
"""
import math
import random

from pngfile import write_png
from wavfile import RATE, write


def png(path, size, pixel):
    """Writes an RGBA PNG whose pixel (x, y) (y from the top) is pixel(x, y) -> (r, g, b, a)."""
    write_png(path, size, size, [v for y in range(size) for x in range(size) for v in pixel(x, y)], 4)
    print("wrote " + path)


def coverage(d, edge):
    """Soft edge: 1 inside distance `edge`, fading to 0 one pixel further out."""
    return max(0.0, min(1.0, edge + 0.5 - d))


def crosshairs():
    n = 32
    c = (n - 1) / 2

    def dot(x, y):  # plain: a small white dot with a dark rim, readable on sky and grass
        d = math.hypot(x - c, y - c)
        a = coverage(d, 3.0)
        w = coverage(d, 2.0)
        v = int(255 * w)
        return (v, v, v, int(255 * a * 0.9))

    def ring(x, y):  # usable: a ring around the dot
        d = math.hypot(x - c, y - c)
        a = max(coverage(d, 2.5), coverage(abs(d - 11), 1.5))
        return (255, 255, 255, int(255 * a))

    def plus(x, y):  # a part fits here: a green plus
        dx, dy = abs(x - c), abs(y - c)
        a = coverage(max(min(dx, dy) - 1.5, max(dx, dy) - 12), 0.5)
        return (80, 230, 90, int(255 * a))

    png("assets/textures/cross_plain.png", n, dot)
    png("assets/textures/cross_use.png", n, ring)
    png("assets/textures/cross_fit.png", n, plus)


def noise_burst(seed, length, smooth, decay, gain=0.8):
    rnd = random.Random(seed)
    out, lp = [], 0.0
    for i in range(int(RATE * length)):
        lp += (rnd.uniform(-1, 1) - lp) * smooth
        out.append(gain * lp * math.exp(-i / RATE * decay))
    return out


def bites():
    out = []
    for k in range(3):
        out += noise_burst(20 + k, 0.09, 0.6, 40) + [0.0] * int(RATE * 0.06)
    return out


def gulps():
    out = []
    for k in range(3):
        for i in range(int(RATE * 0.14)):
            t = i / RATE
            f = 180 + 500 * t  # a rising bubble
            out.append(0.5 * math.sin(2 * math.pi * f * t) * math.sin(math.pi * t / 0.14))
        out += [0.0] * int(RATE * 0.05)
    return out


def click(seed, pitch):
    out = noise_burst(seed, 0.04, 0.9, 120, 0.9)
    for i in range(len(out)):
        out[i] += 0.4 * math.sin(2 * math.pi * pitch * i / RATE) * math.exp(-i / RATE * 90)
    return out


def hiss():
    # One second that loops without a seam: the envelope is flat and the noise is white.
    rnd = random.Random(30)
    out, hp, prev = [], 0.0, 0.0
    for _ in range(RATE):
        s = rnd.uniform(-1, 1)
        hp = 0.85 * (hp + s - prev)  # high-passed: a hiss, not a rumble
        prev = s
        out.append(0.35 * hp)
    return out


if __name__ == "__main__":
    crosshairs()
    write("eat.wav", bites())
    write("drink.wav", gulps())
    write("cap.wav", noise_burst(40, 0.12, 0.35, 30) + click(41, 900))
    write("switch.wav", click(50, 1400))
    write("spray_cap.wav", click(60, 600))
    write("spray.wav", hiss())
