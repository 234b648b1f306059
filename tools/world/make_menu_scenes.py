#!/usr/bin/env python3
"""Builds the scenes "Start" (logo, then notice) and "Menu" (the title screen).

Run from the repository root: tools/world/make_menu_scenes.py
"""
import os
import sys

from scenekit import *

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "content"))
import graphics_settings  # noqa: E402
import menu_backdrop  # noqa: E402

DARK = "#12171DEE"
WEBSITE = ""


def start_scene():
    logo = ui("Logo", stretch(), [{"type": "Image", "color": "#0E1114"}], [
        text("Title", rect((0.5, 0.55), size=(900, 120)), "OUTSKIRTS", 96, "#E8D9B0", style=1),
        text("Subtitle", rect((0.5, 0.42), size=(900, 40)), "a life on the edge of the village", 24, "#9AA5B1"),
    ], id="logo")
    notice = ui("Notice", stretch(), [{"type": "Image", "color": "#0E1114"}], [
        text("Heading", rect((0.5, 0.7), size=(900, 50)), "Before you start", 36, "#E8D9B0", style=1),
        text("Body", rect((0.5, 0.45), size=(900, 260)),
             "Everything in this game is made up. Drive carefully, eat, drink and sleep:\n"
             "the game is saved when you sleep in your bed.\n\n"
             "Headphones recommended.", 24, "#C9D1D9"),
    ], id="notice", active=False)
    return [
        obj("Main Camera", (0, 1, -10), tag="MainCamera",
            components=[{"type": "Camera", "clearFlags": 2, "backgroundColor": "#0E1114"}]),
        canvas("Canvas", [logo, notice]),
        obj("Startup", components=[{"type": "StartupSequence", "logo": "logo", "notice": "notice"}]),
        graphics_settings.loader(True),
    ]


def menu_button(name, y, label, method, **extra):
    return button(name, rect((0, 0.5), (0, 0.5), (0, 0.5), (300, 52), (70, y)), label,
                  [call("Menu", "MainMenu", method)], **extra)


# The menu's labels by path under "Canvas", as [Russian, English] (indexed by "languageIndex").
MENU_TEXTS = [
    ("Continue/Label", ["Продолжить", "Continue"]),
    ("New game/Label", ["Новая игра", "New game"]),
    ("Tutorial/Label", ["Обучение", "Tutorial"]),
    ("Reset textures/Label", ["Сбросить текстуры", "Reset textures"]),
    ("Exit/Label", ["Выход", "Exit"]),
    ("Language/Label", ["Язык", "Language"]),
    ("Website/Label", ["Наш сайт", "Our website"]),
    ("News/Heading", ["Новости", "News"]),
    ("News/Body", ["На свалке каждый день новые машины.\nЗаправка платит за рейсы бензовоза.\n"
                   "Рыба лучше всего клюёт на рассвете.",
                   "The junkyard has new wrecks every day.\nThe fuel station pays for tanker runs.\n"
                   "Fish bite best at dawn."]),
    ("Tutorial invitation/Text", ["Впервые здесь? Обучение покажет, как ходить, носить вещи и водить.",
                                  "New here? The tutorial shows you walking, carrying and driving."]),
    ("Tutorial invitation/Start tutorial/Label", ["Начать обучение", "Start tutorial"]),
    ("Tutorial invitation/Close/Label", ["Не сейчас", "Not now"]),
    ("Weak device notice/Text", ["На этом устройстве мало памяти и ядер процессора.\n"
                                 "Игра может идти медленно; уменьшите дальность прорисовки в меню паузы.",
                                 "This device has little memory and few processor cores.\n"
                                 "The game may run slowly; lower the drawing distance in the pause menu."]),
    ("Weak device notice/OK/Label", ["ОК", "OK"]),
    ("Loading screen/Text", ["Загрузка...", "Loading..."]),
    ("New game question/Text", ["Начать заново? Сохранённая игра будет удалена.",
                                "Start over? Your saved game will be deleted."]),
    ("New game question/Yes/Label", ["Начать заново", "Start over"]),
    ("New game question/No/Label", ["Отмена", "Cancel"]),
    ("Reset textures question/Text", ["Удалить все заменённые текстуры из папки Textures?",
                                      "Delete every replaced texture in the Textures folder?"]),
    ("Reset textures question/Yes/Label", ["Удалить", "Delete"]),
    ("Reset textures question/No/Label", ["Отмена", "Cancel"]),
    ("Save problem/Heading", ["Сохранение не загружается", "The saved game cannot be loaded"]),
    ("Save problem/Load backup/Label", ["Загрузить резервную копию", "Load the backup"]),
    ("Save problem/New game/Label", ["Новая игра", "New game"]),
    ("Save problem/Close/Label", ["Закрыть", "Close"]),
]

# The marks under the language buttons: bright, so the language in use is plain to see.
MARK = "#FFD24A"


def language_mark(id_):
    return image("Mark", rect((0, 0), (1, 0), (0.5, 0), (-16, 4), (0, -6)), MARK, raycast=False, id=id_,
                 active=False)


def language_choice():
    """A label over one button per language; each button names its language in that language, and
    the one in use is underlined."""
    def choose(name, index, x):
        b = button(name, rect((0, 0.5), (0, 0.5), (0, 0.5), (145, 40), (x, -26)), name,
                   [call("localization", "LocalizationManager", "ChangeLanguage", intArgument=index)], size=18)
        b["children"].append(language_mark("languageMark%d" % index))
        return b
    return ui("Language", rect((0, 0.5), (0, 0.5), (0, 0.5), (300, 70), (70, -222)),
              [{"type": "LanguageMarks", "manager": "localization", "marks": ["languageMark0", "languageMark1"]}], [
        text("Label", rect((0, 1), (0, 1), (0, 1), (300, 24), (0, 0)), "Language", 18, "#FFFFFF", align=3),
        choose("Русский", 0, 0), choose("English", 1, 155),
    ])


def question(name, id_, body, yes_label, yes_method):
    """A question over the whole menu: it takes the clicks and the keys until it is answered."""
    return ui(name, stretch(), [{"type": "Image", "color": "#000000B0"}], [
        ui("Box", rect((0.5, 0.5), size=(620, 220)), [{"type": "Image", "color": "#1B232CFF"}]),
        text("Text", rect((0.5, 0.5), size=(560, 90), pos=(0, 40)), body, 22, "#FFFFFF"),
        button("Yes", rect((0.5, 0.5), size=(220, 50), pos=(-125, -55)), yes_label,
               [call("Menu", "MainMenu", "CloseQuestions"), call("Menu", "MainMenu", yes_method)], color="#7A3A32"),
        button("No", rect((0.5, 0.5), size=(220, 50), pos=(125, -55)), "Cancel",
               [call("Menu", "MainMenu", "CloseQuestions")]),
    ], id=id_, active=False)


def save_problem():
    """Told when the saved game cannot be loaded; the menu writes the message (why, and whether the
    backup loads) and shows the backup button only when the backup would load."""
    def choice(name, x, label, method, **extra):
        return button(name, rect((0.5, 0.5), size=(230, 50), pos=(x, -80)), label,
                      [call("Menu", "MainMenu", method)], size=18, **extra)
    return ui("Save problem", stretch(), [{"type": "Image", "color": "#000000B0"}], [
        ui("Box", rect((0.5, 0.5), size=(780, 300)), [{"type": "Image", "color": "#1B232CFF"}]),
        text("Heading", rect((0.5, 0.5), size=(720, 40), pos=(0, 110)), "The saved game cannot be loaded", 26,
             "#E8D9B0", style=1),
        text("Text", rect((0.5, 0.5), size=(720, 110), pos=(0, 25)), "", 20, "#FFFFFF", id="saveProblemText"),
        choice("Load backup", -245, "Load the backup", "LoadBackup", color="#3D6B3D", id="loadBackupButton"),
        choice("New game", 0, "New game", "NewGameInstead", color="#7A3A32"),
        choice("Close", 245, "Close", "CloseQuestions"),
    ], id="saveProblem", active=False)


def menu_scene():
    decor = menu_backdrop.decor()
    logos = ["textures/logo_winter.png", "textures/logo_autumn.png", "textures/logo_summer.png",
             "textures/logo_spring.png"]
    ui_children = [
        image("Logo", rect((0, 1), (0, 1), (0, 1), (512, 160), (60, -40)), sprite=logos[2], raycast=False,
              id="logo", children=[text("Title", stretch(), "OUTSKIRTS", 64, "#FFFFFF", style=1)]),
        menu_button("Continue", 90, "Continue", "Continue", id="continue"),
        menu_button("New game", 28, "New game", "AskNewGame"),
        menu_button("Tutorial", -34, "Tutorial", "Tutorial"),
        menu_button("Reset textures", -96, "Reset textures", "AskResetTextures"),
        menu_button("Exit", -158, "Exit", "Exit"),
        language_choice(),
        button("Website", rect((0, 0), (0, 0), (0, 0), (300, 40), (70, 30)), "Our website",
               [call("websiteLink", "URL", "Open")], color="#33404D", size=16, id="websiteButton"),
        graphics_settings.graphics_button("menuPanelGraphics", rect((0, 0), (0, 0), (0, 0), (180, 40), (390, 30)),
                                          size=16),
        ui("News", rect((1, 1), (1, 1), (1, 1), (380, 260), (-40, -40)),
           [{"type": "Image", "color": DARK}, {"type": "News"}], [
               text("Heading", rect((0.5, 1), (0.5, 1), (0.5, 1), (340, 40), (0, -10)), "News", 26, "#E8D9B0",
                    style=1),
               text("Body", rect((0.5, 0.5), size=(340, 180), pos=(0, -20)),
                    "The junkyard has new wrecks every day.\nThe fuel station pays for tanker runs.\n"
                    "Fish bite best at dawn.", 18, "#C9D1D9", align=0),
           ]),
        text("Version", rect((1, 0), (1, 0), (1, 0), (200, 30), (-20, 10)), "", 16, "#C9D1D9", align=8,
             id="version"),
        ui("Tutorial invitation", rect((0.5, 0.5), size=(520, 220), pos=(260, -160)), [{"type": "Image", "color": DARK}], [
            text("Text", rect((0.5, 1), (0.5, 1), (0.5, 1), (480, 100), (0, -10)),
                 "New here? The tutorial shows you walking, carrying and driving.", 20, "#FFFFFF"),
            button("Start tutorial", rect((0.5, 0), (0.5, 0), (0.5, 0), (220, 46), (-120, 20)), "Start tutorial",
                   [call("Menu", "MainMenu", "Tutorial")], color="#3D6B3D"),
            button("Close", rect((0.5, 0), (0.5, 0), (0.5, 0), (160, 46), (120, 20)), "Not now",
                   [call("Menu", "MainMenu", "DismissTutorial")]),
        ], id="tutorialScreen"),
        ui("Weak device notice", stretch(), [{"type": "Image", "color": "#000000CC"}], [
            text("Text", rect((0.5, 0.55), size=(800, 160)),
                 "This device has little memory and few processor cores.\n"
                 "The game may run slowly; lower the drawing distance in the pause menu.", 24, "#FFFFFF"),
            button("OK", rect((0.5, 0.35), size=(200, 50)), "OK",
                   [call("notSupportedScreen", "Object", "SetActive", boolArgument=False)]),
        ], id="notSupportedScreen", active=False),
        text("Data folder notice", rect((0.5, 1), (0.5, 1), (0.5, 1), (1100, 60), (0, -14)), "", 20, "#FF9A7A",
             outline=OUTLINE, id="dataFolderNotice", active=False),
        question("New game question", "newGameConfirm", "Start over? Your saved game will be deleted.",
                 "Start over", "NewGame"),
        question("Reset textures question", "resetTexturesConfirm",
                 "Delete every replaced texture in the Textures folder?", "Delete", "ResetTextures"),
        save_problem(),
        graphics_settings.settings_panel("menuPanelGraphics", rect((0.5, 0.5), size=(640, 470))),
        ui("Loading screen", stretch(), [{"type": "Image", "color": "#0E1114"}], [
            text("Text", rect((0.5, 0.5), size=(600, 80)), "Loading...", 40, "#E8D9B0"),
        ], id="loadingScreen", active=False),
        ui("Splash", stretch(), [{"type": "Image", "color": "#0E1114"}], [
            text("Title", rect((0.5, 0.5), size=(900, 120)), "OUTSKIRTS", 96, "#E8D9B0", style=1),
        ], id="screen"),
    ]
    return decor + [
        canvas("Canvas", ui_children),
        obj("Menu", components=[{"type": "MainMenu", "gameVersion": "version", "loadingScreen": "loadingScreen",
                                 "notSupportedScreen": "notSupportedScreen", "tutorialScreen": "tutorialScreen",
                                 "continueButton": "continue", "screen": "screen", "logos": logos,
                                 "logo": "logo", "newGameConfirm": "newGameConfirm",
                                 "resetTexturesConfirm": "resetTexturesConfirm",
                                 "dataFolderNotice": "dataFolderNotice", "saveProblem": "saveProblem",
                                 "saveProblemText": "saveProblemText", "loadBackupButton": "loadBackupButton"}]),
        graphics_settings.loader(False),
        graphics_settings.look(),
        # The project has no web address of its own yet: with none set the button is hidden.
        obj("Website link", components=[{"type": "URL", "url": WEBSITE, "button": "websiteButton"}],
            id="websiteLink"),
        obj("Localization", components=[{"type": "LocalizationManager", "texts": [
            {"text": "Canvas/" + path, "translations": t} for path, t in MENU_TEXTS + graphics_settings.texts("")]}], id="localization"),
    ]


if __name__ == "__main__":
    write("assets/scenes/Start.json", start_scene())
    write("assets/scenes/Menu.json", menu_scene())
