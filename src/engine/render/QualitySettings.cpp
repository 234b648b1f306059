#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace {
// Measured on the Mesa software rasteriser at 1280 x 720: "Medium" looks like the game is meant
// to (its shadow cascades at 1024 texels: at 2048 their depth passes cost it a third of its frame
// rate there), "Low" and "Very low" trade shadows, trees and (at the lowest) pixels for frame rate, "High"
// and "Ultra" are for real graphics cards (their anisotropic filtering is turned off on software
// rasterisers, see GpuTextures).
const std::vector<QualityLevel> kLevels = {
    {"Medium", 1024, 2, 1.0f, 1.0f, 1.0f, 1, true, 1.0f},  {"Low", 1024, 1, 0.6f, 0.7f, 0.6f, 1, false, 1.0f},
    {"Very low", 0, 1, 0.0f, 0.5f, 0.4f, 1, false, 0.75f}, {"High", 2048, 2, 1.5f, 1.3f, 1.5f, 8, true, 1.0f},
    {"Ultra", 4096, 2, 2.0f, 1.6f, 2.0f, 16, true, 1.0f},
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
