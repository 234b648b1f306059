#pragma once
// Internal to render/: what one camera (or the shadow pass) draws, sorted so that objects with
// the same mesh, submesh and material become one instanced draw call.
#include <cstdint>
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
    /// SurfaceFeature bits the item asks for: set by Sort (or Prepare) before drawing.
    unsigned features = 0;
    /// What its material sets on the surface program (equal for equal materials, so that the
    /// many copies of one inline material still draw as one instanced batch); set by Sort.
    /// An opaque material's plain colour travels with the instance instead (the model matrix's
    /// spare row), so boxes of forty colours are still one batch.
    uint64_t materialKey = 0;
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
    /// Sets an item's features, material key and instance colour (Sort does it for the lists).
    static void Prepare(DrawItem& item);
    /// A value that is equal for materials that draw alike (in one batch).
    static uint64_t MaterialKey(const Material& m);
    /// The colour an instance of `m` carries, packed as the surface shader reads it
    /// (1 + r + 256 g + 65536 b), or 0 when the material's own colour must be set instead: it is
    /// transparent, or its colour is not exactly an opaque 8-bit one.
    static uint32_t InstanceTint(const Material& m);
    /// The surface features a material's shader asks for.
    static unsigned MaterialFeatures(const Material& m);
    /// Sets a material's uniforms and texture on a surface program.
    static void SetMaterial(ShaderProgram& program, Material& m);

private:
    std::vector<Vector4> lightSpheres_;
};
