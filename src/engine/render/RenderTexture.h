#pragma once
// Render targets: a camera draws into one (Camera::targetTexture) instead of the screen, a
// material can show one as its main texture (mirrors, world-space screens), and
// Texture::ReadPixels copies its picture back into memory.
//
//   in scene files   written inline: "targetTexture": {"width": 512, "height": 512, "depth": 24}
//   drawing into it  RenderTexture::Scope binds it as the GL target (the UI draws a canvas so)
//   read-back        ReadPixels (RGBA, row 0 at the bottom), or Texture::ReadPixels
//
// Without a GL context it keeps its size and nothing is ever drawn into it.
#include "engine/core/Fields.h"
#include "engine/render/Texture.h"

class RenderTexture : public Texture {
public:
    /// `depth` is the depth buffer's bits: 0 (none), 16 or 24.
    RenderTexture(int width = 256, int height = 256, int depth = 24);
    ~RenderTexture() override;

    /// Render targets are not files; this throws, telling to write them inline.
    static std::shared_ptr<RenderTexture> Load(const std::string& key);
    void Fields(FieldVisitor& f);

    int depth() const { return depth_; }
    /// New size (the GPU target is remade at its next use).
    void SetSize(int width, int height);
    /// Makes the GPU target now; false without a GL context.
    bool Create();
    /// Frees the GPU target (made again on next use).
    void Release();
    bool IsCreated() const { return fbo_ != 0; }
    /// Builds the smaller pictures of what was drawn (call after drawing), so that far, small
    /// views of it are filtered instead of shimmering.
    void GenerateMipmaps();
    /// Tells that something drew into it (cameras and Scope do), so its sampled copy is refreshed.
    void MarkDrawn() { drawnSinceCopy_ = true; }

    /// Reads the current picture (RGBA, row 0 at the bottom); empty without a GL context.
    std::vector<Color32> ReadPixels();

    /// Binds a render target (or the screen, for nullptr) while alive; restores the previous one.
    class Scope {
    public:
        explicit Scope(RenderTexture* target);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        /// Clears colour and depth of the bound target.
        void Clear(const Color& c);

    private:
        int previousFbo_ = 0;
        int previousViewport_[4] = {0, 0, 0, 0};
        bool bound_ = false;
        RenderTexture* target_ = nullptr;
    };

private:
    friend class GpuTextures;
    friend class FrameRenderer;
    int depth_ = 24;
    uint32_t fbo_ = 0, depthBuffer_ = 0;
    uint32_t fboContext_ = 0;
    int fboWidth_ = 0, fboHeight_ = 0;
    bool mipmapped_ = false;
    // What materials and the UI sample: a copy of the picture, refreshed after it was drawn
    // (software GL stalls every draw that samples a framebuffer's own texture).
    uint32_t sampledName_ = 0, sampledFbo_ = 0;
    bool sampledMips_ = false;
    bool drawnSinceCopy_ = true;
};
