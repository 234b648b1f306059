#pragma once
// One desktop icon and the window it opens: a program window, the browser, or a cartridge that
// starts the console on the monitor. The icon's rectangles are what the pointer is tested against.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class RectTransform;
class Text;

class Win95Window : public Component {
    OUTSKIRTS_COMPONENT(Win95Window)
public:
    /// The window, shown when opened.
    Ref<Object> windowGO;
    /// The icon's rectangle.
    Ref<RectTransform> file;
    /// The window's close button (optional).
    Ref<RectTransform> close;
    /// Highlight shown while the pointer is on the icon.
    Ref<Object> outline;
    bool isGame = false;
    /// Cartridge file name without ".gb".
    std::string gameName;
    /// The icon's label.
    Ref<Text> appName;
    bool isBrowser = false;
    /// A shut-down button in the window (optional).
    Ref<RectTransform> shutdown;

    void Fields(FieldVisitor& f) override;
    /// A cartridge icon is labelled with its file name and ".exe".
    void Start() override;
};
