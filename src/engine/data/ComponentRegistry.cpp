/*
 * Keeps one map from type name to factory, filled by static registrations and read when objects
 * are built from JSON.
 */
#include "engine/data/ComponentRegistry.h"

#include <algorithm>
#include <map>

namespace {
// The map is a local static, so it exists by the first registration, in whatever order the static
// initialisers of other .cpp files run.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Table() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> t;
    return t;
}
}  // namespace

bool ComponentRegistry::Register(const char* name, Factory f) {
    Table()[name] = std::move(f);
    return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) { return Table().find(name) != Table().end(); }

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [n, f] : Table()) out.push_back(n);
    return out;
}
