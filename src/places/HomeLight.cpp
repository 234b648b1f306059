/*
 * A toggle flips isOn first, and the light, the lamp's material slot and the switch's angle then
 * follow that one flag. Missing references are skipped one by one, so a switch without a lamp
 * still turns and clicks.
 */
#include "places/HomeLight.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void HomeLight::Fields(FieldVisitor& f) {
    f("spotLight", spotLight)("lightMesh", lightMesh)("onMaterial", onMaterial)("offMaterial", offMaterial);
    f("materialNumber", materialNumber)("oldButtonRotation", oldButtonRotation);
    f("newButtonRotation", newButtonRotation)("effects", effects)("buttonSfx", buttonSfx)("isOn", isOn);
    f("renderers", renderers);
}

// Replaces whatever list was loaded, so lightMesh alone decides which renderer is changed.
void HomeLight::Start() { renderers = {lightMesh}; }

void HomeLight::LightsAction() {
    isOn = !isOn;
    if (Object* l = spotLight.get()) l->SetActive(isOn);
    for (const Ref<MeshRenderer>& r : renderers) {
        MeshRenderer* mr = r.get();
        if (!mr) continue;
        std::vector<std::shared_ptr<Material>> slots = mr->sharedMaterials();
        // With two slots only 0 and 1 pass; otherwise this renderer keeps its materials, while the
        // light and the switch still change.
        if (materialNumber < 0 || materialNumber >= static_cast<int>(slots.size())) {
            Log::Error("HomeLight {}: the lamp has no material slot {}", gameObject().name, materialNumber);
            continue;
        }
        slots[materialNumber] = isOn ? onMaterial : offMaterial;
        mr->setSharedMaterials(std::move(slots));
    }
    transform().setLocalEulerAngles(isOn ? newButtonRotation : oldButtonRotation);
    if (AudioSource* s = effects.get(); s && buttonSfx) s->PlayOneShot(buttonSfx);
}

OUTSKIRTS_REGISTER_COMPONENT(HomeLight);
