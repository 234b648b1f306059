#include "vehicles/DynamicTire.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

void DynamicTire::Fields(FieldVisitor& f) {
    f("tireRadius", tireRadius)("pressureLevel", pressureLevel)("wheel", wheel)("maxMeshDeform", maxMeshDeform);
    f("maxWheelRadius", maxWheelRadius)("pressure", pressure);
}

void DynamicTire::Awake() {
    if (const WheelCollider* w = wheel.get()) maxWheelRadius = w->radius;
    if (auto* r = GetComponent<MeshRenderer>(); r && r->sharedMesh()) deformingMesh_ = r->mesh();
    if (!deformingMesh_) {
        Log::Error("DynamicTire on '{}': no mesh to deform", gameObject().name);
        return;
    }
    originalVertices = deformingMesh_->vertices();
    displacedVertices = originalVertices;
}

void DynamicTire::FixedUpdate() {
    pressure = maxMeshDeform * (1 - pressureLevel);
    if (WheelCollider* w = wheel.get()) w->radius = RadiusAt(pressureLevel);
    if (!deformingMesh_) return;
    Transform& t = transform();
    const Transform* model = t.parent();
    // Only the model's roll about the axle turns the tread: its steering (y) already turns the
    // tyre as its child, and turning the vertices by it as well would steer the tyre twice.
    const float roll = model ? model->localEulerAngles().x : 0;
    const Quaternion turn = math::Euler(roll, 0, 0);
    const Vector3 p = t.localPosition();
    t.setLocalEulerAngles(Vector3(-roll, 0, 0));
    // A standing wheel keeps its mesh: rebuilding it (and its normals) cost every parked car
    // its tyres' worth of vertices each step.
    if (built_ && roll == builtRoll_ && p == builtAt_ && pressure == builtPressure_) return;
    built_ = true;
    builtRoll_ = roll;
    builtAt_ = p;
    builtPressure_ = pressure;
    for (size_t i = 0; i < originalVertices.size(); ++i) {
        const Vector3 d = turn * (originalVertices[i] - p);
        const float y = p.y + d.y;
        displacedVertices[i] = Vector3(p.x + d.x, y - (pressure / (y + 1) - pressure), p.z + d.z);
    }
    deformingMesh_->SetVertices(displacedVertices);
    deformingMesh_->RecalculateNormals();
}

OUTSKIRTS_REGISTER_COMPONENT(DynamicTire);
