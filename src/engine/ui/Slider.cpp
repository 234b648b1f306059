/*
 * Keeps a number within a range and shows it through the anchors of the fill and the handle. Later
 * changes from code or the pointer meet in Set, which clamps, ignores a value that stays the same,
 * updates the visuals and then notifies. A pointer position becomes a fraction of the slide area,
 * then a value through setNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/MethodRegistry.h"

namespace {
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
int AxisOf(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1; }
}  // namespace

void Slider::Fields(FieldVisitor& f) {
    Selectable::Fields(f);
    f("fillRect", fillRect)("handleRect", handleRect)("direction", direction)("minValue", minValue)(
        "maxValue", maxValue)("wholeNumbers", wholeNumbers)("value", value_)("onValueChanged", onValueChanged.calls);
}

void Slider::Awake() {
    PersistentCall::Check(onValueChanged.calls, *this, "onValueChanged");
    // Assigned directly instead of through Set, so bringing a loaded value into range fires no
    // event.
    value_ = Clamp(value_);
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // Ordering the bounds first lets minValue be the larger one, for a slider that counts down.
    v = math::Clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? static_cast<float>(math::RoundToInt(v)) : v;
}

void Slider::setValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    const float clamped = Clamp(v);
    // The comparison uses the clamped value: with wholeNumbers and a value of 3, setting 3.2
    // rounds to 3 and fires nothing. It also ends the loop when two sliders set each other to the
    // same value.
    if (clamped == value_) return;
    value_ = clamped;
    UpdateVisuals();
    // Fired last, so listeners find the new value and visuals in place.
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // An empty range would otherwise divide by zero.
    return minValue == maxValue ? 0 : math::InverseLerp(minValue, maxValue, value_);
}

void Slider::setNormalizedValue(float n) { setValue(minValue + (maxValue - minValue) * math::Clamp01(n)); }

void Slider::UpdateVisuals() {
    const int axis = AxisOf(direction);
    const float n = normalizedValue();
    const bool reversed = Reversed(direction);
    if (RectTransform* fill = fillRect.get()) {
        // Across the other axis the anchors keep spanning the whole parent. Along the slider, n =
        // 0.25 gives a fill from 0 to 0.25, or from 0.75 to 1 when reversed.
        Vector2 lo(0), hi(1);
        if (reversed)
            lo[axis] = 1 - n;
        else
            hi[axis] = n;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo(0), hi(1);
        // Both anchors meet at one point, so the handle's length along the slider comes from its
        // sizeDelta alone.
        lo[axis] = hi[axis] = reversed ? 1 - n : n;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

void Slider::SetFromPointer(const PointerEvent& e) {
    // The handle travels along its parent (the slide area); without one, along the fill's parent.
    const RectTransform* moving = handleRect ? handleRect.get() : fillRect.get();
    const Object& area =
        moving && moving->transform().parent() ? moving->transform().parent()->gameObject() : gameObject();
    UiRect r;
    RectTransform::Placement p;
    if (!RectTransform::Resolve(area, r, p) || glm::determinant(p.linear) == 0) return;
    const int axis = AxisOf(direction);
    const Vector2 local = glm::inverse(p.linear) * (e.position - p.offset);
    if (r.size()[axis] <= 0) return;
    // In an area from -100 to 100 a pointer at 50 gives 150 / 200 = 0.75, or 0.25 once reversed.
    // Beyond the ends it stays at 0 or 1, so a drag may leave the area.
    const float t = math::Clamp01((local[axis] - r.min()[axis]) / r.size()[axis]);
    setNormalizedValue(Reversed(direction) ? 1 - t : t);
}

bool Slider::OnPointerDown(const PointerEvent& e) {
    // The base call sets the pressed flag for the tint; the value then jumps to the pressed point
    // without waiting for a drag.
    Selectable::OnPointerDown(e);
    SetFromPointer(e);
    return true;
}

void Slider::OnPointerDrag(const PointerEvent& e) { SetFromPointer(e); }

OUTSKIRTS_REGISTER_COMPONENT(Slider);
// Callable from scene-wired events, as other widgets' events often drive them.
OUTSKIRTS_REGISTER_METHOD(Slider, setValue);
