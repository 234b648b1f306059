/*
 * Builds the view and projection matrices and converts points between world, viewport and screen.
 * These are computed on request from the transform, the camera's fields and the target's size, so
 * a change to any of them needs no refresh step. Viewport x and y run from 0 to 1 across the
 * camera's rect, screen x and y are pixels of the whole target, and z carries the distance along
 * the view direction. Enabled cameras register with their RenderWorld, where the static lookups
 * find them.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"

OUTSKIRTS_REGISTER_COMPONENT(Camera);

Camera::Camera() = default;
Camera::~Camera() = default;

void Camera::Fields(FieldVisitor& f) {
    f("fieldOfView", fieldOfView)("nearClipPlane", nearClipPlane)("farClipPlane", farClipPlane);
    f("orthographic", orthographic)("orthographicSize", orthographicSize)("depth", depth)("clearFlags", clearFlags);
    f("backgroundColor", backgroundColor)("cullingMask", cullingMask)("rect", rect)("targetTexture", targetTexture);
    f("renderPostProcessing", renderPostProcessing)("allowDynamicResolution", allowDynamicResolution);
}

void Camera::OnEnable() { RenderWorld::Add(RenderWorld::Of(*this).cameras, this); }
void Camera::OnDisable() { RenderWorld::Remove(RenderWorld::Of(*this).cameras, this); }

Camera* Camera::main() {
    RenderWorld* w = RenderWorld::Active();
    if (!w) return nullptr;
    // The first tagged camera in the list wins; disabled ones have left it.
    for (Camera* c : w->cameras)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    RenderWorld* w = RenderWorld::Active();
    return w ? w->cameras : std::vector<Camera*>{};
}

// ---- projection ---------------------------------------------------------------------------

int Camera::pixelWidth() const {
    const int full = targetTexture ? targetTexture->width() : FrameRenderer::ScreenWidth();
    // rect.z is the share of the target's width, rounded to the nearest pixel. The minimum of 1
    // keeps aspect() from dividing by zero.
    return std::max(1, static_cast<int>(full * rect.z + 0.5f));
}

int Camera::pixelHeight() const {
    const int full = targetTexture ? targetTexture->height() : FrameRenderer::ScreenHeight();
    return std::max(1, static_cast<int>(full * rect.w + 0.5f));
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Scale is left out, so a scaled object does not stretch the view.
    const Matrix4 cameraToWorld = glm::translate(Matrix4(1), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(cameraToWorld);
}

Matrix4 Camera::projectionMatrix() const {
    const float a = aspect();
    // A near plane of 0 becomes 0.0001, and a far plane at or before the near one moves to 0.001
    // beyond it.
    const float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic)
        return glm::orthoLH_NO(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize, n, f);
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), a, n, f);
}

// ---- conversions --------------------------------------------------------------------------

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1);
    const Vector4 clip = projectionMatrix() * view;
    const float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    // Recovers the target's size from the camera's part of it. With rect.x and rect.z both 0.5 on
    // a 1920 pixel target, pixelWidth is 960 and fullW 1920, so a screen x of 1440 gives (1440 -
    // 960) / 960 = 0.5.
    const float fullW = pixelWidth() / rect.z, fullH = pixelHeight() / rect.w;
    return {(s.x - rect.x * fullW) / pixelWidth(), (s.y - rect.y * fullH) / pixelHeight(), s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const float fullW = pixelWidth() / rect.z, fullH = pixelHeight() / rect.w;
    return {rect.x * fullW + v.x * pixelWidth(), rect.y * fullH + v.y * pixelHeight(), v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    const float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
    Vector3 local;
    if (orthographic) {
        local = {nx * orthographicSize * aspect(), ny * orthographicSize, v.z};
    } else {
        // Half the view's height at distance 1. At 90 degrees it is 1, so at a depth of 10 the top
        // edge lies 10 above the axis.
        const float halfH = std::tan(glm::radians(fieldOfView) * 0.5f);
        local = {nx * halfH * aspect() * v.z, ny * halfH * v.z, v.z};
    }
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    const Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    // Orthographic rays all run parallel to the view direction; perspective ones spread from the
    // camera's position. Both start on the near plane.
    if (orthographic) return Ray(nearPoint, transform().forward());
    return Ray(nearPoint, nearPoint - transform().position());
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

void Camera::Render() { Renderer::RenderCamera(*this); }
