#!/usr/bin/env python3
"""Synthesises the player's footstep, jump and landing sounds as 16-bit mono WAVs.

Run from the repository root: tools/art/make_sounds.py
"""
import math
import random
import struct
import wave

RATE = 22050


def write(name, samples):
    with wave.open("assets/sounds/" + name, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples))
    print("wrote assets/sounds/" + name)


def thud(seed, length, pitch, noise, decay):
    rnd = random.Random(seed)
    out, lp = [], 0.0
    for i in range(int(RATE * length)):
        t = i / RATE
        env = math.exp(-t * decay)
        lp += (rnd.uniform(-1, 1) - lp) * noise  # low-passed noise: gravel and grass
        out.append(env * (0.6 * lp + 0.5 * math.sin(2 * math.pi * pitch * t)))
    return out


for k in range(4):
    write("footstep%d.wav" % (k + 1), thud(k, 0.16, 70 + 12 * k, 0.25 + 0.05 * k, 32))
write("jump.wav", thud(10, 0.2, 110, 0.35, 20))
write("land.wav", thud(11, 0.3, 55, 0.2, 14))
