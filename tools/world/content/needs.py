"""The player's needs, purse and death in the game scene: need bars, the balance and its
money-change popup, the drunk vignette, the sleep hint, the death screen with its fade, the urine
stream, PlayerStats on "Player", and the scene's translated labels with the language choice.

Translations are [Russian, English], indexed by the stored "languageIndex".
"""
from gametime import lasts_hours
from scenekit import *

NEEDS = [  # bar id, colour, [Russian, English] label
    ("hungerBar", "#E0A040", ["Голод", "Hunger"]),
    ("thirstBar", "#4AA3DF", ["Жажда", "Thirst"]),
    ("energyBar", "#9BD14B", ["Энергия", "Energy"]),
    ("urineBar", "#D9C84A", ["Туалет (U)", "Bladder (U)"]),
]

# One message per death cause; 3 is never raised but keeps the numbering.
DEATH_CAUSES = [
    ["Вы умерли от голода", "You starved to death"],
    ["Вы умерли от жажды", "You died of thirst"],
    ["Вы умерли от истощения", "You died of exhaustion"],
    ["Вы умерли", "You died"],
    ["Вы погибли от сильного удара", "You were killed by a hard impact"],
    ["Вас сбил поезд", "You were hit by a train"],
]

SLEEP_HINT = ["Нажмите E, чтобы поспать", "Press E to sleep"]

# Labels the game scene builds elsewhere: their path under "Canvas" and [Russian, English].
CANVAS_TEXTS = [
    ("Pause menu/Heading", ["Пауза", "Paused"]),
    ("Pause menu/Sensitivity/Label", ["Чувствительность", "Look sensitivity"]),
    ("Pause menu/Trees distance/Label", ["Дальность деревьев", "Tree distance"]),
    ("Pause menu/Drawing distance/Label", ["Дальность прорисовки", "Drawing distance"]),
    ("Pause menu/Mirrors/Label", ["Зеркала", "Mirrors"]),
    ("Pause menu/Automatic clutch/Label", ["Автоматическое сцепление", "Automatic clutch"]),
    ("Pause menu/Resume/Label", ["Продолжить", "Resume"]),
    ("Pause menu/Exit to menu/Label", ["Выйти в меню", "Exit to menu"]),
    ("Pause menu/Language/Label", ["Язык", "Language"]),
    ("Hint PC", ["WASD — ходьба · Shift — бег · Пробел — прыжок · C — присесть · клик — взять/нажать · держать клик — бросить · E — действие · U — туалет · Esc — меню",
                 "WASD walk · Shift run · Space jump · C crouch · click grab/use · hold click throw · E action · U toilet · Esc menu"]),
    ("Hint mobile", ["Левый джойстик — ходьба, проведите справа, чтобы осмотреться",
                     "Left stick walks, drag on the right to look"]),
    ("Mobile input/Walking/Jump/Label", ["Прыжок", "Jump"]),
    ("Mobile input/Walking/Use/Label", ["Взять", "Use"]),
    ("Mobile input/Walking/Action/Label", ["Действие", "Action"]),
    ("Mobile input/Walking/Run/Label", ["Бег", "Run"]),
]


def need_row(i, bar_id, color, label):
    top = -i * 30
    return ui(label[1], rect((0, 1), (0, 1), (0, 1), (330, 24), (0, top)), [], [
        text("Label", rect((0, 0.5), (0, 0.5), (0, 0.5), (120, 24), (0, 0)), label[1], 17, "#FFFFFFDD", align=3,
             outline=OUTLINE),
        # Opaque, so an empty bar reads as empty over a bright sky.
        image("Back", rect((0, 0.5), (0, 0.5), (0, 0.5), (200, 14), (125, 0)), "#1C2026", raycast=False, children=[
            ui("Fill", stretch(), [{"type": "Image", "color": color, "raycastTarget": False, "imageType": 1,
                                    "fillMethod": 0, "fillOrigin": 0, "fillAmount": 1}], id=bar_id),
        ]),
    ])


def needs_panel():
    rows = [need_row(i, *n) for i, n in enumerate(NEEDS)]
    # On phones a tap on the bladder row starts urinating.
    rows[3]["components"] += [{"type": "Image", "color": "#00000000"}, {"type": "TouchButton", "buttonName": "Urine"}]
    # Below the frame-time read-out's strip along the top (a fifteenth of the screen), which
    # shows its text in the upper left.
    return ui("Needs", rect((0, 1), (0, 1), (0, 1), (330, 120), (20, -44)), [], rows, id="needsPanel")


def canvas_children():
    return [
        image("Drunk vignette", stretch(), "#FFFFFF00", sprite="textures/vignette.png", raycast=False,
              id="drunkVignette"),
        needs_panel(),
        text("Balance", rect((1, 1), (1, 1), (1, 1), (360, 36), (-24, -18)), "Money: 0 \u0420", 26, "#FFFFFF", outline=OUTLINE,
             align=5, style=1, id="moneyTxt"),
        text("Money change", rect((1, 1), (1, 1), (1, 1), (360, 32), (-24, -56)), "", 24, "#FFFFFF00", align=5, outline=OUTLINE,
             style=1, id="moneyPopup"),
        text("Sleep hint", rect((0.5, 0.5), size=(600, 36), pos=(0, -80)), SLEEP_HINT[1], 22, "#FFFFFF", outline=OUTLINE,
             id="sleepText", active=False),
    ]


def death_screen():
    """Its own canvas above the game's, so the fade covers every other control."""
    return canvas("Death screen", [
        image("Black screen", stretch(), "#00000000", raycast=False, id="blackScreen"),
        text("Death cause", rect((0.5, 0.5), size=(1000, 80), pos=(0, 40)), "", 44, "#E04040", style=1, outline=OUTLINE,
             id="deathCauseTxt", active=False),
    ], order=50)


def language_choice(rt):
    """A label and one button per language; each button names its language in that language, and
    the one in use is underlined."""
    def choose(name, index, x):
        b = button(name, rect((0, 0.5), (0, 0.5), (0, 0.5), (130, 36), (x, 0)), name,
                   [call("localization", "LocalizationManager", "ChangeLanguage", intArgument=index)], size=18)
        b["children"].append(image("Mark", rect((0, 0), (1, 0), (0.5, 0), (-16, 4), (0, -6)), "#FFD24A",
                                   raycast=False, id="pauseLanguageMark%d" % index, active=False))
        return b
    return ui("Language", rt, [{"type": "LanguageMarks", "manager": "localization",
                                "marks": ["pauseLanguageMark0", "pauseLanguageMark1"]}], [
        text("Label", rect((0, 0.5), (0, 0.5), (0, 0.5), (240, 30), (0, 0)), "Language", 18, align=3),
        choose("Русский", 0, 260), choose("English", 1, 400),
    ])


def pause_menu_children():
    return [language_choice(rect((0.5, 1), (0.5, 1), (0.5, 1), (560, 40), (0, -330)))]


def scene_objects(ground):
    texts = [{"text": "Canvas/" + path, "translations": t} for path, t in CANVAS_TEXTS]
    texts += [{"text": "Canvas/Needs/%s/Label" % label[1], "translations": label} for _, _, label in NEEDS]
    texts.append({"text": "sleepText", "translations": SLEEP_HINT})
    return [death_screen(),
            obj("Localization", components=[{"type": "LocalizationManager", "texts": texts}], id="localization")]


def player_components():
    return [{
        "type": "PlayerStats",
        # Full (100) to empty in game hours: a meal a day, a drink twice a day, a night's sleep
        # every second day; drunkenness (1) wears off in about three hours.
        "hungerSpeed": lasts_hours(100, 28), "thirstSpeed": lasts_hours(100, 21),
        "energySpeed": lasts_hours(100, 42), "soberingSpeed": lasts_hours(1, 2.8),
        "hungerBar": "hungerBar", "thirstBar": "thirstBar", "energyBar": "energyBar", "urineBar": "urineBar",
        "moneyTxt": "moneyTxt", "moneyCountChangeTXT": "moneyPopup", "moneySfx": "money.wav",
        "urineParticle": "urineStream", "drunkVignette": "drunkVignette", "sleepText": "sleepText",
        "blackScreen": "blackScreen", "deathCauseTxt": "deathCauseTxt", "drunkCamera": "viewRig",
        "deathCauses": [{"translations": t} for t in DEATH_CAUSES],
    }]


def player_children():
    # Aimed a little upwards, so the arc lands about a metre and a half ahead, in view.
    return [obj("Urine stream", (0, 0.95, 0.3), rotation=(-15, 0, 0), components=[{
        "type": "ParticleSystem", "playOnAwake": False, "looping": True, "emissionRate": 100,
        "startColor": "#F0D840E0", "startSize": 0.05, "startLifetime": 1.2, "startSpeed": 3,
        "gravityModifier": 1, "coneAngle": 2, "maxParticles": 400, "fadeOut": False}], id="urineStream")]


def camera_components():
    # The money chime plays through the main camera.
    return [{"type": "AudioSource", "playOnAwake": False}]
