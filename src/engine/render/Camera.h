#pragma once
// A view into the scene. Enabled cameras draw every frame, lowest depth first, into the screen or
// into their targetTexture.
//
//   scene file    {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 1000,
//                  "depth": 0, "clearFlags": 1, "backgroundColor": "#314D79",
//                  "orthographic": false, "orthographicSize": 5, "cullingMask": -1,
//                  "rect": [0, 0, 1, 1], "targetTexture": {"width": 512, "height": 512}}
//                 clearFlags: 1 sky-box, 2 solid colour, 3 depth only, 4 nothing
//   finding       Camera::main() (first enabled camera on an object tagged "MainCamera"), allCameras
//   projection    aspect, pixelWidth / pixelHeight, projectionMatrix, worldToCameraMatrix
//   conversions   WorldToViewportPoint / WorldToScreenPoint / ViewportToWorldPoint /
//                 ScreenToWorldPoint / ScreenToViewportPoint, ScreenPointToRay / ViewportPointToRay
//                 (viewport 0..1 and screen pixels both from the bottom left; z is metres ahead)
//   drawing       Render() draws this camera once, now (map pictures, previews)
//
// Camera space is left-handed like the world: X right, Y up, Z forward (into the screen).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ray.h"

class RenderTexture;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
    OUTSKIRTS_COMPONENT(Camera)
public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    /// Far clipping distance; nothing beyond it is drawn (the game's drawing distance).
    float farClipPlane = 1000;
    bool orthographic = false;
    /// Half the view's height in metres when orthographic.
    float orthographicSize = 5;
    /// Drawing order: lower depth first, so higher depths draw on top.
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 1};
    /// Layers drawn (bit i: layer i).
    int cullingMask = -1;
    /// Normalised viewport rectangle (x, y, width, height).
    Vector4 rect{0, 0, 1, 1};
    /// Draw into this instead of the screen (nullptr: the screen).
    std::shared_ptr<RenderTexture> targetTexture;
    /// Takes part in the scene's post-processing (grading, vignette, bloom) when drawing to the screen.
    bool renderPostProcessing = false;
    /// May draw below the render resolution while dynamic resolution is on and frames run long.
    bool allowDynamicResolution = false;

    Camera();
    ~Camera() override;
    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    // ---- finding ------------------------------------------------------------------------
    /// The first enabled camera tagged "MainCamera" in the active scene, or nullptr.
    static Camera* main();
    /// Every enabled camera of the active scene, in the order they were enabled.
    static std::vector<Camera*> allCameras();

    // ---- projection ---------------------------------------------------------------------
    /// Width over height of what it draws into.
    float aspect() const;
    /// Size in pixels of its viewport (the target's, or the window's; 1280 × 720 headless by default).
    int pixelWidth() const;
    int pixelHeight() const;
    /// World to camera space (X right, Y up, Z forward).
    Matrix4 worldToCameraMatrix() const;
    /// Camera space to GL clip space.
    Matrix4 projectionMatrix() const;

    // ---- conversions --------------------------------------------------------------------
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// z is the distance in front of the camera.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    /// The ray from the camera through a viewport point (starts on the near plane).
    Ray ViewportPointToRay(const Vector3& viewport) const;
    /// The ray from the camera through a pixel (e.g. the mouse position).
    Ray ScreenPointToRay(const Vector3& screen) const;

    // ---- drawing ------------------------------------------------------------------------
    /// Draws this camera once now (also when disabled); a no-op without a GL context.
    void Render();
};
