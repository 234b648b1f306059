#pragma once
// Internal to render/: a terrain's ground as patches of a height-field mesh (culled one by one)
// and its trees as instanced meshes near the camera and billboards farther away.
#include <functional>

#include "engine/render/Bounds.h"

class Terrain;
class Frustum;
class DrawList;
class DynamicGeometry;
class Material;

class TerrainDrawer {
public:
    /// Patches and trees that `frustum` sees from `eye`, into `list` (and far trees into `billboards`).
    static void Collect(Terrain& t, const Frustum& frustum, const Vector3& eye, DrawList& list,
                        DynamicGeometry& billboards, Material& billboardMaterial);
    /// Patches and near trees that `inside` accepts, as shadow casters.
    static void CollectShadowCasters(Terrain& t, const std::function<bool(const Bounds&)>& inside, DrawList& list);

private:
    static void UpdatePatches(Terrain& t);
};
