#pragma once
// Scroll-wheel zoom of the first-person camera: forward narrows the view towards maxZoomFOV.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Camera;

class Zoom : public Component {
    OUTSKIRTS_COMPONENT(Zoom)
public:
    /// The camera's own field of view, taken at creation.
    float defaultFOV = 60;
    float maxZoomFOV = 15;
    /// 0 (no zoom) .. 1 (maxZoomFOV).
    float currentZoom = 0;
    float sensitivity = 1;

    void Fields(FieldVisitor& f) override {
        f("maxZoomFOV", maxZoomFOV)("currentZoom", currentZoom)("sensitivity", sensitivity);
    }
    void Awake() override;
    void Update() override;

private:
    Ref<Camera> camera_;
};
