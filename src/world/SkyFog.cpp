/*
 * Pulls the scene's fog colour towards the sky-box's horizon colour, fully at start and gradually
 * afterwards.
 */
#include "world/SkyFog.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

void SkyFog::Fields(FieldVisitor& f) { f("blendTime", blendTime); }

void SkyFog::Start() { Follow(1); }

// The exponential makes the blend independent of frame rate: about 63 percent of the gap closes
// per blendTime.
void SkyFog::Update() { Follow(blendTime > 0 ? 1 - std::exp(-Time::deltaTime() / blendTime) : 1); }

void SkyFog::Follow(float share) {
    RenderSettings& s = RenderSettings::Of(gameObject().scene());
    if (const Material* sky = s.skybox.get()) s.fogColor = math::Lerp(s.fogColor, sky->skyHorizonColor, share);
}

OUTSKIRTS_REGISTER_COMPONENT(SkyFog);
