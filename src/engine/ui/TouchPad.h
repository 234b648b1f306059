#pragma once
// A touch-pad area for looking around: a drag that starts on it feeds its movement of each frame
// (canvas units × pixelScale × sensitivity) into two virtual axes (source Touch), by default
// "Camera X" and "Camera Y"; a still finger or no finger feeds 0.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"

class TouchPad : public Component, public PointerHandler {
    OUTSKIRTS_COMPONENT(TouchPad)
public:
    std::string horizontalAxis = "Camera X";
    std::string verticalAxis = "Camera Y";
    /// The look sensitivity (the game's settings set it).
    float sensitivity = 1;
    /// Axis units per canvas unit of finger movement, before the sensitivity.
    float pixelScale = 0.1f;

    void Fields(FieldVisitor& f) override;
    void OnDisable() override;
    bool AcceptsPointer() const override { return isActiveAndEnabled(); }
    bool OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e, bool click) override;

    /// What it fed this frame.
    Vector2 output() const { return output_; }

private:
    void Feed(const Vector2& v);
    Vector2 output_{0};
};
