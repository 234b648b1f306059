#include "engine/input/Bindings.h"

Bindings Bindings::Defaults() { return {}; }
Bindings Bindings::Parse(const std::string&, const std::string&) { return Defaults(); }
std::string Bindings::ToJson() const { return "{}"; }
Bindings Bindings::Load(const std::string&) { return Defaults(); }
