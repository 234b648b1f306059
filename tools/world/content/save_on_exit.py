"""Saving on the way out: "Save and exit" in the middle of the pause menu's bottom row, the
question shown over the pause menu when that save (or the one made when the window is closed)
fails, and the SaveOnExit component that does both."""
from scenekit import button, call, rect, stretch, text, ui, obj

QUESTION = "saveFailedQuestion"


def pause_menu_children():
    bottom = (0.5, 0)
    leave = button("Leave", rect((0.5, 0.5), size=(270, 50), pos=(-140, -80)), "",
                   [call("saveOnExit", "SaveOnExit", "LeaveWithoutSaving")], color="#6B3D3D", size=18)
    leave["children"][0]["id"] = "saveFailedLeaveLabel"
    return [
        button("Save and exit", rect(bottom, bottom, bottom, (190, 50), (0, 30)), "Save and exit",
               [call("saveOnExit", "SaveOnExit", "SaveAndExit")], color="#3D556B", size=18),
        # Over the whole pause menu, so that only its own buttons can be reached; a page of the
        # pause menu (the first in the list, as this module's name sorts before the settings
        # pages'), so that Escape or B backs out of it first, staying.
        ui("Save failed", stretch(), [{"type": "Image", "color": "#0B0F14F4"}], [
            text("Heading", rect((0.5, 0.5), size=(560, 44), pos=(0, 110)), "Not saved", 30, "#FF9A7A",
                 style=1),
            text("Text", rect((0.5, 0.5), size=(560, 100), pos=(0, 30)), "", 22, "#FFFFFF", id="saveFailedText"),
            leave,
            button("Stay", rect((0.5, 0.5), size=(270, 50), pos=(140, -80)), "Stay",
                   [call("saveOnExit", "SaveOnExit", "Stay")], color="#3D6B3D", size=18),
        ], id=QUESTION, active=False),
    ]


def translated_texts():
    # The message and the leave button's label are written when the question opens (they say
    # whether leaving goes to the menu or quits).
    return [
        ("Pause menu/Save and exit/Label", ["Сохранить и выйти", "Save and exit"]),
        ("Pause menu/Save failed/Heading", ["Не сохранено", "Not saved"]),
        ("Pause menu/Save failed/Stay/Label", ["Остаться", "Stay"]),
    ]


def game_manager_fields():
    return {"pauseMenuPages": [QUESTION]}


def scene_objects(ground):
    return [obj("Save on exit", components=[{
        "type": "SaveOnExit", "failedQuestion": QUESTION, "failedText": "saveFailedText",
        "leaveLabel": "saveFailedLeaveLabel"}], id="saveOnExit")]
