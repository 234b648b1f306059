/*
 * Holds the points and look of a line and lists the component in its RenderWorld while it is
 * enabled. The point methods edit positions by index, and WorldPositions gives the points ready
 * for world space. Fields ties the members to their scene file keys.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"

OUTSKIRTS_REGISTER_COMPONENT(LineRenderer);

LineRenderer::LineRenderer() = default;
LineRenderer::~LineRenderer() = default;

void LineRenderer::Fields(FieldVisitor& f) {
    f("positions", positions)("startWidth", startWidth)("endWidth", endWidth)("startColor", startColor);
    f("endColor", endColor)("useWorldSpace", useWorldSpace)("loop", loop)("material", material);
}

void LineRenderer::OnEnable() { RenderWorld::Add(RenderWorld::Of(*this).lines, this); }
void LineRenderer::OnDisable() { RenderWorld::Remove(RenderWorld::Of(*this).lines, this); }

// A negative n counts as 0; points below the new count keep their values.
void LineRenderer::SetPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(n, 0)), Vector3(0)); }

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

// An index outside the list gives the origin, which a real point may also be.
Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : Vector3(0);
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    // loop adds no point here: the first point is not repeated at the end.
    if (useWorldSpace) return positions;
    std::vector<Vector3> out;
    out.reserve(positions.size());
    for (auto& p : positions) out.push_back(transform().TransformPoint(p));
    return out;
}
