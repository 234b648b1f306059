#!/usr/bin/env python3
"""Draws the house computer's desktop art (pointer, icons, start-button mark) as pixel-art PNGs
and synthesises its sounds (click, boot chime, shut-down, fan hum, good and bad beeps).

Run from the repository root: tools/art/make_computer_art.py
"""
import math
import random

from pngfile import write_png
from wavfile import RATE, write

POINTER = [  # the classic arrow: X outline, o fill
    "X...........",
    "XX..........",
    "XoX.........",
    "XooX........",
    "XoooX.......",
    "XooooX......",
    "XoooooX.....",
    "XooooooX....",
    "XoooooooX...",
    "XooooooooX..",
    "XoooooooooX.",
    "XooooooXXXXX",
    "XoooXooX....",
    "XooXXooX....",
    "XoX..XooX...",
    "XX...XooX...",
    "X.....XooX..",
    ".......XoX..",
    ".......XX...",
]


def save(name, rows, palette):
    h, w = len(rows), len(rows[0])
    px = []
    for row in rows:
        for ch in row:
            px += palette.get(ch, (0, 0, 0, 0))
    write_png("assets/textures/" + name, w, h, px, 4)
    print("wrote assets/textures/" + name)


def canvas(w, h):
    return [["." for _ in range(w)] for _ in range(h)]


def fill(c, x0, y0, x1, y1, ch):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            c[y][x] = ch


def frame(c, x0, y0, x1, y1, ch):
    for x in range(x0, x1 + 1):
        c[y0][x] = c[y1][x] = ch
    for y in range(y0, y1 + 1):
        c[y][x0] = c[y][x1] = ch


def rows(c):
    return ["".join(r) for r in c]


PALETTE = {"K": (0, 0, 0, 255), "W": (255, 255, 255, 255), "G": (192, 192, 192, 255), "D": (128, 128, 128, 255),
           "B": (0, 0, 128, 255), "T": (0, 128, 128, 255), "Y": (255, 255, 0, 255), "R": (200, 30, 30, 255),
           "L": (70, 140, 230, 255), "N": (30, 150, 60, 255), "E": (232, 220, 190, 255), "O": (230, 140, 20, 255)}


def computer_icon():
    c = canvas(32, 32)
    fill(c, 4, 2, 27, 21, "E")
    frame(c, 4, 2, 27, 21, "K")
    fill(c, 7, 5, 24, 17, "T")
    frame(c, 7, 5, 24, 17, "D")
    fill(c, 12, 22, 19, 24, "D")
    fill(c, 6, 25, 25, 29, "E")
    frame(c, 6, 25, 25, 29, "K")
    fill(c, 20, 27, 23, 27, "N")
    return rows(c)


def notepad_icon():
    c = canvas(32, 32)
    fill(c, 7, 3, 24, 29, "W")
    frame(c, 7, 3, 24, 29, "K")
    fill(c, 7, 3, 24, 6, "L")
    frame(c, 7, 3, 24, 6, "K")
    for y in range(10, 28, 3):
        fill(c, 10, y, 21 - (y % 4), y, "D")
    return rows(c)


def browser_icon():
    c = canvas(32, 32)
    for y in range(32):
        for x in range(32):
            d = math.hypot(x - 15.5, y - 15.5)
            if d < 13:
                land = (math.sin(x * 0.45) + math.cos(y * 0.38 + x * 0.1)) > 0.6
                c[y][x] = "N" if land else "L"
            elif d < 14:
                c[y][x] = "K"
    for y in range(4, 28):
        c[y][15] = "W" if c[y][15] != "." else "."
    return rows(c)


def cartridge_icon():
    c = canvas(32, 32)
    fill(c, 6, 2, 25, 29, "G")
    frame(c, 6, 2, 25, 29, "K")
    fill(c, 6, 2, 9, 4, ".")
    c[5][6] = "K"
    fill(c, 9, 8, 22, 19, "D")
    fill(c, 10, 9, 21, 18, "O")
    fill(c, 12, 11, 19, 13, "W")
    for x in range(9, 23, 2):
        fill(c, x, 25, x, 28, "Y")
    return rows(c)


def start_mark():
    # Our own mark for the start button: a yellow sun over a road.
    c = canvas(16, 16)
    for y in range(16):
        for x in range(16):
            if math.hypot(x - 7.5, y - 6) < 4.5:
                c[y][x] = "Y"
    fill(c, 0, 11, 15, 15, "D")
    fill(c, 7, 12, 8, 12, "W")
    fill(c, 7, 14, 8, 14, "W")
    return rows(c)




def tone(freqs, length, attack=0.02, decay=2.0, gain=0.3):
    out = []
    for i in range(int(RATE * length)):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-t * decay)
        out.append(gain * env * sum(math.sin(2 * math.pi * f * t) for f in freqs) / len(freqs))
    return out


def sequence(notes):
    """notes: (start seconds, [frequencies], length); mixed into one sound."""
    end = max(s + l for s, _, l in notes)
    out = [0.0] * int(RATE * end + 1)
    for s, freqs, l in notes:
        for i, v in enumerate(tone(freqs, l, decay=1.2)):
            out[int(RATE * s) + i] += v
    return out


def click():
    rnd = random.Random(7)
    return [rnd.uniform(-1, 1) * 0.6 * math.exp(-i / RATE * 400) for i in range(int(RATE * 0.03))]


def hum():
    # Exactly 2 s, a whole number of periods of every part, so the loop has no seam.
    rnd = random.Random(3)
    out, lp = [], 0.0
    for i in range(RATE * 2):
        t = i / RATE
        lp += (rnd.uniform(-1, 1) - lp) * 0.05
        out.append(0.08 * math.sin(2 * math.pi * 100 * t) + 0.04 * math.sin(2 * math.pi * 150 * t) + 0.25 * lp)
    return out


if __name__ == "__main__":
    save("pc_pointer.png", POINTER, {"X": (0, 0, 0, 255), "o": (255, 255, 255, 255)})
    save("pc_icon_computer.png", computer_icon(), PALETTE)
    save("pc_icon_notepad.png", notepad_icon(), PALETTE)
    save("pc_icon_browser.png", browser_icon(), PALETTE)
    save("pc_icon_cartridge.png", cartridge_icon(), PALETTE)
    save("pc_start_mark.png", start_mark(), PALETTE)
    write("pc_click.wav", click())
    write("pc_boot.wav", sequence([(0.0, [392], 1.2), (0.35, [523], 1.2), (0.7, [659], 1.4),
                                   (1.05, [784, 523, 392], 2.2)]))
    write("pc_shutdown.wav", sequence([(0.0, [784, 523], 1.0), (0.4, [659], 1.0), (0.8, [392, 262], 1.4)]))
    write("pc_hum.wav", hum())
    write("pc_good.wav", sequence([(0.0, [880], 0.15), (0.12, [1320], 0.25)]))
    write("pc_bad.wav", tone([220, 233], 0.4, decay=3))
