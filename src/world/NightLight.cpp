/*
 * Compares the clock with the lighting hours every frame, but touches the lights and materials
 * only when the answer differs from lit_. Start applies the state unconditionally, so the scene's
 * initial settings cannot disagree with lit_.
 */
#include "world/NightLight.h"

#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "world/DayCycleManager.h"

void NightLight::Fields(FieldVisitor& f) {
    f("clock", clock)("lights", lights)("glows", glows)("glowColor", glowColor)("onHour", onHour)("offHour", offHour);
}

bool NightLight::IsLit(float hour, float on, float off) {
    // From 20 to 5.5 the second form applies: 23 passes its first test, 3 its second, 12 neither.
    // Equal hours mean never lit.
    return on <= off ? hour >= on && hour < off : hour >= on || hour < off;
}

bool NightLight::ShouldBurn() const {
    const DayCycleManager* c = clock.get();
    return c && IsLit(c->Fraction() * 24, onHour, offHour);
}

void NightLight::Start() { Apply(ShouldBurn()); }

void NightLight::Update() {
    if (ShouldBurn() != lit_) Apply(!lit_);
}

void NightLight::Apply(bool on) {
    lit_ = on;
    for (const Ref<Light>& l : lights)
        if (Light* light = l.get()) light->setEnabled(on);
    for (const Ref<MeshRenderer>& g : glows)
        if (MeshRenderer* r = g.get())
            if (auto m = r->material()) m->emissionColor = on ? glowColor : Color::Black();
}

OUTSKIRTS_REGISTER_COMPONENT(NightLight);
