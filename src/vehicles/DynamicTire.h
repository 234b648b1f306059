#pragma once
// A tyre squashed by its air pressure: on a tyre mesh (child of the wheel model), it lowers the
// wheel's radius and flattens the mesh's bottom as pressureLevel drops below 1.
//
// Every fixed step in which the roll or the squash changed, the mesh is rebuilt from its original
// vertices turned by the wheel model's roll about the axle, so the squash stays at the bottom while the tread turns;
// the tyre object itself undoes that roll. The mesh is modelled lying along x, with the tyre object unturned.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Mesh;
class WheelCollider;

class DynamicTire : public Component {
    OUTSKIRTS_COMPONENT(DynamicTire)
public:
    /// Fraction of the wheel radius lost when flat.
    float tireRadius = 0.5f;
    /// 0 flat .. 1 full pressure.
    float pressureLevel = 1;
    Ref<WheelCollider> wheel;
    /// Squash of the mesh at zero pressure.
    float maxMeshDeform = 0;
    /// The wheel's radius when the component was created.
    float maxWheelRadius = 0;
    std::vector<Vector3> originalVertices;
    std::vector<Vector3> displacedVertices;
    /// The current squash.
    float pressure = 0;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void FixedUpdate() override;

    /// The wheel radius at a pressure level.
    float RadiusAt(float level) const { return maxWheelRadius - (1 - level) * maxWheelRadius * tireRadius; }

private:
    std::shared_ptr<Mesh> deformingMesh_;
    // What the mesh was last built from.
    bool built_ = false;
    float builtRoll_ = 0, builtPressure_ = 0;
    Vector3 builtAt_{0};
};
