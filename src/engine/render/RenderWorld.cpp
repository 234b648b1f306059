#include "engine/render/RenderWorld.h"

#include "engine/render/RenderSettings.h"

RenderWorld::RenderWorld(Scene&) : defaults(std::make_unique<RenderSettings>()) {}
RenderWorld::~RenderWorld() = default;

RenderWorld* RenderWorld::Active() {
    Scene* s = Scene::Active();
    return s ? &s->Service<RenderWorld>() : nullptr;
}
