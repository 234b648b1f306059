"""The house computer: a desk with a beige 1990s tower (power button), monitor, keyboard, mouse
and speakers, a chair whose zone seats the player, and the desktop on the monitor's world-space
canvas (teal desktop, icons, grey bevelled windows with blue title bars, a task bar with a start
menu that shuts down, a pixel pointer, boot splash). The console picture shows on its own quad in
front of the top of the screen, pixel-sharp; the console's sound comes from the speakers.

Everything hangs from PC_SITE, so moving the computer is one line.
"""
from scenekit import *

# x, z, yaw of the desk's centre (the player sits on its -z side, facing +z): in the living room
# of the player's house, against the back wall between the bin and the bedroom wall.
PC_SITE = (61.6, 199.42, 0.0)
FLOOR = 0.12                      # the house's floor boards above the ground

CANVAS = (640, 480)               # desktop units; the screen quad is SCREEN metres
SCREEN = (0.40, 0.30)
GAME_SCALE = 2.75                 # console pixels per desktop unit
GAME_TOP = 8                      # desktop units above the console picture
MONITOR_Y = 1.22                  # centre of the screen above the floor
FACE_Z = -0.096                   # the screen's plane in the monitor's frame

GREY, LIGHT, DARK, NAVY, TEAL = "#C0C0C0", "#FFFFFF", "#808080", "#000080", "#008080"


def beige():
    return {"shader": "Standard", "color": "#E8E0C8", "smoothness": 0.3}


mat = material


def part(name, pos, size, material, collider=True, **extra):
    comps = [renderer("box", material)]
    if collider:
        comps.append({"type": "BoxCollider"})
    return obj(name, pos, scale=size, components=comps, **extra)


# ---- the desktop -------------------------------------------------------------------------

def bevel(name, rt, face=GREY, sunken=False, children=None, **extra):
    """A 1990s bevelled panel: light top and left edges, dark bottom and right (swapped when sunken)."""
    hi, lo = (DARK, LIGHT) if sunken else (LIGHT, "#404040")
    edges = [
        image("Top edge", rect((0, 1), (1, 1), (0.5, 1), (0, 2)), hi, raycast=False),
        image("Left edge", rect((0, 0), (0, 1), (0, 0.5), (2, 0)), hi, raycast=False),
        image("Bottom edge", rect((0, 0), (1, 0), (0.5, 0), (0, 2)), lo, raycast=False),
        image("Right edge", rect((1, 0), (1, 1), (1, 0.5), (2, 0)), lo, raycast=False),
    ]
    return image(name, rt, face, raycast=False, children=edges + (children or []), **extra)


def label(name, rt, value, size=13, color="#000000", align=3, style=0, **extra):
    return text(name, rt, value, size, color, align, style, **extra)


def window(name, id_, pos, size, title, body):
    """A program window: bevelled grey frame, blue title bar with a close button, a body."""
    w, h = size
    return bevel(name, rect((0.5, 0.5), size=size, pos=pos), children=[
        image("Title bar", rect((0, 1), (1, 1), (0.5, 1), (-6, 24), (0, -3)), NAVY, raycast=False, children=[
            label("Title", rect((0, 0), (1, 1), (0, 0.5), (-40, 0), (-17, 0)), title, 13, "#FFFFFF", style=1),
            bevel("Close", rect((1, 0.5), pivot=(1, 0.5), size=(26, 20), pos=(-2, 0)), id=id_ + "-close", children=[
                label("X", stretch(), "\u00d7", 17, "#000000", align=4, style=1)]),
        ]),
        ui("Body", rect((0, 0), (1, 1), (0.5, 0), (-10, -36), (0, 4)), [], body),
    ], id=id_, active=False)


def icon(name, id_, pos, sprite, caption, window_id=None, close_id=None, components=(), **extra):
    """A desktop icon: picture, caption and the hover highlight; its Win95Window links the window."""
    win = {"type": "Win95Window", "file": id_, "outline": id_ + "-outline", "appName": id_ + "-label"}
    if window_id:
        win["windowGO"] = window_id
    if close_id:
        win["close"] = close_id
    win.update(dict(components))
    return ui(name, rect((0.5, 0.5), size=(76, 64), pos=pos), [win], [
        image("Outline", stretch(), "#00008066", raycast=False, id=id_ + "-outline", active=False),
        image("Picture", rect((0.5, 1), pivot=(0.5, 1), size=(32, 32), pos=(0, -4)), sprite=sprite, raycast=False),
        label("Label", rect((0, 0), (1, 0), (0.5, 0), (0, 24), (0, 2)), caption, 12, "#FFFFFF", align=1,
              id=id_ + "-label"),
    ], id=id_, **extra)


def left_column(k):
    return (-CANVAS[0] / 2 + 48, CANVAS[1] / 2 - 44 - 72 * k)


NOTE = ("Shopping list:\n- bread, sausages\n- petrol for the car\n- worms for fishing\n\n"
        "Remember: the console games are in PcGames.\nDouble-click a cartridge to play, Esc to stop.")


def desktop():
    cw, ch = CANVAS
    game_w, game_h = 160 * GAME_SCALE, 144 * GAME_SCALE
    windows = [
        window("My Computer window", "pc-mycomputer", (-40, 40), (320, 210), "My Computer", [
            icon("Floppy", "pc-drive-a", (-100, 40), "textures/pc_icon_cartridge.png", "3\u00bd Floppy (A:)"),
            icon("Disk", "pc-drive-c", (-10, 40), "textures/pc_icon_computer.png", "(C:)"),
            icon("Games", "pc-drive-games", (80, 40), "textures/pc_icon_cartridge.png", "PcGames"),
            label("Status", rect((0, 0), (1, 0), (0.5, 0), (-8, 20), (0, 4)), "3 object(s)", 12),
        ]),
        window("Notepad window", "pc-notepad", (20, 10), (360, 240), "Untitled - Notepad", [
            bevel("Paper", stretch(), "#FFFFFF", sunken=True, children=[
                label("Text", stretch(6), NOTE, 13, align=0)]),
        ]),
        window("Browser window", "pc-browser", (0, 20), (520, 360), "Web Browser - about:blank", [
            bevel("Address", rect((0, 1), (1, 1), (0.5, 1), (0, 22)), "#FFFFFF", sunken=True, children=[
                label("Url", stretch(4), "about:blank", 12)]),
            bevel("Page", rect((0, 0), (1, 1), (0.5, 0), (0, -26)), "#FFFFFF", sunken=True),
        ]),
    ]
    start_menu = bevel("Start menu", rect((0, 0), pivot=(0, 0), size=(170, 120), pos=(2, 30)), id="pc-startmenu",
                       active=False, children=[
        image("Band", rect((0, 0), (0, 1), (0, 0.5), (24, -6), (3, 0)), NAVY, raycast=False, children=[
            label("Name", stretch(), "95", 14, "#FFFFFF", align=7, style=1)]),
        label("Programs", rect((0, 1), (1, 1), (0, 1), (-36, 26), (32, -6)), "Programs", 13),
        label("Documents", rect((0, 1), (1, 1), (0, 1), (-36, 26), (32, -34)), "Documents", 13),
        image("Rule", rect((0, 1), (1, 1), (0, 1), (-40, 2), (32, -64)), DARK, raycast=False),
        ui("Shut down", rect((0, 0), (1, 0), (0, 0), (-36, 30), (32, 6)), [], [
            label("Label", stretch(), "Shut Down...", 13)], id="pc-shutdown"),
    ])
    taskbar = bevel("Task bar", rect((0, 0), (1, 0), (0.5, 0), (0, 28)), children=[
        bevel("Start", rect((0, 0.5), pivot=(0, 0.5), size=(64, 22), pos=(3, 0)), id="pc-start", children=[
            image("Mark", rect((0, 0.5), pivot=(0, 0.5), size=(16, 16), pos=(4, 0)), sprite="textures/pc_start_mark.png",
                  raycast=False),
            label("Label", rect((0, 0), (1, 1), (0, 0.5), (-24, 0), (23, 0)), "Start", 13, style=1),
        ]),
        bevel("Tray", rect((1, 0.5), pivot=(1, 0.5), size=(64, 22), pos=(-3, 0)), sunken=True, children=[
            label("Clock", stretch(), "12:00", 12, align=4)]),
    ])
    # The Start button works as an icon whose window is the start menu, holding the shut-down entry.
    taskbar["children"][4]["components"].append(
        {"type": "Win95Window", "file": "pc-start", "windowGO": "pc-startmenu", "shutdown": "pc-shutdown"})
    icons = [
        icon("My Computer", "pc-icon-computer", left_column(0), "textures/pc_icon_computer.png", "My Computer",
             "pc-mycomputer", "pc-mycomputer-close"),
        icon("Notepad", "pc-icon-notepad", left_column(1), "textures/pc_icon_notepad.png", "Notepad",
             "pc-notepad", "pc-notepad-close"),
        icon("Internet", "pc-icon-browser", left_column(2), "textures/pc_icon_browser.png", "Internet",
             "pc-browser", "pc-browser-close", components={"isBrowser": True}),
    ]
    games = ui("Games", rect((0.5, 0.5), size=(300, 330), pos=(-cw / 2 + 240, 20)),
               [{"type": "GridLayoutGroup", "cellSize": [76, 64], "spacing": [6, 8]}], [], id="pc-apps")
    template = icon("Cartridge icon", "pc-apptemplate", (0, 0), "textures/pc_icon_cartridge.png", "game.exe",
                    components={"isGame": True}, active=False)
    game_top = ch / 2 - GAME_TOP
    message = label("Console message", rect((0.5, 0), pivot=(0.5, 0), size=(600, 44), pos=(0, 30)), "", 13, "#FFFFFF", align=4,
                    style=1, id="pc-message", active=False)
    pointer = image("Pointer", rect((0.5, 0.5), pivot=(0, 1), size=(18, 28.5)), sprite="textures/pc_pointer.png",
                    raycast=False, id="pc-pointer")
    desk_ui = image("Desktop", stretch(), TEAL, raycast=False, id="pc-desktop", active=False,
                    children=icons + [games, template] + windows + [taskbar, start_menu, message, pointer])
    black = image("Black screen", stretch(), "#050505", raycast=False, id="pc-black")
    splash = image("Start screen", stretch(), "#1F4FA8", raycast=False, id="pc-splash", active=False, children=[
        image("Mark", rect((0.5, 0.5), size=(96, 96), pos=(0, 60)), sprite="textures/pc_start_mark.png", raycast=False),
        label("Name", rect((0.5, 0.5), size=(500, 60), pos=(0, -20)), "Outskirts 95", 44, "#FFFFFF", align=4, style=1),
        label("Hint", rect((0.5, 0), size=(400, 30), pos=(0, 40)), "Please wait...", 16, "#FFFFFF", align=4),
    ])
    canvas_obj = obj("Desktop canvas", components=[
        {"type": "Canvas", "renderMode": 1, "targetRenderer": "pc-screen", "backgroundColor": "#000000"},
        {"type": "RectTransform", "sizeDelta": list(CANVAS)}], children=[desk_ui, black, splash])
    return canvas_obj, game_top - game_h / 2, game_w, game_h


# ---- the furniture -----------------------------------------------------------------------

def computer(ground):
    x, z, yaw = PC_SITE
    canvas_obj, game_cy, game_w, game_h = desktop()
    sx, sy = SCREEN[0] / CANVAS[0], SCREEN[1] / CANVAS[1]
    legs = [part("Leg %d" % k, (dx, 0.36, dz), (0.05, 0.72, 0.05), "Metal") for k, (dx, dz) in
            enumerate(((-0.6, -0.3), (0.6, -0.3), (-0.6, 0.3), (0.6, 0.3)))]
    keys = [part("Key row %d" % k, (0, 0.02, -0.045 + 0.03 * k), (0.4, 0.012, 0.02), mat("#B8B0A0"), collider=False)
            for k in range(4)]
    monitor = obj("Monitor", (0, MONITOR_Y, 0.1), children=[
        part("Case", (0, 0, 0.12), (0.5, 0.42, 0.42), beige()),
        part("Bezel", (0, 0, -0.09), (0.46, 0.36, 0.01), mat("#D8D0B8"), collider=False),
        obj("Screen", (0, 0, FACE_Z), scale=(SCREEN[0], SCREEN[1], 1),
            components=[renderer("quad", {"shader": "Unlit", "color": "#FFFFFF"}, shadows=False)], id="pc-screen"),
        obj("Console screen", (0, game_cy * sy, FACE_Z - 0.001), scale=(game_w * sx, game_h * sy, 1),
            components=[renderer("quad", {"shader": "Unlit", "color": "#FFFFFF"}, shadows=False)],
            id="pc-console-screen", active=True),
        part("Stand", (0, -0.25, 0.1), (0.24, 0.08, 0.24), beige()),
    ])
    # Turned towards the chair, so that its power button can be reached from the seat.
    tower = obj("Tower", (0.5, 0.76 + 0.21, 0.05), rotation=(0, 35, 0), children=[
        part("Case", (0, 0, 0), (0.2, 0.42, 0.44), beige()),
        part("Drive bay", (0, 0.12, -0.222), (0.15, 0.04, 0.01), mat("#D0C8B0"), collider=False),
        obj("Power button", (0, -0.05, -0.226), scale=(0.05, 0.05, 0.02),
            components=[renderer("box", mat("#9A9282")), {"type": "BoxCollider"}, {"type": "PcButton", "os": "pc"}]),
        part("Power light", (0, -0.1, -0.222), (0.015, 0.008, 0.005), mat("#30D040", shader="Unlit"),
             collider=False),
        obj("Sounds", components=[{"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1, "maxDistance": 30}],
            id="pc-sfx"),
        obj("Fan", components=[{"type": "AudioSource", "playOnAwake": False, "loop": True, "clip": "pc_hum.wav",
                                "volume": 0.35, "spatialBlend": 1, "maxDistance": 15}], id="pc-noises"),
    ])
    speakers = [part("Speaker %s" % side, (dx, 0.76 + 0.09, dz), (0.1, 0.18, 0.1), mat("#3A3A3A"))
                for side, dx, dz in (("L", -0.36, 0.05), ("R", 0.3, 0.22))]
    console = obj("Console", (0, 0.9, 0.05), components=[
        {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1, "maxDistance": 30},
        {"type": "DefaultAudioOutput", "Gain": 0.3},
        {"type": "DefaultEmulatorManager", "ScreenRenderer": "pc-console-screen", "messageText": "pc-message"},
    ], id="pc-console")
    chair = obj("Chair", (0, 0, -0.72), children=[
        part("Seat", (0, 0.46, 0), (0.46, 0.06, 0.44), mat("#30406A"), collider=False),
        part("Back", (0, 0.78, -0.21), (0.44, 0.5, 0.05), mat("#30406A"), collider=False),
        part("Stem", (0, 0.22, 0), (0.05, 0.44, 0.05), "Metal", collider=False),
        part("Foot", (0, 0.03, 0), (0.5, 0.04, 0.5), "Metal", collider=False),
        obj("Seat point", (0, 0, 0), id="pc-seatpoint"),
        obj("Zone", (0, 1, 0.05), components=[
            {"type": "BoxCollider", "isTrigger": True, "size": [1.1, 2, 0.9]},
            {"type": "PcSeat", "seat": "pc-seatpoint"}], id="pc-seat"),
    ])
    win95 = {"type": "Win95", "cursor": "pc", "canvasRect": "pc-desktop",
             "windows": ["pc-icon-computer", "pc-icon-notepad", "pc-icon-browser", "pc-start"],
             "seats": ["pc-seat"], "emulatorManager": "pc-console", "appsTransform": "pc-apps",
             "appTemplate": "pc-apptemplate", "sfx": "pc-sfx", "noises": "pc-noises", "blackScreen": "pc-black",
             "monitor": "pc-desktop", "click": "pc_click.wav", "good": "pc_good.wav", "bad": "pc_bad.wav",
             "start": "pc_boot.wav", "stop": "pc_shutdown.wav", "browser": "pc-browser", "startScreen": "pc-splash"}
    cursor = {"type": "Win95Cursor", "os": "pc", "cursorRect": "pc-pointer"}
    return obj("House computer", (x, ground(x, z) + FLOOR, z), rotation=(0, yaw, 0), components=[win95, cursor], children=[
        part("Desk top", (0, 0.74, 0), (1.3, 0.04, 0.7), "Planks"),
        part("Riser", (0, 0.86, 0.1), (0.5, 0.2, 0.4), "Planks"),
        part("Keyboard", (-0.05, 0.775, -0.22), (0.45, 0.03, 0.16), beige()),
        obj("Keys", (-0.05, 0.775, -0.22), children=keys),
        part("Mouse", (0.3, 0.772, -0.22), (0.06, 0.025, 0.1), beige()),
        part("Mouse pad", (0.3, 0.761, -0.22), (0.2, 0.004, 0.18), mat("#2040A0")),
    ] + legs + [monitor, tower, console, chair, canvas_obj] + speakers, id="pc")


def world_objects(ground):
    return [computer(ground)]
