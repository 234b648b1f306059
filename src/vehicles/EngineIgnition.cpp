/*
 * Walks the required parts in order, so repaired ends false at the first one that is not attached.
 */
#include "vehicles/EngineIgnition.h"

#include "engine/data/ComponentRegistry.h"

void EngineIgnition::Fields(FieldVisitor& f) { f("inspector", inspector)("repaired", repaired); }

void EngineIgnition::Check() {
    for (const auto& part : inspector.requiredParts) {
        repaired = EngineInspector::PartAttached(part);
        if (!repaired) return;
    }
}

OUTSKIRTS_REGISTER_COMPONENT(EngineIgnition);
