#pragma once
// The key ignition of an engine built from bolted parts: without the starter motor the lock does
// nothing, and without any other required part the engine dies as soon as it catches.
#include "vehicles/EngineInspector.h"
#include "vehicles/IgnitionClass.h"

class EngineIgnition;
class Vehicle;

class IgnitionEngine : public IgnitionClass {
    OUTSKIRTS_COMPONENT(IgnitionEngine)
public:
    Ref<Vehicle> vehicle;
    EngineInspector engine;
    /// The parts check, added to this object at the first frame.
    Ref<EngineIgnition> engineInstance;

    void Fields(FieldVisitor& f) override;
    void Start() override;

protected:
    bool EngineReady() const override;
    bool EngineComplete() const override;
};
