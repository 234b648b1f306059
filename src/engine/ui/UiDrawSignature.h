#pragma once
// A fingerprint of what ImGui draw lists put on screen (internal to the UI), so that a world
// canvas whose picture has not changed since it was last drawn into its texture is not drawn
// again: on a software rasteriser every render-target switch stalls the frame, and most price
// tags, signs and plates never change.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

struct ImDrawList;

class UiDrawSignature {
public:
    /// The same value for lists that draw the same triangles, clipped the same way, with the same
    /// textures holding the same pixels, over the same background into a target of the same size.
    /// `kAlwaysDraw` when a list shows a render target, whose pixels may change without telling.
    static uint64_t Of(const std::vector<const ImDrawList*>& lists, const Color& background, int width, int height);
    static constexpr uint64_t kAlwaysDraw = 0;
};
