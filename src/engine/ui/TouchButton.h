#pragma once
// An on-screen button of the touch controls: holds the virtual button `buttonName` (source Touch)
// from the press until the release, wherever the finger goes meanwhile. Give its object an
// Image (transparent if need be) to catch the finger.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"

class TouchButton : public Component, public PointerHandler {
    OUTSKIRTS_COMPONENT(TouchButton)
public:
    std::string buttonName = "Jump";

    void Fields(FieldVisitor& f) override { f("buttonName", buttonName); }
    void OnDisable() override;
    bool AcceptsPointer() const override { return isActiveAndEnabled(); }
    bool OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e, bool click) override;

    bool pressed() const { return pressed_; }

private:
    void Feed(bool held);
    bool pressed_ = false;
};
