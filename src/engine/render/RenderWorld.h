#pragma once
// Internal to render/: the drawable components of one scene, kept up to date by their
// OnEnable/OnDisable, so that a frame never searches the whole scene.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Bounds.h"

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class LineRenderer;
class Terrain;
class RenderSettings;
class PostProcessVolume;

/// What a frame's passes test of an enabled mesh renderer: gathered once, read by every camera
/// and shadow cascade without going back to the renderer, its object and its transform.
struct Drawable {
    MeshRenderer* renderer = nullptr;
    Bounds bounds;
    int layer = 0;
    bool castShadows = false;
};

class RenderWorld final : public SceneService {
public:
    explicit RenderWorld(Scene& scene);
    ~RenderWorld() override;

    /// The service of the scene `c` lives in.
    static RenderWorld& Of(const Component& c) { return c.gameObject().scene().Service<RenderWorld>(); }
    /// The active scene's service, or nullptr.
    static RenderWorld* Active();

    template <class T>
    static void Add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <class T>
    static void Remove(std::vector<T*>& list, T* item) {
        std::erase(list, item);
    }

    // Enabled components in the order they were enabled.
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<MeshRenderer*> renderers;
    std::vector<PostProcessVolume*> volumes;
    std::vector<ParticleSystem*> particles;
    std::vector<LineRenderer*> lines;
    std::vector<Terrain*> terrains;
    /// The enabled renderers that have a mesh, as GatherDrawables last found them.
    std::vector<Drawable> drawables;
    /// Finds the drawables anew: at the start of a frame's drawing, and for a camera drawn on its own.
    void GatherDrawables();
    /// The scene's RenderSettings component (the first awakened), or nullptr.
    RenderSettings* settings = nullptr;
    /// The scene's settings when it has no RenderSettings component.
    std::unique_ptr<RenderSettings> defaults;
};
