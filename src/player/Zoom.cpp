/*
 * Adds up scroll input into a zoom share and blends the camera's field of view with it.
 */
#include "player/Zoom.h"

#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

void Zoom::Awake() {
    camera_ = GetComponent<Camera>();
    if (camera_) defaultFOV = camera_->fieldOfView;
}

void Zoom::Update() {
    if (Time::paused()) return;  // the pause menu holds the world still
    currentZoom = math::Clamp01(currentZoom + Input::GetAxis("Mouse ScrollWheel") * sensitivity * 0.05f);
    // Computed from the stored default, so nothing accumulates: 60 and 15 at half zoom give 37.5.
    if (Camera* c = camera_.get()) c->fieldOfView = defaultFOV + currentZoom * (maxZoomFOV - defaultFOV);
}

OUTSKIRTS_REGISTER_COMPONENT(Zoom);
