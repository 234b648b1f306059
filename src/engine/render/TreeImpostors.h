#pragma once
// Internal to render/: the far picture of each tree prototype, drawn once from its own mesh
// (albedo only, on a clear background) into a texture that alpha-tested billboards show and
// the scene lights like the mesh.
#include <memory>

class Material;
class Mesh;
class SurfaceShaders;
class Terrain;
struct RenderStats;
struct TreePrototype;

struct TreeImpostor {
    std::shared_ptr<Material> material;
    /// The mesh's framing in its own units: half the width, and the bottom and top heights.
    float halfWidth = 0.5f, bottom = 0, top = 1;
    bool drawn = false;
};

class TreeImpostors {
public:
    /// A unit quad standing on its bottom edge (x -0.5..0.5, y 0..1), facing -Z.
    static const std::shared_ptr<Mesh>& Quad();
    /// The impostor of a prototype (made, not yet drawn, on first use).
    static TreeImpostor& Of(const TreePrototype& p);
    /// Draws the impostors of `t`'s prototypes that have not been drawn yet.
    static void Prepare(const Terrain& t, SurfaceShaders& surface, unsigned instanceBuffer, RenderStats& stats);
    /// Forgets every impostor (GL shutdown).
    static void Clear();
};
