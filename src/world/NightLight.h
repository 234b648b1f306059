#pragma once
// Street lamps and lit windows: their lights and glowing surfaces are on from `onHour` in the
// evening to `offHour` in the morning of the day clock, and off in between.
//
//   fields   clock, lights, glows (renderers whose own material glows), glowColor, onHour, offHour
//   helper   IsLit(hour, onHour, offHour)
#include <vector>

#include "engine/core/Component.h"

class DayCycleManager;
class Light;
class MeshRenderer;

class NightLight : public Component {
    OUTSKIRTS_COMPONENT(NightLight)
public:
    Ref<DayCycleManager> clock;
    std::vector<Ref<Light>> lights;
    std::vector<Ref<MeshRenderer>> glows;
    /// Emission of the glowing surfaces while lit.
    Color glowColor{1, 0.8f, 0.45f, 1};
    /// Game hours (0..24, fractions allowed).
    float onHour = 20;
    float offHour = 5.5f;

    void Fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    /// Whether lamps lit from `on` to `off` (across midnight when off < on) burn at `hour`.
    static bool IsLit(float hour, float on, float off);
    bool lit() const { return lit_; }

private:
    bool ShouldBurn() const;
    void Apply(bool on);
    bool lit_ = false;
};
