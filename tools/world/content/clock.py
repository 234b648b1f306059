"""The day clock on the sun: a 24-minute day starting on a summer morning, the sky-boxes through
the day, the light curve, the time and date labels, and the wall clock at the player's house."""
import math

from scenekit import OUTLINE, obj, rect, renderer, text

from gametime import GAME_DAY_SECONDS as DAY_SECONDS  # one game day lasts 24 real minutes
START_HOUR = 8.0              # a new game starts at 08:00 ...
START_DATE = {"year": 2026, "currentMonth": 5, "currentWeekday": 0, "day": 1}  # ... on Monday 1 June

# One sky-box per game hour, from midnight: night until 05:00, dawn 05-07, day 07-17, dusk
# 17-19, night again (the clock gives each listed entry an equal slice of the day).
SKY_HOURS = ["SkyNight"] * 5 + ["SkyDawn"] * 2 + ["SkyDay"] * 10 + ["SkyDusk"] * 2 + ["SkyNight"] * 5

# Sun, ambient and reflection intensity over the day: dark nights where the flashlight matters,
# dawn from 05:00 to 08:00, full light through the day, dusk from 16:00 to 19:00.
LIGHT_KEYS = [(0.0, 0.07), (0.2, 0.07), (0.22, 0.15), (0.26, 0.5), (0.3, 0.9), (0.34, 1.1),
              (0.66, 1.1), (0.7, 0.9), (0.74, 0.5), (0.78, 0.15), (0.8, 0.07), (1.0, 0.07)]

# The wall clock: on the back wall of the player's living room, above the computer desk
# (x, z, facing yaw, height above the ground).
WALL_CLOCK = (62.7, 199.77, 180.0, 2.3)


def sun_components():
    return [{"type": "DayCycleManager", "skyboxes": SKY_HOURS, "sun": "sun", "cycleDuration": DAY_SECONDS,
             "lightingIntensity": {"keys": [{"time": t, "value": v} for t, v in LIGHT_KEYS]},
             "time": DAY_SECONDS * START_HOUR / 24, "yearText": "dateLabel", "timeTxt": "timeLabel",
             "year": START_DATE, "weatherManager": "sun", "season": 2},
            {"type": "SkyFog", "blendTime": 4}]


def canvas_children():
    return [
        text("Time", rect((0.5, 1), (0.5, 1), (0.5, 1), (220, 40), (0, -10)), "08:00", 32, "#FFFFFF", align=1,
             id="timeLabel", style=1, outline=OUTLINE),
        text("Date", rect((0.5, 1), (0.5, 1), (0.5, 1), (260, 50), (0, -48)), "1 Monday\nJune 2026", 17,
             "#FFFFFFDD", align=1, id="dateLabel", outline=OUTLINE),
    ]


def hand(name, id_, length, width, material, z):
    # The hand points along its pivot's -Z; the clock turns the pivot to (angle, 90, 0).
    return obj(name, (0, 0, z), id=id_, children=[
        obj("Blade", (0, 0, -length / 2 + 0.02), scale=(width, width, length),
            components=[renderer("box", material, shadows=False)])])


def world_objects(ground):
    x, z, yaw, h = WALL_CLOCK
    marks = []
    for k in range(12):
        a = math.radians(k * 30)
        big = k % 3 == 0
        marks.append(obj("Mark %d" % k, (-math.sin(a) * 0.2, math.cos(a) * 0.2, 0.012), rotation=(0, 0, -k * 30),
                         scale=(0.012, 0.05 if big else 0.03, 0.004),
                         components=[renderer("box", {"shader": "Standard", "color": "#1A1A1A"}, shadows=False)]))
    return [obj("Wall clock", (x, ground(x, z) + h, z), rotation=(0, yaw, 0), components=[
        {"type": "Clock", "time": "sun", "hourArrow": "clockHourHand", "minuteArrow": "clockMinuteHand"}],
        children=[
            obj("Face", (0, 0, 0), rotation=(90, 0, 0), scale=(0.5, 0.01, 0.5),
                components=[renderer("cylinder", {"shader": "Standard", "color": "#F2EEE2"}, shadows=False)]),
            obj("Rim", (0, 0, -0.012), rotation=(90, 0, 0), scale=(0.54, 0.012, 0.54),
                components=[renderer("cylinder", {"shader": "Standard", "color": "#5A3B22"})]),
            hand("Hour hand", "clockHourHand", 0.13, 0.018, {"shader": "Standard", "color": "#111111"}, 0.02),
            hand("Minute hand", "clockMinuteHand", 0.19, 0.012, {"shader": "Standard", "color": "#222222"}, 0.026),
        ] + marks)]
