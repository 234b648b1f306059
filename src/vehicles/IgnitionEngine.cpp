#include "vehicles/IgnitionEngine.h"

#include "engine/data/ComponentRegistry.h"
#include "vehicles/EngineIgnition.h"
#include "vehicles/Vehicle.h"

void IgnitionEngine::Fields(FieldVisitor& f) {
    IgnitionClass::Fields(f);
    f("vehicle", vehicle)("engine", engine)("engineInstance", engineInstance);
}

void IgnitionEngine::Start() {
    auto& check = gameObject().AddComponent<EngineIgnition>();
    check.inspector = engine;
    // Judged at once: the lock must not see a complete engine as incomplete before the first step.
    check.Check();
    engineInstance = &check;
    if (const Vehicle* v = vehicle.get()) haveKey = v->isPurchased;
    IgnitionClass::Start();
}

bool IgnitionEngine::EngineReady() const { return EngineInspector::PartAttached(engine.starter); }

bool IgnitionEngine::EngineComplete() const {
    const EngineIgnition* check = engineInstance.get();
    return check && check->repaired;
}

OUTSKIRTS_REGISTER_COMPONENT(IgnitionEngine);
