#!/usr/bin/env python3
"""Synthesises the player's footstep, jump and landing sounds as 16-bit mono WAVs.

Run from the repository root: tools/art/make_sounds.py
"""
import math
import random
from wavfile import RATE, write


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


# ---- vehicles ----------------------------------------------------------------------------------
# Engines are made of combustion pulses: each firing is a short, damped thump with a breath of
# noise; the pulses ring through the exhaust's resonance. Loops hold a whole number of firings
# and are filtered "around the loop" (the filter state at the start is the one at the end), so
# they join without a click.

def biquad(kind, freq, q):
    w = 2 * math.pi * freq / RATE
    alpha = math.sin(w) / (2 * q)
    cw = math.cos(w)
    if kind == "lp":
        b = [(1 - cw) / 2, 1 - cw, (1 - cw) / 2]
    elif kind == "hp":
        b = [(1 + cw) / 2, -(1 + cw), (1 + cw) / 2]
    else:  # band pass, 0 dB at the peak
        b = [alpha, 0, -alpha]
    a = [1 + alpha, -2 * cw, 1 - alpha]
    return [x / a[0] for x in b], [x / a[0] for x in a]


def run_filter(samples, kind, freq, q=0.707, loop=False):
    (b0, b1, b2), (_, a1, a2) = biquad(kind, freq, q)
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for rounds in range(2 if loop else 1):
        out = []
        for x in samples:
            y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, x, y1, y
            out.append(y)
    return out


def normalise(samples, peak=0.9):
    m = max(abs(s) for s in samples) or 1
    return [s * peak / m for s in samples]


def fade(samples, fade_in=0.005, fade_out=0.02):
    n = len(samples)
    a, b = int(fade_in * RATE), int(fade_out * RATE)
    return [s * min(1, i / a if a else 1, (n - 1 - i) / b if b else 1) for i, s in enumerate(samples)]


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def gain(samples, g):
    return [s * g for s in samples]


def add_at(buf, start, pulse, wrap=False):
    n = len(buf)
    for i, v in enumerate(pulse):
        j = start + i
        if wrap:
            buf[j % n] += v
        elif 0 <= j < n:
            buf[j] += v


def firing(rnd, body_hz, decay, noise, length=0.08, knock=0.0):
    """One combustion pulse: a damped thump at `body_hz`, a noise breath and an optional knock."""
    out = []
    amp = 1 + rnd.uniform(-0.15, 0.15)
    ph = rnd.uniform(0, 0.3)
    for i in range(int(length * RATE)):
        t = i / RATE
        env = math.exp(-t * decay)
        v = math.sin(2 * math.pi * body_hz * t + ph) + 0.45 * math.sin(4 * math.pi * body_hz * t)
        v += noise * rnd.uniform(-1, 1)
        if knock:
            v += knock * math.exp(-t * 900) * rnd.uniform(-1, 1)
        out.append(amp * env * v)
    return out


def engine_loop(seed, fire_hz, length, body_hz, decay, noise, resonance, q, knock=0.0, rumble=0.0):
    rnd = random.Random(seed)
    count = round(length * fire_hz)
    n = int(round(count / fire_hz * RATE))
    buf = [0.0] * n
    for k in range(count):
        start = int(k * n / count + rnd.uniform(-0.02, 0.02) * RATE / fire_hz)
        add_at(buf, start, firing(rnd, body_hz, decay, noise, knock=knock), wrap=True)
    ringing = run_filter(buf, "bp", resonance, q, loop=True)
    low = run_filter(buf, "lp", resonance * 2.5, loop=True)
    out = mix(gain(ringing, 0.6), gain(low, 0.8))
    if rumble:
        hum = [rumble * math.sin(2 * math.pi * fire_hz / 2 * i / RATE) for i in range(n)]
        out = mix(out, hum)
    return normalise(run_filter(out, "hp", 30, loop=True), 0.8)


def pulses_along(seed, rpm_curve, duration, cylinders, body_hz, decay, noise, level_curve):
    """Firings of an engine whose revolutions follow rpm_curve(t) (a starting or dying engine)."""
    rnd = random.Random(seed)
    n = int(duration * RATE)
    buf = [0.0] * n
    t = 0.0
    while t < duration:
        rpm = rpm_curve(t)
        if rpm < 40:
            break
        add_at(buf, int(t * RATE), gain(firing(rnd, body_hz, decay, noise, 0.1), level_curve(t)))
        t += 60.0 / rpm / (cylinders / 2)
    return buf


def click(freqs, decay, length=0.04, noise=0.3, seed=0):
    rnd = random.Random(seed)
    out = []
    for i in range(int(length * RATE)):
        t = i / RATE
        v = sum(math.sin(2 * math.pi * f * t) for f in freqs) / len(freqs) + noise * rnd.uniform(-1, 1)
        out.append(v * math.exp(-t * decay))
    return out


def thump(freq, decay, length, seed=0, noise=0.2):
    return thud(seed, length, freq, noise, decay)


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def sequence(*pieces):
    """(start seconds, samples) pairs laid into one buffer."""
    end = max(int(s * RATE) + len(p) for s, p in pieces)
    buf = [0.0] * end
    for s, p in pieces:
        add_at(buf, int(s * RATE), p)
    return buf


def starter_whine(seed, duration, hz, dip):
    """The starter motor's buzz, slowed by one compression stroke in the middle of the turn."""
    rnd = random.Random(seed)
    out, phase = [], 0.0
    for i in range(int(duration * RATE)):
        t = i / RATE
        f = hz * (1 - dip * math.sin(math.pi * t / duration) ** 2)
        phase += f / RATE
        saw = 2 * (phase % 1) - 1
        out.append(0.6 * saw + 0.25 * math.sin(2 * math.pi * phase * 7) + 0.15 * rnd.uniform(-1, 1))
    return run_filter(out, "lp", 1800)


def starter_turn():
    whine = starter_whine(20, 0.24, 92, 0.3)
    chuff = gain(thump(55, 18, 0.15, seed=21, noise=0.06), 0.8)
    return normalise(fade(mix(whine, sequence((0.09, chuff))), 0.004, 0.01), 0.7)


def starter_engage():
    clack = click([2100, 3300], 140, 0.05, 0.5, seed=22)
    solenoid = thump(70, 30, 0.15, seed=23)
    ramp = starter_whine(24, 0.25, 80, 0.0)
    ramp = [s * min(1, i / (0.2 * RATE)) for i, s in enumerate(ramp)]
    return normalise(fade(sequence((0, clack), (0, solenoid), (0.04, gain(ramp, 0.6)))), 0.8)


def engine_catch(seed, cylinders, body_hz, noise, idle, flare):
    def rpm(t):
        return 300 + (flare - 300) * min(1, t / 0.35) if t < 0.35 else idle + (flare - idle) * math.exp(-(t - 0.35) * 5)

    def level(t):
        return min(1, t / 0.1) * math.exp(-max(0, t - 0.4) * 4)

    buf = pulses_along(seed, rpm, 1.1, cylinders, body_hz, 28, noise, level)
    return normalise(fade(run_filter(buf, "lp", 900)), 0.8)


def engine_stop(seed, cylinders, body_hz, noise, idle):
    def rpm(t):
        return idle * max(0, 1 - t / 0.6) ** 1.5

    buf = pulses_along(seed, rpm, 0.8, cylinders, body_hz, 25, noise, lambda t: max(0.2, 1 - t / 0.6))
    rock = sequence((0.62, gain(thump(45, 12, 0.3, seed=seed + 1, noise=0.05), 0.35)))
    return normalise(fade(mix(run_filter(buf, "lp", 900), rock)), 0.8)


def key_click():
    return normalise(fade(sequence((0, click([3200, 5100], 260, 0.03, 0.2, seed=30)),
                                   (0.07, click([2700, 4400], 220, 0.04, 0.25, seed=31)))), 0.7)


def skid_loop():
    rnd = random.Random(40)
    n = RATE  # one second: the 6 Hz wobble and the 1100 Hz squeal both fit a whole number of times
    tone, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = 1100 * (1 + 0.03 * math.sin(2 * math.pi * 6 * t))
        phase += f / RATE
        amp = 0.75 + 0.25 * math.sin(2 * math.pi * 3 * t)
        tone.append(amp * (math.sin(2 * math.pi * phase) + 0.3 * math.sin(4 * math.pi * phase)))
    hiss = run_filter([rnd.uniform(-1, 1) for _ in range(n)], "bp", 2200, 1.5, loop=True)
    return normalise(mix(gain(tone, 0.6), gain(hiss, 0.9)), 0.7)


def ratchet(clicks, spacing, seed):
    return sequence(*[(k * spacing * (1 - 0.04 * k), click([2500, 3900], 300, 0.03, 0.4, seed=seed + k))
                      for k in range(clicks)])


def handbrake_on():
    r = ratchet(6, 0.045, 50)
    clunk = gain(thump(110, 22, 0.2, seed=57), 0.8)
    return normalise(fade(sequence((0, r), (0.26, clunk))), 0.75)


def handbrake_off():
    button = click([1800, 2900], 200, 0.04, 0.3, seed=60)
    drop = gain(thump(90, 16, 0.3, seed=61, noise=0.35), 0.9)
    rattle = gain(click([1300, 2100], 60, 0.1, 0.5, seed=62), 0.3)
    return normalise(fade(sequence((0, button), (0.08, drop), (0.1, rattle))), 0.75)


def kick():
    foot = thump(75, 14, 0.3, seed=70, noise=0.3)
    spring = gain(click([1700, 2600, 3700], 35, 0.25, 0.35, seed=71), 0.35)
    chuff = gain(starter_whine(72, 0.18, 40, 0.4), 0.5)
    return normalise(fade(sequence((0, foot), (0.02, spring), (0.08, chuff))), 0.8)


def fuel_pour_loop():
    rnd = random.Random(80)
    n = 2 * RATE
    buf = [0.0] * n
    for _ in range(140):  # bubbles: a short tone whose pitch rises as it closes
        start = rnd.randrange(n)
        f0 = rnd.uniform(350, 1100)
        dur = rnd.uniform(0.015, 0.04)
        amp = rnd.uniform(0.3, 1)
        bubble, phase = [], 0.0
        for i in range(int(dur * RATE)):
            t = i / RATE
            phase += f0 * (1 + 2.5 * t / dur) / RATE
            bubble.append(amp * math.sin(2 * math.pi * phase) * math.exp(-t * 4 / dur))
        add_at(buf, start, bubble, wrap=True)
    rush = run_filter([rnd.uniform(-1, 1) for _ in range(n)], "bp", 600, 0.8, loop=True)
    return normalise(mix(gain(buf, 0.7), gain(rush, 0.5)), 0.6)


def pump_nozzle():
    clack = click([1450, 3100, 4700], 90, 0.12, 0.25, seed=90)
    hose = gain(thump(85, 20, 0.2, seed=91), 0.6)
    return normalise(fade(sequence((0, clack), (0.01, hose))), 0.75)


def vehicle_sounds():
    # A 1.3 litre four at about 1800 rpm, two firings a revolution: the game's pitch (0.5 at rest,
    # 1.8 at the red line) then puts idle near 1200 rpm and the red line near 5400.
    write("engine_petrol.wav", engine_loop(1, 60, 1.0, 130, 95, 0.35, 320, 0.8))
    # A six-cylinder diesel at about 880 rpm: three firings a revolution, knocking.
    write("engine_diesel.wav", engine_loop(2, 44, 1.0, 75, 55, 0.25, 160, 0.8, knock=1.2, rumble=0.25))
    # A single-cylinder two-stroke at about 3500 rpm: one sharp firing a revolution.
    write("engine_twostroke.wav", engine_loop(3, 58, 1.0, 240, 110, 0.55, 750, 2.5))
    write("starter_engage.wav", starter_engage())
    write("starter_turn.wav", starter_turn())
    write("engine_catch.wav", engine_catch(4, 4, 110, 0.25, 900, 1800))
    write("engine_catch_diesel.wav", engine_catch(5, 6, 70, 0.3, 700, 1100))
    write("engine_stop.wav", engine_stop(6, 4, 110, 0.25, 900))
    write("engine_stop_diesel.wav", engine_stop(7, 6, 70, 0.3, 700))
    write("engine_stop_twostroke.wav", engine_stop(8, 2, 240, 0.5, 1500))
    write("key.wav", key_click())
    write("skid.wav", skid_loop())
    write("handbrake_on.wav", handbrake_on())
    write("handbrake_off.wav", handbrake_off())
    write("kick.wav", kick())
    write("fuel_pour.wav", fuel_pour_loop())
    write("pump_nozzle.wav", pump_nozzle())


vehicle_sounds()
