#pragma once
// Component types by name, so that scene files, prefabs and Instantiate can create them.
//
// In a component's .cpp:   OUTSKIRTS_REGISTER_COMPONENT(FuelTank)
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    /// Adds a type; returns true so that it can initialise a static.
    static bool Register(const char* name, Factory f);
    /// A new component of the named type, or nullptr when the name is unknown.
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    /// Every registered name, sorted.
    static std::vector<std::string> Names();
};

#define OUTSKIRTS_REGISTER_COMPONENT(T)                           \
    static const bool outskirts_registered_##T [[maybe_unused]] = \
        ComponentRegistry::Register(T::kTypeName, [] { return std::make_unique<T>(); })
