#pragma once
// Engine-internal (the renderer and the UI's GL backend): GL copies of textures and render targets.
class Texture;
class RenderTexture;

class GpuTextures {
public:
    /// Binds `t` (uploading its pixels first when they changed) to texture unit `unit`;
    /// nullptr binds a 1 × 1 white texture.
    static void Bind(Texture* t, int unit);
    /// Makes or remakes the framebuffer of `rt` for its current size; false without GL.
    static bool PrepareTarget(RenderTexture& rt);
    /// Deletes the GL objects of a texture or target that goes away.
    static void Forget(Texture& t);
    static void ForgetTarget(RenderTexture& rt);
    /// Copies a target's picture into the texture that is sampled, when it was drawn since
    /// (right after drawing, so that no draw of another picture is interrupted for it).
    static void RefreshSampled(RenderTexture& rt);
    /// Drops the shared helpers (white texture) at shutdown.
    static void Shutdown();

private:
    /// Sets filtering and wrapping of the bound texture when they changed.
    static void Sampling(Texture& t, bool hasMips);
};
