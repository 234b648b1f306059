#!/usr/bin/env python3
"""Makes the money-change chime (assets/sounds/money.wav) and the drunk vignette
(assets/textures/vignette.png: white, clear in the middle, opaque towards the edges).

Run from the repository root: tools/art/make_needs_art.py
"""
import math
import struct
import wave

from pngfile import write_png

RATE = 22050


def chime():
    """Two bright coin-like notes, the second a fifth above the first."""
    out = []
    for i in range(int(RATE * 0.45)):
        t = i / RATE
        s = 0.0
        for start, f in ((0.0, 1318.5), (0.09, 1975.5)):
            if t >= start:
                u = t - start
                env = math.exp(-u * 9) * min(1.0, u * 400)
                s += env * (0.5 * math.sin(2 * math.pi * f * u) + 0.2 * math.sin(2 * math.pi * 2.76 * f * u))
        out.append(0.8 * s)
    with wave.open("assets/sounds/money.wav", "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in out))
    print("wrote assets/sounds/money.wav")


def vignette(size=256):
    pixels = bytearray()
    for j in range(size):
        for i in range(size):
            x, y = (i + 0.5) / size * 2 - 1, (j + 0.5) / size * 2 - 1
            d = min(1.0, math.hypot(x, y) / math.sqrt(2))
            a = max(0.0, min(1.0, (d - 0.35) / 0.6)) ** 1.6
            pixels += bytes([255, 255, 255, int(a * 255)])
    write_png("assets/textures/vignette.png", size, size, pixels, 4)
    print("wrote assets/textures/vignette.png")


if __name__ == "__main__":
    chime()
    vignette()
