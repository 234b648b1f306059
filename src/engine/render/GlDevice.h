#pragma once
// Internal to render/: whether a GL context is ready, and which one. GPU objects remember the
// context they were made in, so that they are remade (not misused) after Shutdown and Init.
#include <cstdint>

class GlDevice {
public:
    /// The current context's number, 0 while there is none.
    static uint32_t context();
    static bool ready() { return context() != 0; }
    /// A context became current (numbers never repeat).
    static void Begin();
    static void End();
    /// True on OpenGL ES (shaders then start with "#version 300 es").
    static bool isES();
};
