#pragma once
// A strip through a list of points, facing the camera (fishing line, ropes, wires).
//
//   scene file   {"type": "LineRenderer", "positions": [[0,0,0], [0,1,0]], "startWidth": 0.05,
//                 "endWidth": 0.05, "startColor": "#FFFFFF", "endColor": "#FFFFFF",
//                 "useWorldSpace": true, "loop": false, "material": {...}}
//   points       positionCount / SetPositionCount / SetPosition / GetPosition / SetPositions
#include <memory>
#include <vector>

#include "engine/core/Component.h"

class Material;

class LineRenderer : public Component {
    OUTSKIRTS_COMPONENT(LineRenderer)
public:
    /// Points in world space (or local to the object when useWorldSpace is false).
    std::vector<Vector3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;
    /// Joins the last point back to the first.
    bool loop = false;
    /// nullptr: unlit, coloured by startColor → endColor.
    std::shared_ptr<Material> material;

    LineRenderer();
    ~LineRenderer() override;
    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    int positionCount() const { return static_cast<int>(positions.size()); }
    /// Resizes the point list (new points at the origin).
    void SetPositionCount(int n);
    /// Ignored outside 0..positionCount-1.
    void SetPosition(int index, const Vector3& p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points) { positions = points; }
    /// The points in world space.
    std::vector<Vector3> WorldPositions() const;
};
