/*
 * Holds the journal's one list, created on first use and shared by all callers, and registers the
 * probe component.
 */
#include "support/Probe.h"

#include "engine/data/ComponentRegistry.h"

std::vector<std::string>& Journal::Lines() {
    static std::vector<std::string> lines;
    return lines;
}

std::vector<std::string> Journal::With(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& l : Lines())
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

OUTSKIRTS_REGISTER_COMPONENT(Probe);
