/*
 * Registers the volume as a scene component and maintains the scene's list of enabled volumes,
 * which First reads from the front.
 */
#include "engine/render/PostProcessVolume.h"

#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/RenderWorld.h"

OUTSKIRTS_REGISTER_COMPONENT(PostProcessVolume);

void PostProcessProfile::Fields(FieldVisitor& f) {
    f("bloom", bloom)("bloomThreshold", bloomThreshold)("bloomIntensity", bloomIntensity)("exposure", exposure);
    f("contrast", contrast)("saturation", saturation)("colorFilter", colorFilter);
    f("vignetteIntensity", vignetteIntensity)("vignetteSmoothness", vignetteSmoothness);
}

void PostProcessVolume::Fields(FieldVisitor& f) { f("profile", profile); }
void PostProcessVolume::OnEnable() { RenderWorld::Add(RenderWorld::Of(*this).volumes, this); }
void PostProcessVolume::OnDisable() { RenderWorld::Remove(RenderWorld::Of(*this).volumes, this); }

// Enabling order decides: with A enabled before B, A is in use. Switching A off and on again
// appends it behind B, so B takes over.
PostProcessVolume* PostProcessVolume::First(Scene& scene) {
    const auto& v = scene.Service<RenderWorld>().volumes;
    return v.empty() ? nullptr : v.front();
}
