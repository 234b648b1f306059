#pragma once
// Writes a live scene in the scene file format, through the components' field lists.
#include <string>

#include "engine/core/Scene.h"

class SceneWriter {
public:
    /// The scene as scene-file JSON text.
    static std::string ToText(const Scene& scene);
    /// Writes the scene to `path`; returns false (and logs) when the file cannot be written.
    static bool WriteFile(const Scene& scene, const std::string& path);
};
