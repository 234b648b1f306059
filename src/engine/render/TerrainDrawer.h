#pragma once
// Internal to render/: a terrain's ground as patches of a height-field mesh (culled one by one,
// coarser with distance, skirted so that a coarse patch beside a fine one shows no crack) and its trees as instanced
// meshes near the camera and instanced billboards farther away, cross-faded by dithering over a band so that a tree
// never pops from one to the other.
#include <functional>
#include <vector>

#include "engine/render/Bounds.h"

class Terrain;
struct PlacedTree;
class Frustum;
class DrawList;

class TerrainDrawer {
public:
    /// Patches and trees that `frustum` sees from `eye`, into `list`.
    static void Collect(Terrain& t, const Frustum& frustum, const Vector3& eye, DrawList& list);
    /// Where a tree `distance` away is in the cross-fade: 0 all mesh, 1 all billboard.
    static float CrossFade(float distance, float billboardDistance, float width);
    /// Patches (as coarse as `eye` sees them, when `ground`) and near trees that `inside` accepts,
    /// as shadow casters.
    static void CollectShadowCasters(Terrain& t, bool ground, const Vector3& eye,
                                     const std::function<bool(const Bounds&)>& inside, DrawList& list);

private:
    static void UpdatePatches(Terrain& t);
    /// Every tree of `t` where it stands, by index (placed again only when something moved it).
    static const std::vector<PlacedTree>& PlaceTrees(Terrain& t);
};
