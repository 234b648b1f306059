#pragma once
// The frame-time read-out: a label across the top of the screen with the smoothed frame time
// and the frames per second it makes, e.g. "16.7 ms (60 fps)". Added and removed by
// Load_Settings from the "Display FPS" preference.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class Display_FPS : public Component {
    OUTSKIRTS_COMPONENT(Display_FPS)
public:
    /// Smoothed frame time in seconds.
    float deltaTime = 0;
    Color color{1, 0.92156863f, 0.015686275f, 1};
    FontStyle fontStyle = FontStyle::Bold;
    TextAnchor alignment = TextAnchor::UpperRight;

    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    /// The label's text for a smoothed frame time in seconds.
    static std::string Format(float deltaTime);
    /// The label showing the read-out (nullptr until enabled).
    Text* label() const { return text_.get(); }

private:
    void MakeLabel();
    void Layout();
    Ref<Object> canvas_;
    Ref<Text> text_;
};
