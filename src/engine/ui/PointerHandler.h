#pragma once
// What a component implements to take the pointer (a mouse or a finger). The UI finds the topmost
// raycast-target graphic under the pointer and offers the press to the components on its object
// and then on its ancestors, nearest first; the first that accepts holds the pointer until it is
// released. A held pointer that moves beyond a few pixels is taken over by the nearest dragging
// component above the holder (a scroll view taking a drag that started on one of its buttons).
#include "engine/core/Math.h"

class Canvas;

struct PointerEvent {
    /// 0 the mouse (the virtual input layer's pointer), 1 and up the fingers of a touch screen.
    int pointerId = 0;
    /// Where the pointer is, in the canvas's pixels (window pixels, origin bottom-left, for screen canvases).
    Vector2 position{0};
    /// Where it was pressed.
    Vector2 pressPosition{0};
    /// Its movement since the last frame, in pixels.
    Vector2 delta{0};
    /// The canvas it is over; divide pixels by its scaleFactor() for canvas units.
    Canvas* canvas = nullptr;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    /// A press on this element or its children; return true to hold the pointer.
    virtual bool OnPointerDown(const PointerEvent& e) { return false; }
    /// Every frame while this handler holds the pointer (after the press frame).
    virtual void OnPointerDrag(const PointerEvent& e) {}
    /// The pointer was released (or taken over by a drag, or the element was hidden: `click` false).
    /// `click` is true when it was released over this same element.
    virtual void OnPointerUp(const PointerEvent& e, bool click) {}
    /// True for handlers that take over drags from the handlers below them (scroll views).
    virtual bool TakesDrags() const { return false; }
    /// The mouse wheel over this element or its children; return true when used.
    virtual bool OnScroll(const PointerEvent& e, float wheel) { return false; }
    /// True while it can take the pointer (active, enabled, interactable).
    virtual bool AcceptsPointer() const { return true; }
};
