#include "world/PlanarMirror.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"

void PlanarMirror::Fields(FieldVisitor& f) { f("glass", glass)("resolution", resolution); }

void PlanarMirror::Awake() {
    Object& eye = gameObject().scene().CreateObject(gameObject().name + " reflection", &transform());
    Camera& cam = eye.AddComponent<Camera>();
    auto target = std::make_shared<RenderTexture>(resolution, resolution, 24);
    cam.targetTexture = target;
    cam.depth = -10;  // drawn before the view that shows it
    cam.farClipPlane = 120;
    reflection_ = &cam;
    if (MeshRenderer* r = glass.get()) {
        auto m = std::make_shared<Material>("Unlit");
        m->mainTexture = target;
        // The camera sees the room the right way round; a mirror shows it flipped left to right.
        m->mainTextureScale = {-1, 1};
        m->mainTextureOffset = {1, 0};
        r->setSharedMaterial(m);
    }
}

void PlanarMirror::LateUpdate() {
    Camera* cam = reflection_.get();
    Camera* viewer = Camera::main();
    if (!cam || !viewer) return;
    // The glass faces along its forward axis; reflect the viewer's eye through that plane.
    const Vector3 n = math::Normalized(transform().forward());
    const Vector3 o = transform().position();
    const Vector3 eye = viewer->transform().position();
    const float side = glm::dot(eye - o, n);
    const Vector3 mirrored = eye - 2 * side * n;
    cam->transform().SetPositionAndRotation(mirrored, math::LookRotation(o - mirrored, math::kUp));
    // Nothing between the mirrored eye and the glass belongs in the picture.
    cam->nearClipPlane = std::max(0.05f, glm::length(o - mirrored) - 0.1f);
    const float halfSize = 0.5f * std::max(transform().lossyScale().x, transform().lossyScale().y);
    cam->fieldOfView =
        std::clamp(2 * std::atan(halfSize / std::max(0.1f, std::abs(side) * 2)) * math::kRad2Deg + 20, 20.0f, 100.0f);
}

OUTSKIRTS_REGISTER_COMPONENT(PlanarMirror);
