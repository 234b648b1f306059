#!/usr/bin/env python3
"""Makes the money-change chime (assets/sounds/money.wav) and the drunk vignette
(assets/textures/vignette.png: white, clear in the middle, opaque towards the edges).

Run from the repository root: tools/art/make_needs_art.py
"""
import math
import struct
import wave
import zlib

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
    rows = []
    for j in range(size):
        row = bytearray(b"\x00")
        for i in range(size):
            x, y = (i + 0.5) / size * 2 - 1, (j + 0.5) / size * 2 - 1
            d = min(1.0, math.hypot(x, y) / math.sqrt(2))
            a = max(0.0, min(1.0, (d - 0.35) / 0.6)) ** 1.6
            row += bytes([255, 255, 255, int(a * 255)])
        rows.append(bytes(row))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open("assets/textures/vignette.png", "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))
    print("wrote assets/textures/vignette.png")


if __name__ == "__main__":
    chime()
    vignette()
