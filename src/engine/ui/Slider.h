#pragma once
// A value between minValue and maxValue, dragged along the slider's area.
//
//   value         setValue clamps (and rounds with wholeNumbers), and fires onValueChanged(float)
//                 when the value changes, also from code; SetValueWithoutNotify is silent
//   visuals       fillRect is stretched from the start to the value, handleRect sits at the value
//                 (their anchors are set along the direction); the handle's parent is the drag area
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable {
    OUTSKIRTS_COMPONENT(Slider)
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    bool OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;

    float value() const { return value_; }
    /// Sets the value (clamped, rounded with wholeNumbers); fires onValueChanged when it changes.
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    /// The value as 0..1 of the range.
    float normalizedValue() const;
    void setNormalizedValue(float n);
    /// Places fillRect and handleRect for the current value (the UI also does it every frame).
    void UpdateVisuals();

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void SetFromPointer(const PointerEvent& e);
    float value_ = 0;
};
