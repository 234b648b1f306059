#pragma once
// Draws ImGui draw lists with OpenGL 3.3 / GLES 3.0 (internal to the UI). Works in whatever GL
// context is current; the font atlas is uploaded once per context.
#include <vector>

#include "engine/core/Math.h"

struct ImDrawList;

class UiGlRenderer {
public:
    /// Creates the shader, buffers and font texture in the current context; false on failure.
    bool Init();
    /// Draws `lists` whose ImGui-space area at `origin` of `size` maps onto the whole current
    /// framebuffer of `fbWidth` × `fbHeight` pixels.
    void Draw(const std::vector<const ImDrawList*>& lists, Vector2 origin, Vector2 size, int fbWidth, int fbHeight);
    void Shutdown();
    bool ready() const { return program_ != 0; }

private:
    unsigned program_ = 0, vao_ = 0, vbo_ = 0, ebo_ = 0, fontTexture_ = 0;
    int projection_ = -1, sampler_ = -1;
};
