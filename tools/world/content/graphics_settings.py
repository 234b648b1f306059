"""The graphics settings: the panel (Settings_Menu) opened by a "Graphics" button in the pause
menu and the main menu, the component that applies the stored choices when a scene starts
(Load_Settings) and the scene's post-processing look.

make_menu_scenes.py imports settings_panel(), graphics_button(), loader() and look() from here, so
both menus share one panel.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from scenekit import *  # noqa: E402,F403

PANEL_BG = "#161C23"
RESOLUTIONS = ["Full", "70 %", "50 %", "30 % x 40 %"]
ANTI_ALIASING = ["Off", "2 x", "4 x", "8 x"]

# Russian labels of the panel, by their English text.
RUSSIAN = {
    "Graphics": "Графика", "Back": "Назад", "Frame time read-out": "Время кадра на экране",
    "Bloom": "Свечение", "Colour grading and vignette": "Цветокоррекция и виньетка", "Fog": "Туман",
    "Vertical sync": "Вертикальная синхронизация", "High dynamic range": "Расширенный диапазон (HDR)",
    "Dynamic resolution": "Динамическое разрешение", "Quality": "Качество",
    "Render resolution": "Разрешение отрисовки", "Anti-aliasing": "Сглаживание",
}

# (field, label, handler, id) in the order shown.
SWITCHES = [
    ("displayFPS", "Frame time read-out", "Set_Display_FPS", "gfxFps"),
    ("bloomEffect", "Bloom", "Set_Bloom_Effect", "gfxBloom"),
    ("postEffects", "Colour grading and vignette", "Set_Post_Effects", "gfxPost"),
    ("fogEffect", "Fog", "Set_Fog_Effect", "gfxFog"),
    ("vSync", "Vertical sync", "Set_vSync", "gfxVsync"),
    ("HDR", "High dynamic range", "Set_HDR", "gfxHdr"),
    ("dynamicResolution", "Dynamic resolution", "Set_Dynamic_Resolution", "gfxDynamic"),
]

# (field, label, handler, id, options; None: filled with the quality level names at the first frame)
LISTS = [
    ("qualityLevel", "Quality", "Set_Quality_Level", "gfxQuality", None),
    ("resolutionQuality", "Render resolution", "Set_Resolution_Quality", "gfxResolution", RESOLUTIONS),
    ("antiAliasing", "Anti-aliasing", "Set_Anti_Aliasing", "gfxAa", ANTI_ALIASING),
]


def dropdown(name, id_, rt, options, calls):
    return ui(name, rt, [{"type": "Image", "color": "#20262E"},
                         {"type": "Dropdown", "captionText": id_ + "-caption", "listColor": "#20262E",
                          "highlightColor": "#4C8CCB", "options": [{"text": o} for o in (options or [])],
                          "onValueChanged": calls}], [
        text("Caption", stretch(8), (options or [""])[0], 18, align=3, id=id_ + "-caption"),
        text("Arrow", rect((1, 0.5), (1, 0.5), (1, 0.5), (30, 30), (-4, 0)), "v", 16, "#9AA5B1"),
    ], id=id_)


def settings_panel(panel_id, rt):
    """The panel; its Back button hides it again."""
    here = panel_id
    menu = lambda method: [call(here, "Settings_Menu", method)]
    children = [text("Heading", rect((0.5, 1), (0.5, 1), (0.5, 1), (560, 46), (0, -10)), "Graphics", 32,
                     "#E8D9B0", style=1)]
    # Two columns of switches, then the three lists side by side; the rows below them stay free
    # for what other parts of the game put in the same menu (the language row of the pause menu).
    for i, (field, label, handler, id_, ) in enumerate(SWITCHES):
        x, y = (30, -64 - i * 38) if i < 4 else (330, -64 - (i - 4) * 38)
        children.append(toggle(label, id_, rect((0, 1), (0, 1), (0, 1), (280, 32), (x, y)), label, False,
                               menu(handler)))
    for i, (field, label, handler, id_, options) in enumerate(LISTS):
        x = 30 + i * 190
        children.append(text(label + " label", rect((0, 1), (0, 1), (0, 1), (180, 26), (x, -222)), label, 17,
                             align=3))
        children.append(dropdown(label, id_, rect((0, 1), (0, 1), (0, 1), (180, 34), (x, -250)), options,
                                 menu(handler)))
    # Top left: the pause menu draws its own bottom row ("Save and exit") over the panel's bottom.
    children.append(button("Back", rect((0, 1), (0, 1), (0, 1), (120, 40), (16, -14)), "Back",
                           [call(here, "Settings_Menu", "Disable_Object", objectArgument=here)], color="#3D4F63",
                           size=18))
    fields = {field: id_ for field, _, _, id_ in SWITCHES}
    fields.update({field: id_ for field, _, _, id_, _ in LISTS})
    return ui("Graphics settings", rt, [{"type": "Image", "color": PANEL_BG},
                                        {"type": "Settings_Menu", **fields}], children, id=panel_id, active=False)


def graphics_button(panel_id, rt, size=20):
    return button("Graphics", rt, "Graphics", [call(panel_id, "Object", "SetActive", boolArgument=True)],
                  color="#33404D", size=size)


def texts(parent):
    """The Graphics button's and the panel's labels by path below `parent` (a path under the canvas
    ending in "/", or ""), as [Russian, English] pairs for the scene's localisation manager."""
    panel = parent + "Graphics settings/"
    out = [(parent + "Graphics/Label", "Graphics"), (panel + "Heading", "Graphics"), (panel + "Back/Label", "Back")]
    out += [(panel + label + "/Label", label) for _, label, _, _ in SWITCHES]
    out += [(panel + label + " label", label) for _, label, _, _, _ in LISTS]
    return [(path, [RUSSIAN[english], english]) for path, english in out]


def loader(first_scene, alignment=2):
    """Applies the stored choices at the scene's first frame; it also carries the read-out."""
    return obj("Graphics settings loader", components=[{"type": "Load_Settings", "isFirstScene": first_scene,
                                                        "alignment": alignment}])


def look():
    """The scene's post-processing: a gentle grade, a light vignette, bloom only on what glows."""
    return obj("Post-processing", components=[{"type": "PostProcessVolume", "profile": {
        "bloomThreshold": 0.95, "bloomIntensity": 0.5, "exposure": 0.0, "contrast": 1.08, "saturation": 1.12,
        "colorFilter": "#FFF9F0", "vignetteIntensity": 0.28, "vignetteSmoothness": 0.45}}])


# ---- the game scene ----------------------------------------------------------------------------

def translated_texts():
    return texts("Pause menu/")


def pause_menu_children():
    return [
        graphics_button("gamePanelGraphics", rect((1, 1), (1, 1), (1, 1), (140, 40), (-12, -12)), size=18),
        settings_panel("gamePanelGraphics", stretch()),
    ]


def scene_objects(ground):
    # The money shows in the upper right of the game and the clock in the middle, so the read-out
    # sits in the upper left there, above the need bars.
    return [loader(True, alignment=0), look()]
