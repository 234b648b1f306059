/*
 * Keeps a render target's size and options, and leaves its GL objects to GpuTextures. Drawing goes
 * through Scope, which makes the target if needed, binds it, and on destruction restores the
 * earlier binding and refreshes the copy that materials sample. ReadPixels and Scope both call
 * Create first, so a released target comes back on its next use.
 */
#include "engine/render/RenderTexture.h"

#include <epoxy/gl.h>

#include <stdexcept>

#include "engine/render/FrameRenderer.h"
#include "engine/render/GlDevice.h"
#include "engine/render/GpuTextures.h"

RenderTexture::RenderTexture(int width, int height, int depth)
    : Texture(1, 1, TextureFormat::RGBA32, false), depth_(depth) {
    // The picture lives on the GPU; no memory copy is kept (ReadPixels makes one on request).
    pixels_.clear();
    SetSize(width, height);
    wrapMode = TextureWrapMode::Clamp;
}

RenderTexture::~RenderTexture() { GpuTextures::ForgetTarget(*this); }

std::shared_ptr<RenderTexture> RenderTexture::Load(const std::string& key) {
    throw std::runtime_error(
        "render targets have no files; write one inline, e.g. {\"width\": 512, \"height\": 512} (got \"" + key + "\")");
}

void RenderTexture::Fields(FieldVisitor& f) {
    f("name", name)("width", width_)("height", height_)("depth", depth_);
    f("filterMode", filterMode)("wrapMode", wrapMode);
    // The visitor writes the size members directly, so a loaded size of 0 or less has to pass
    // through the clamp here.
    SetSize(width_, height_);
}

void RenderTexture::SetSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

bool RenderTexture::Create() { return GpuTextures::PrepareTarget(*this); }

void RenderTexture::Release() { GpuTextures::ForgetTarget(*this); }

std::vector<Color32> RenderTexture::ReadPixels() {
    if (!Create()) return {};
    std::vector<Color32> out(static_cast<size_t>(width_) * height_);
    GLint previous = 0;
    // Only the read binding is changed and put back, so a read-back in the middle of drawing
    // leaves the draw target alone.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    return out;
}

// ---- Scope --------------------------------------------------------------------------------

RenderTexture::Scope::Scope(RenderTexture* target) {
    if (!GlDevice::ready()) return;
    // Saved before Create runs, so the destructor returns to the caller's framebuffer and viewport
    // whatever Create binds.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFbo_);
    glGetIntegerv(GL_VIEWPORT, previousViewport_);
    // On failure bound_ stays false, which turns Clear and the destructor into no-ops; drawing
    // then still lands in whatever is bound.
    if (target && !target->Create()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->fbo_ : FrameRenderer::screenFramebuffer());
    if (target) {
        target->MarkDrawn();
        // Kept as a plain pointer for the refresh in the destructor, so the texture must outlive
        // the scope.
        target_ = target;
        glViewport(0, 0, target->width(), target->height());
    } else {
        glViewport(0, 0, FrameRenderer::ScreenWidth(), FrameRenderer::ScreenHeight());
    }
    bound_ = true;
}

RenderTexture::Scope::~Scope() {
    if (!bound_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo_));
    glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2], previousViewport_[3]);
    if (target_) GpuTextures::RefreshSampled(*target_);
}

void RenderTexture::Scope::Clear(const Color& c) {
    if (!bound_) return;
    glClearColor(c.r, c.g, c.b, c.a);
    // glClear obeys the depth mask: if an earlier pass had switched depth writes off, the old
    // depth would survive. The mask stays on afterwards.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void RenderTexture::GenerateMipmaps() {
    // The sampled copy gets them.
    mipmapped_ = true;
    // Marks the copy as outdated even if nothing was drawn since the last one, because it now
    // needs its mipmaps.
    MarkDrawn();
    GpuTextures::RefreshSampled(*this);
}
