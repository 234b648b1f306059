#pragma once
// The pointers over the UI (internal to the UI): the virtual input layer's mouse (unless the
// cursor is locked for mouse look) and its touches. Each frame it finds what each pointer is
// over and delivers presses, drags, releases, clicks, hovering and the mouse wheel to the widgets.
#include <map>

#include "engine/ui/UiFrame.h"

class UiPointers {
public:
    /// Delivers this frame's pointer events over `frame`; `wheel` is the mouse wheel in steps.
    /// Returns true when some widget was told anything (the layout may have changed).
    bool Update(const UiFrame& frame, float wheel);
    /// True while the mouse holds a press that a widget took.
    bool mouseHolding() const { return held_.contains(kMouse); }
    /// The canvas the mouse holds a press on, or nullptr.
    Canvas* mouseCanvas() const;
    /// The widget the mouse is over, or nullptr.
    Component* hovered() const { return hovered_.get(); }
    /// Lets every pointer go (scene change, shutdown).
    void Clear();

private:
    static constexpr int kMouse = 0;
    struct Sample {
        int id;
        Vector2 position;
        bool down, held, up;
    };
    struct Hold {
        Ref<Component> handler;
        Ref<Component> pressTarget;  // the graphic first hit, where drags look for a taker
        Ref<Canvas> canvas;
        Vector2 pressPosition, last;
        bool dragChecked = false;
    };

    /// A window point in the pixels of the canvas the hold is on.
    static Vector2 InCanvas(const Hold& h, const Vector2& screen);
    void Deliver(const UiFrame& frame, const Sample& s);
    void Press(const UiFrame& frame, const Sample& s);
    void Drag(Hold& h, const Sample& s);
    void Release(const UiFrame& frame, Hold& h, const Sample& s);
    void Hover(const UiFrame& frame, const Vector2& mouse);
    void HoverOn(Component* now);
    void Scroll(const UiFrame& frame, const Vector2& mouse, float wheel);
    bool CloseDropdowns(const UiFrame& frame, const Sample& s);

    template <class F>
    void Guarded(Component* c, const char* what, F&& f);

    std::map<int, Hold> held_;
    bool delivered_ = false;
    Ref<Component> hovered_;
};
