#include "game/URL.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/platform/Application.h"

void URL::OpenURL(const std::string& address) { Application::OpenURL(address); }

OUTSKIRTS_REGISTER_COMPONENT(URL);
