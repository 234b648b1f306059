#pragma once
// A scroll view: `content` moves inside `viewport` (by default this element's own rect) with the
// mouse wheel and with drags, and is kept from leaving it. Put a RectMask2D on the viewport to
// clip the content to it; a ContentSizeFitter and a layout group on the content make it grow
// with its entries.
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

class ScrollRect : public Component, public PointerHandler {
    OUTSKIRTS_COMPONENT(ScrollRect)
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    /// Canvas units the content moves per step of the mouse wheel.
    float scrollSensitivity = 30;

    void Fields(FieldVisitor& f) override;

    /// 0..1 along each axis: (0, 0) shows the bottom-left end of the content, (0, 1) its top.
    Vector2 normalizedPosition() const;
    void setNormalizedPosition(const Vector2& p);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float v) { setNormalizedPosition({normalizedPosition().x, v}); }
    /// Moves the content back inside the viewport (the UI does it every frame).
    void Clamp();

    bool AcceptsPointer() const override { return isActiveAndEnabled(); }
    bool TakesDrags() const override { return true; }
    bool OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    bool OnScroll(const PointerEvent& e, float wheel) override;

private:
    RectTransform* View() const;
    /// Content bounds and viewport bounds, both in the content parent's units.
    bool Bounds(UiRect& contentBounds, UiRect& viewBounds) const;
    void MoveContentTo(Vector2 anchored);
    Vector2 pressContent_{0};
    Vector2 pressLocal_{0};
};
