#pragma once
// The pointers over the UI (internal to the UI): the virtual input layer's mouse and the fingers
// of a touch screen. Each frame it finds what each pointer is over and delivers presses, drags,
// releases, clicks, hovering and the mouse wheel to the widgets.
//
// SDL also turns the first finger into mouse events; while any finger touches, the mouse pointer
// is left out so that one tap is not taken twice.
#include "engine/ui/UiFrame.h"

#include <cstdint>
#include <map>

class UiPointers {
public:
    void FingerDown(int64_t finger, const Vector2& screenPoint);
    void FingerMove(int64_t finger, const Vector2& screenPoint);
    void FingerUp(int64_t finger, const Vector2& screenPoint);

    /// Delivers this frame's pointer events over `frame`; `wheel` is the mouse wheel in steps.
    void Update(const UiFrame& frame, float wheel);
    /// True while the mouse holds a press that a widget took.
    bool mouseHolding() const { return held_.contains(kMouse); }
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
    struct Finger {
        int id;
        Vector2 position;
        bool down = false, up = false, held = false;
    };

    void Deliver(const UiFrame& frame, const Sample& s);
    void Press(const UiFrame& frame, const Sample& s);
    void Drag(Hold& h, const Sample& s);
    void Release(const UiFrame& frame, Hold& h, const Sample& s);
    void Hover(const UiFrame& frame, const Vector2& mouse);
    void Scroll(const UiFrame& frame, const Vector2& mouse, float wheel);
    bool CloseDropdowns(const UiFrame& frame, const Sample& s);

    std::map<int, Hold> held_;
    std::map<int64_t, Finger> fingers_;
    int nextFingerId_ = 1;
    Ref<Component> hovered_;
};
