#pragma once
// Internal to render/: what one camera (or the shadow pass) draws, sorted so that objects with
// the same mesh, submesh and material become one instanced draw call.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

class Mesh;
class Material;
class Terrain;
class ShaderProgram;
class SurfaceShaders;
struct RenderStats;

struct DrawItem {
    /// Points at the renderer's (or terrain's) own handle, valid for this frame.
    const std::shared_ptr<Mesh>* mesh = nullptr;
    int submesh = 0;
    Material* material = nullptr;
    /// Set for terrain patches (drawn with the terrain's layers instead of a material).
    const Terrain* terrain = nullptr;
    Matrix4 model{1};
    bool receiveShadows = true;
    /// Distance from the camera, for back-to-front transparent drawing.
    float distance = 0;
    /// Sways in the wind (tree meshes: one unit tall, swaying more towards the top).
    bool wind = false;
    /// The camera's point and spot lights that reach this item (bit i: light i).
    unsigned lights = 0;
    /// SurfaceFeature bits the item asks for: set by Sort (or from Features) before drawing.
    unsigned features = 0;
};

class DrawList {
public:
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;

    void Clear();
    /// Files the item as opaque or transparent by its material.
    void Add(const DrawItem& item);
    /// Sets each item's features; opaque by features, material, mesh and submesh; transparent by
    /// queue, then far to near.
    void Sort();
    /// The spheres (xyz centre, w radius; w < 0 reaches everywhere) of the camera's lights.
    void SetLights(std::vector<Vector4> spheres) { lightSpheres_ = std::move(spheres); }
    /// The mask of the camera's lights whose reach touches `b`.
    unsigned LightsTouching(const Bounds& b) const;

    /// Draws items in order, one instanced call per run of equal features, mesh, submesh,
    /// material and lights, each with the surface program its features need.
    static void Draw(const std::vector<DrawItem>& items, SurfaceShaders& shaders, unsigned instanceBuffer,
                     RenderStats& stats);
    /// Depth only (shadow map): one call per run of equal mesh and submesh; swaying items with
    /// `swaying`, the others with `still`.
    static void DrawDepth(const std::vector<DrawItem>& items, ShaderProgram& still, ShaderProgram& swaying,
                          unsigned instanceBuffer, RenderStats& stats);
    /// The surface features an item asks for (its own; the camera adds its share).
    static unsigned Features(const DrawItem& item);
    /// The surface features a material's shader asks for.
    static unsigned MaterialFeatures(const Material& m);
    /// Sets a material's uniforms and texture on a surface program.
    static void SetMaterial(ShaderProgram& program, Material& m);

private:
    std::vector<Vector4> lightSpheres_;
};
