#pragma once
// What the renderer did in the last frame (the debug overlay and benchmarks read it).
struct RenderStats {
    /// GL draw calls of every pass (shadow map, cameras, sky).
    int drawCalls = 0;
    /// Triangles submitted by those calls.
    int triangles = 0;
    /// Objects drawn (an instanced batch counts each object).
    int visibleObjects = 0;
    /// Objects left out by frustum culling.
    int culledObjects = 0;
    /// Shadow map casters drawn.
    int shadowCasters = 0;
    int cameras = 0;
    /// Wall time of the last RenderFrame plus the present, milliseconds (CPU side).
    float frameTimeMs = 0;
};
