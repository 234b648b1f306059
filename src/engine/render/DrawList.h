#pragma once
// Internal to render/: what one camera (or the shadow pass) draws, sorted so that objects with
// the same mesh, submesh and material become one instanced draw call.
#include <memory>
#include <vector>

#include "engine/core/Math.h"

class Mesh;
class Material;
class Terrain;
class ShaderProgram;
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
};

class DrawList {
public:
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;

    void Clear();
    /// Files the item as opaque or transparent by its material.
    void Add(const DrawItem& item);
    /// Opaque by material, mesh and submesh; transparent by queue, then far to near.
    void Sort();
    /// Draws items in order, one instanced call per run of equal mesh, submesh and material.
    /// With `depthOnly` materials are ignored (shadow map).
    static void Draw(const std::vector<DrawItem>& items, ShaderProgram& program, unsigned instanceBuffer,
                     RenderStats& stats, bool depthOnly);
    /// Sets a material's uniforms and texture on the surface program.
    static void SetMaterial(ShaderProgram& program, Material& m);
};
