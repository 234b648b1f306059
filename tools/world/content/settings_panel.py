"""The player's settings in the pause menu: a "Settings" page (field of view, invert mouse Y,
master, music and effects volume; PlayerSettings) and a "Controls" page with one row per virtual
button and per direction of each virtual axis (ControlsMenu), both opened from buttons in the
pause menu and drawn over it.

Translations are [Russian, English], indexed by the stored "languageIndex".
"""
from scenekit import *

PANEL = "#141B22FF"

# Every virtual button, then every axis direction: (action, direction, [Russian, English]).
BUTTONS = [
    ("Action", ["Действие", "Action"]), ("Run", ["Бег", "Run"]), ("Jump", ["Прыжок", "Jump"]),
    ("Crouch", ["Присесть", "Crouch"]), ("Urine", ["Туалет", "Toilet"]), ("Menu", ["Меню", "Menu"]),
    ("Mouse", ["Взять (телефон)", "Use (phone)"]), ("Inventory1", ["Руки", "Hands"]),
    ("Inventory2", ["Ключ", "Wrench"]), ("Inventory3", ["Удочка", "Fishing rod"]),
    ("VehicleCamera", ["Камера машины", "Vehicle camera"]), ("ShiftUp", ["Передача вверх", "Shift up"]),
    ("ShiftDown", ["Передача вниз", "Shift down"]), ("Clutch", ["Сцепление", "Clutch"]),
    ("Cheats", ["Читы", "Cheats"]), ("PCMouseButton", ["Клик компьютера", "Computer click"]),
    ("EmulatorUp", ["Приставка: вверх", "Console up"]), ("EmulatorDown", ["Приставка: вниз", "Console down"]),
    ("EmulatorLeft", ["Приставка: влево", "Console left"]), ("EmulatorRight", ["Приставка: вправо", "Console right"]),
    ("EmulatorA", ["Приставка: A", "Console A"]), ("EmulatorB", ["Приставка: B", "Console B"]),
    ("EmulatorStart", ["Приставка: Start", "Console Start"]),
    ("EmulatorSelect", ["Приставка: Select", "Console Select"]),
    ("NavigateUp", ["Меню: вверх", "Menu up"]), ("NavigateDown", ["Меню: вниз", "Menu down"]),
    ("NavigateLeft", ["Меню: влево", "Menu left"]), ("NavigateRight", ["Меню: вправо", "Menu right"]),
    ("Submit", ["Меню: выбрать", "Menu choose"]), ("Cancel", ["Меню: назад", "Menu back"]),
]
AXES = [
    ("Vertical", ["Вперёд", "Forward"], ["Назад", "Back"]),
    ("Horizontal", ["Вправо", "Right"], ["Влево", "Left"]),
    ("Mouse X", ["Взгляд вправо", "Look right"], ["Взгляд влево", "Look left"]),
    ("Mouse Y", ["Взгляд вверх", "Look up"], ["Взгляд вниз", "Look down"]),
    ("Camera X", ["Камера вправо", "Camera right"], ["Камера влево", "Camera left"]),
    ("Camera Y", ["Камера вверх", "Camera up"], ["Камера вниз", "Camera down"]),
    ("Mouse ScrollWheel", ["Приблизить", "Zoom in"], ["Отдалить", "Zoom out"]),
]


def rows():
    out = [(a, 0, names) for a, names in BUTTONS]
    for a, plus, minus in AXES:
        out += [(a, 1, plus), (a, -1, minus)]
    # Walking first: the axes lead, then the buttons in the order above.
    return out[len(BUTTONS):] + out[:len(BUTTONS)]


def page_button(name, rt, label, target, show, color="#2B3A4A"):
    return button(name, rt, label, [call(target, "Object", "SetActive", boolArgument=show)], color=color, size=18)


def settings_page():
    top = (0.5, 1)
    return ui("Settings page", rect((0.5, 0.5), size=(640, 430)), [{"type": "Image", "color": PANEL}], [
        text("Heading", rect(top, top, top, (580, 44), (0, -12)), "Settings", 30, "#E8D9B0", style=1),
        slider("Field of view", "fovSlider", rect(top, top, top, (580, 40), (0, -70)), 60, 100, 60, "Field of view"),
        toggle("Invert mouse Y", "invertYToggle", rect(top, top, top, (580, 36), (0, -118)), "Invert mouse Y",
               False, []),
        slider("Master volume", "masterVolumeSlider", rect(top, top, top, (580, 40), (0, -170)), 0, 1, 1,
               "Master volume"),
        slider("Music volume", "musicVolumeSlider", rect(top, top, top, (580, 40), (0, -220)), 0, 1, 1,
               "Music volume"),
        slider("Effects volume", "effectsVolumeSlider", rect(top, top, top, (580, 40), (0, -270)), 0, 1, 1,
               "Effects volume"),
        page_button("Back", rect((0.5, 0), (0.5, 0), (0.5, 0), (220, 48), (0, 24)), "Back", "settingsPage", False),
    ], id="settingsPage", active=False)


def controls_page():
    cells, control_rows = [], []
    per_column, row_h = 15, 31
    for i, (action, direction, names) in enumerate(rows()):
        col, r = i // per_column, i % per_column
        x, y = -385 + col * 385, -62 - r * row_h
        label_id, value_id = "controlLabel%d" % i, "controlValue%d" % i
        cells.append(ui("Row %d" % i, rect((0.5, 1), (0.5, 1), (0.5, 1), (375, row_h - 3), (x, y)), [], [
            text("Label", rect((0, 0.5), (0, 0.5), (0, 0.5), (160, row_h - 3), (0, 0)), names[1], 15, align=3,
                 id=label_id),
            ui("Binding", rect((1, 0.5), (1, 0.5), (1, 0.5), (210, row_h - 3), (0, 0)),
               [{"type": "Image", "color": "#26313D"},
                {"type": "Button", "onClick": [call("controlsPage", "ControlsMenu", "Rebind", intArgument=i)]}],
               [text("Value", stretch(4), "", 14, id=value_id)]),
        ]))
        control_rows.append({"action": action, "direction": direction, "russianName": names[0],
                             "englishName": names[1], "label": label_id, "value": value_id})
    return ui("Controls page", rect((0.5, 0.5), size=(1200, 640)),
              [{"type": "Image", "color": PANEL},
               {"type": "ControlsMenu", "rows": control_rows, "status": "controlsStatus"}], [
        text("Heading", rect((0.5, 1), (0.5, 1), (0.5, 1), (1100, 40), (0, -10)), "Controls", 28, "#E8D9B0",
             style=1),
        text("Status", rect((0.5, 0), (0.5, 0), (0.5, 0), (1100, 28), (0, 78)), "", 17, "#FFD24A",
             id="controlsStatus"),
        button("Restore defaults", rect((0.5, 0), (0.5, 0), (0.5, 0), (260, 46), (-140, 20)), "Restore defaults",
               [call("controlsPage", "ControlsMenu", "RestoreDefaults")], color="#6B4A2A", size=18),
        page_button("Back", rect((0.5, 0), (0.5, 0), (0.5, 0), (260, 46), (140, 20)), "Back", "controlsPage", False),
    ] + cells, id="controlsPage", active=False)


def pause_menu_children():
    row = rect((0.5, 1), (0.5, 1), (0.5, 1), (270, 44), (-145, -385))
    row2 = rect((0.5, 1), (0.5, 1), (0.5, 1), (270, 44), (145, -385))
    return [page_button("Settings", row, "Settings", "settingsPage", True),
            page_button("Controls", row2, "Controls", "controlsPage", True),
            settings_page(), controls_page()]


def translated_texts():
    """Labels of these pages by path under "Canvas/Pause menu", as [Russian, English]."""
    s, c = "Pause menu/Settings page/", "Pause menu/Controls page/"
    return [
        ("Pause menu/Settings/Label", ["Настройки", "Settings"]),
        ("Pause menu/Controls/Label", ["Управление", "Controls"]),
        (s + "Heading", ["Настройки", "Settings"]),
        (s + "Field of view/Label", ["Угол обзора", "Field of view"]),
        (s + "Invert mouse Y/Label", ["Инверсия мыши по Y", "Invert mouse Y"]),
        (s + "Master volume/Label", ["Общая громкость", "Master volume"]),
        (s + "Music volume/Label", ["Громкость музыки", "Music volume"]),
        (s + "Effects volume/Label", ["Громкость эффектов", "Effects volume"]),
        (s + "Back/Label", ["Назад", "Back"]),
        (c + "Heading", ["Управление", "Controls"]),
        (c + "Restore defaults/Label", ["Сбросить по умолчанию", "Restore defaults"]),
        (c + "Back/Label", ["Назад", "Back"]),
    ]


def game_manager_fields():
    return {"pauseMenuPages": ["settingsPage", "controlsPage", "gamePanelGraphics"]}


def scene_objects(ground):
    return [obj("Player settings", components=[{
        "type": "PlayerSettings", "fieldOfViewSlider": "fovSlider", "invertMouseYToggle": "invertYToggle",
        "masterVolumeSlider": "masterVolumeSlider", "musicVolumeSlider": "musicVolumeSlider",
        "effectsVolumeSlider": "effectsVolumeSlider"}])]
