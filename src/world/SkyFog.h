#pragma once
// Keeps the scene's fog in the colour of the sky-box's horizon, so distant ground fades into a
// dark blue at night and a warm haze at dawn instead of the day's pale blue. The colour eases
// over `blendTime` seconds, so a change of sky-box does not snap the whole view.
#include "engine/core/Component.h"

class SkyFog : public Component {
    OUTSKIRTS_COMPONENT(SkyFog)
public:
    /// Seconds (scaled) to move most of the way to a new sky's colour.
    float blendTime = 4;

    void Fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;

private:
    void Follow(float share);
};
