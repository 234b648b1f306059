/*
 * Shows one plate record on whichever face matches its format. Start and Copy both end in
 * Initialize, which hides every face before turning one on, so a change of type never leaves two
 * showing.
 */
#include "vehicles/LicensePlateManager.h"

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Text.h"

void LicensePlateManager::Fields(FieldVisitor& f) {
    f("licensePlate", licensePlate)("licensePlateCanvas", licensePlateCanvas);
}

void LicensePlateManager::Start() { Initialize(); }

void LicensePlateManager::Initialize() {
    for (const LicensePlateCanvas& face : licensePlateCanvas)
        if (Object* o = face.gameObject.get()) o->SetActive(false);
    // The type doubles as the index into the face list, so the order of the faces must follow
    // Country. A type past the end leaves the plate blank, as the faces are already hidden.
    const auto index = static_cast<size_t>(licensePlate.type);
    if (index >= licensePlateCanvas.size()) {
        Log::Error("LicensePlateManager on '{}': no plate face for type {}", gameObject().name,
                   static_cast<int>(index));
        return;
    }
    const LicensePlateCanvas& face = licensePlateCanvas[index];
    if (Object* o = face.gameObject.get()) o->SetActive(true);
    if (Text* t = face.numberText.get()) t->text = licensePlate.number;
    if (Text* t = face.regionText.get()) t->text = licensePlate.region;
}

void LicensePlateManager::Copy(const LicensePlateManager* from, LicensePlateManager* to) {
    if (!from || !to) return;
    to->licensePlate.number = from->licensePlate.number;
    to->licensePlate.region = from->licensePlate.region;
    to->licensePlate.type = from->licensePlate.type;
    // Redraws at once, since nothing polls the record for changes.
    to->Initialize();
}

OUTSKIRTS_REGISTER_COMPONENT(LicensePlateManager);
