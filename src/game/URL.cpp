/*
 * Hides the bound button at start when it has no address, and hands addresses to Application to
 * open.
 */
#include "game/URL.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/platform/Application.h"
#include "engine/ui/MethodRegistry.h"

void URL::Start() {
    if (button && url.empty()) button->SetActive(false);
}

void URL::OpenURL(const std::string& address) { Application::OpenURL(address); }

OUTSKIRTS_REGISTER_COMPONENT(URL);
OUTSKIRTS_REGISTER_METHOD(URL, Open);
