#pragma once
// An on-screen stick: the finger drags `handle` up to movementRange canvas units from the centre,
// and the offset feeds two virtual axes (source Touch) in -1..1. Released, it springs back to 0.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

class TouchJoystick : public Component, public PointerHandler {
    OUTSKIRTS_COMPONENT(TouchJoystick)
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    /// How far the handle goes from the centre, in canvas units.
    float movementRange = 50;
    Ref<RectTransform> handle;

    void Fields(FieldVisitor& f) override;
    void OnDisable() override;
    bool AcceptsPointer() const override { return isActiveAndEnabled(); }
    bool OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e, bool click) override;

    /// The stick's value on both axes, -1..1.
    Vector2 value() const { return value_; }

private:
    void SetFromPointer(const PointerEvent& e);
    void Feed(const Vector2& v);
    Vector2 value_{0};
};
