/*
 * Keeps the table that maps a type name and a method name to a callable, filled by static
 * registrations and searched by Find.
 */
#include "engine/ui/MethodRegistry.h"

#include <map>

namespace {
using Key = std::pair<std::string, std::string>;

std::map<Key, MethodRegistry::Method, std::less<>>& Table() {
    // Built on first use, so registrations running during static initialisation in other source
    // files find it ready whatever their order.
    static std::map<Key, MethodRegistry::Method, std::less<>> table = [] {
        std::map<Key, MethodRegistry::Method, std::less<>> t;
        // Showing and hiding panels straight from a button is the most common wiring of all.
        t[{"Object", "SetActive"}] = {ArgKind::Bool,
                                      [](Object& o, const MethodArgument& a) {
                                          o.SetActive(a.boolValue);
                                          return true;
                                      },
                                      [](const Object&) { return true; }};
        return t;
    }();
    return table;
}
}  // namespace

bool MethodRegistry::Add(std::string_view type, std::string_view name, Method m) {
    // Registering the same pair again replaces the earlier method.
    Table()[{std::string(type), std::string(name)}] = std::move(m);
    return true;
}

const MethodRegistry::Method* MethodRegistry::Find(std::string_view type, std::string_view name) {
    auto it = Table().find(Key{std::string(type), std::string(name)});
    // Map entries do not move, so the pointer stays valid as more methods are added.
    return it == Table().end() ? nullptr : &it->second;
}
