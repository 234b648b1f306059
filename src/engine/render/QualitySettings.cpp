#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace {
// Measured on the Mesa software rasteriser at 1280 x 720: "Medium" looks like the game is meant
// to (its shadow cascades at 1024 texels: at 2048 their depth passes cost it a third of its frame
// rate there; the ground, whose own shading already darkens the slopes turned from the sun, casts
// none), "Low" and "Very low" trade shadows and trees for frame rate (not pixels: at three
// quarters of the resolution the pass that scales the picture up cost more than it saved), "High"
// and "Ultra" are for real graphics cards (their anisotropic filtering is turned off on software
// rasterisers, see GpuTextures).
const std::vector<QualityLevel> kLevels = {
    {.name = "Medium", .shadowMapSize = 1024, .shadowCascades = 2, .anisotropy = 1, .terrainShadows = false},
    {.name = "Low",
     .shadowMapSize = 1024,
     .shadowCascades = 1,
     .shadowDistanceScale = 0.6f,
     .treeDistanceScale = 0.7f,
     .lodBias = 0.6f,
     .anisotropy = 1,
     .softShadows = false,
     .terrainShadows = false},
    {.name = "Very low",
     .shadowMapSize = 0,
     .shadowCascades = 1,
     .shadowDistanceScale = 0,
     .treeDistanceScale = 0.5f,
     .lodBias = 0.4f,
     .anisotropy = 1,
     .softShadows = false,
     .terrainShadows = false},
    {.name = "High",
     .shadowMapSize = 2048,
     .shadowCascades = 2,
     .shadowDistanceScale = 1.5f,
     .treeDistanceScale = 1.3f,
     .lodBias = 1.5f,
     .anisotropy = 8},
    {.name = "Ultra",
     .shadowMapSize = 4096,
     .shadowCascades = 2,
     .shadowDistanceScale = 2,
     .treeDistanceScale = 1.6f,
     .lodBias = 2,
     .anisotropy = 16},
};
int gLevel = 0;
}  // namespace

const std::vector<QualityLevel>& QualitySettings::levels() { return kLevels; }

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    for (const QualityLevel& l : kLevels) out.push_back(l.name);
    return out;
}

int QualitySettings::count() { return static_cast<int>(kLevels.size()); }
int QualitySettings::level() { return gLevel; }

void QualitySettings::SetQualityLevel(int index) {
    const int clamped = std::clamp(index, 0, count() - 1);
    if (clamped != index) Log::Warning("Quality level {} does not exist; using {}", index, clamped);
    gLevel = clamped;
}

const QualityLevel& QualitySettings::current() { return kLevels[static_cast<size_t>(gLevel)]; }
