/*
 * Creates a scene's default settings and collects what its passes draw.
 */
#include "engine/render/RenderWorld.h"

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

RenderWorld::RenderWorld(Scene&) : defaults(std::make_unique<RenderSettings>()) {}
RenderWorld::~RenderWorld() = default;

RenderWorld* RenderWorld::Active() {
    Scene* s = Scene::Active();
    return s ? &s->Service<RenderWorld>() : nullptr;
}

// Bounds, layer and shadow flag are copied, so a renderer that moves later keeps its old entry
// until the next call.
void RenderWorld::GatherDrawables() {
    drawables.clear();
    for (MeshRenderer* r : renderers)
        if (r->sharedMesh()) drawables.push_back({r, r->bounds(), r->gameObject().layer, r->castShadows});
}
