#pragma once
// A flat mirror: a camera behind the glass, kept at the main camera's reflection in the glass's
// plane, draws into a texture that the glass shows. Objects tagged "Mirror" are switched off
// with the mirror setting, so hidden mirrors cost nothing.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Camera;
class MeshRenderer;

class PlanarMirror : public Component {
    OUTSKIRTS_COMPONENT(PlanarMirror)
public:
    /// The glass; its material is replaced by the reflection.
    Ref<MeshRenderer> glass;
    /// Texture size in pixels (square).
    int resolution = 256;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void LateUpdate() override;

private:
    Ref<Camera> reflection_;
};
