#pragma once
// The enabled canvases of a scene, so the UI finds them without searching every object
// (internal to the UI).
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

class CanvasRegistry : public SceneService {
public:
    explicit CanvasRegistry(Scene&) {}
    void Add(Canvas& c);
    void Remove(Canvas& c);
    /// The root canvases (not inside another canvas), screen-space ones by ascending sortingOrder
    /// (ties in enabling order), then the world-space ones.
    std::vector<Canvas*> Roots() const;

private:
    std::vector<Ref<Canvas>> canvases_;
};
