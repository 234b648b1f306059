#pragma once
// The base of the interactive widgets (Button, Toggle, Slider, Dropdown, InputField): the
// interactable switch and the colour tint of its target graphic by state.
//
//   Normal / Highlighted (the mouse is over it, or it has the keyboard and gamepad focus) /
//   Pressed (held) / Disabled (not interactable)
//   The target graphic (by default the first Graphic on the same object) is drawn with its own
//   colour multiplied by the state's colour.
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    void Fields(FieldVisitor& f) {
        f("normalColor", normalColor)("highlightedColor", highlightedColor)("pressedColor", pressedColor)(
            "disabledColor", disabledColor);
    }
};

class Selectable : public Component, public PointerHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    /// The graphic tinted by state; unset: the first Graphic on this object.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    void Fields(FieldVisitor& f) override;
    void OnDisable() override;

    /// Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    State state() const;
    bool AcceptsPointer() const override { return IsInteractable(); }
    bool OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e, bool click) override;

    // Called by the UI each frame.
    /// Whether the mouse is over this widget now.
    void SetHovered(bool h) { hovered_ = h; }
    /// Whether the keys and the gamepad act on this widget now (the UI draws a frame round it).
    void SetFocused(bool f) { focused_ = f; }
    bool focused() const { return focused_; }
    /// Applies the state's colour to the target graphic.
    void ApplyTint();

protected:
    bool pressed() const { return pressed_; }

private:
    bool hovered_ = false;
    bool focused_ = false;
    bool pressed_ = false;
};
