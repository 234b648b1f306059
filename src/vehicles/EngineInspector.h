#pragma once
// Which bolted parts an engine needs: every one of `requiredParts` for it to keep running, and
// the `starter` motor for the key to do anything. An entry counts when its mount is attached
// (fitted with every bolt tight); an empty entry never does.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "vehicles/DetachablePart.h"

struct EngineInspector {
    std::vector<Ref<DetachablePart>> requiredParts;
    Ref<DetachablePart> starter;

    void Fields(FieldVisitor& f) { f("requiredParts", requiredParts)("starter", starter); }

    /// Whether a part is bolted on.
    static bool PartAttached(const Ref<DetachablePart>& part) { return part && part->isAttached; }
};
