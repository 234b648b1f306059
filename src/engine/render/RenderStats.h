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
    /// Size of the picture the screen cameras drew (the render resolution, dynamic scale included).
    int renderWidth = 0;
    int renderHeight = 0;
    /// Wall time of the whole last frame (from one shown picture to the next), milliseconds.
    float frameTimeMs = 0;
    /// CPU time spent in the last RenderFrame, milliseconds.
    float renderTimeMs = 0;
};
