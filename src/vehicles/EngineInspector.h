#pragma once
// Which bolted parts an engine needs: every one of `requiredParts` for it to keep running, and
// the `starter` motor for the key to do anything.
//
// Bolted parts do not exist yet, so the entries are the parts' objects and every one counts as
// fitted (PartAttached). When they come, the entries become the part mounts and PartAttached
// reads their attached flag; nothing else changes.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"

struct EngineInspector {
    std::vector<Ref<Object>> requiredParts;
    Ref<Object> starter;

    void Fields(FieldVisitor& f) { f("requiredParts", requiredParts)("starter", starter); }

    /// Whether a part is bolted on.
    static bool PartAttached(const Ref<Object>&) { return true; }
};
