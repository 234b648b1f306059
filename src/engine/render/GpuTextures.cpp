/*
 * Creates and refreshes the GL side of textures and render targets, whose names and versions are
 * kept in the Texture and RenderTexture objects themselves. Bind is the way in for sampling: a
 * plain texture is uploaded when needed, while a target goes through PrepareTarget and
 * RefreshSampled and is read from a separate copy. Names made under another context are dropped
 * without being deleted. Sampling works on whatever texture is bound, so it must follow the bind.
 */
#include "engine/render/GpuTextures.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/GlDevice.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"

namespace {
GLuint gWhite = 0;
uint32_t gWhiteContext = 0;

GLuint White() {
    if (gWhite && gWhiteContext == GlDevice::context()) return gWhite;
    const unsigned char px[4] = {255, 255, 255, 255};
    glGenTextures(1, &gWhite);
    glBindTexture(GL_TEXTURE_2D, gWhite);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // The default minifying filter expects mipmaps; without this setting the single-level texture
    // would be incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gWhiteContext = GlDevice::context();
    return gWhite;
}

// Mesa's software rasterisers filter anisotropically in software: at 8 or 16 samples a frame
// looking down a road took two minutes there. They get trilinear filtering at every level.
int AnisotropyLimit() {
    // Found once, at the first call, which needs a current context for glGetString.
    static const int limit = [] {
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const std::string renderer = name ? name : "";
        for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader"})
            if (renderer.find(soft) != std::string::npos) {
                Log::Info("Anisotropic filtering is off on the software renderer {}", renderer);
                return 1;
            }
        return 16;
    }();
    return limit;
}

// Point blends neither texels nor mipmap levels, and without mipmaps Trilinear comes down to
// GL_LINEAR.
GLint MinFilter(FilterMode f, bool mips) {
    if (f == FilterMode::Point) return mips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    if (!mips) return GL_LINEAR;
    return f == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
}
}  // namespace

void GpuTextures::Sampling(Texture& t, bool hasMips) {
    // The quality level can raise every texture's anisotropy (never lower what a texture asks for).
    const int aniso = std::clamp(std::max(t.anisoLevel, QualitySettings::current().anisotropy), 1, AnisotropyLimit());
    // Packs mode, mipmaps and anisotropy into one number to compare; anisotropy is at most 16 and
    // so fits below 32. A mode value of 1 with mipmaps and anisotropy 8 gives (1 * 2 + 1) * 32 + 8
    // = 104.
    const int filter = (static_cast<int>(t.filterMode) * 2 + (hasMips ? 1 : 0)) * 32 + aniso;
    const int wrap = static_cast<int>(t.wrapMode);
    if (t.glFilter_ == filter && t.glWrap_ == wrap) return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinFilter(t.filterMode, hasMips));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
    const GLint w = t.wrapMode == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
    static const bool anisotropic = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                                    epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
    if (anisotropic && hasMips)
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, static_cast<float>(aniso));
    t.glFilter_ = filter;
    t.glWrap_ = wrap;
}

void GpuTextures::Bind(Texture* t, int unit) {
    // The unit is chosen first, since White, PrepareTarget and RefreshSampled may also bind
    // textures to the active unit.
    glActiveTexture(GL_TEXTURE0 + unit);
    if (!t) {
        glBindTexture(GL_TEXTURE_2D, White());
        return;
    }
    if (auto* rt = dynamic_cast<RenderTexture*>(t)) {
        if (!PrepareTarget(*rt)) {
            glBindTexture(GL_TEXTURE_2D, White());
            return;
        }
        // Sampling the copy instead of glName_ avoids reading a texture that may be the one being
        // drawn into.
        RefreshSampled(*rt);
        glBindTexture(GL_TEXTURE_2D, rt->sampledName_);
        Sampling(*rt, rt->mipmapped_);
        return;
    }
    if (t->glContext_ != GlDevice::context()) {  // made under an earlier context: remake
        t->glName_ = 0;
        t->uploadedVersion_ = 0;
    }
    if (!t->glName_) {
        glGenTextures(1, &t->glName_);
        t->glContext_ = GlDevice::context();
        // -1 matches no packed filter, so Sampling sets everything on the new texture.
        t->glFilter_ = t->glWrap_ = -1;
    }
    glBindTexture(GL_TEXTURE_2D, t->glName_);
    // The first upload takes the pixels as they are; later changes wait for Apply().
    if (t->uploadedVersion_ == 0 || t->uploadedVersion_ < t->appliedVersion_) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width_, t->height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t->pixels_.data());
        if (t->mipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
        // 0 stands for not uploaded, so at least 1 is stored even if appliedVersion_ is 0.
        t->uploadedVersion_ = std::max<uint64_t>(t->appliedVersion_, 1);
    }
    Sampling(*t, t->mipmaps_);
}

// After a rebuild framebuffer 0 is bound, so a caller that wants to draw into rt binds fbo_ after
// this call.
bool GpuTextures::PrepareTarget(RenderTexture& rt) {
    if (!GlDevice::ready()) return false;
    // Names of an earlier context are zeroed here and not deleted; the zero fbo_ then also forces
    // the rebuild below, where ForgetTarget clears the copy's names.
    if (rt.fboContext_ != GlDevice::context()) rt.fbo_ = rt.depthBuffer_ = rt.glName_ = 0;
    if (rt.fbo_ && rt.fboWidth_ == rt.width_ && rt.fboHeight_ == rt.height_) return true;
    ForgetTarget(rt);
    glGenTextures(1, &rt.glName_);
    glBindTexture(GL_TEXTURE_2D, rt.glName_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rt.width_, rt.height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    rt.glFilter_ = rt.glWrap_ = -1;
    rt.mipmapped_ = false;
    Sampling(rt, false);
    glGenFramebuffers(1, &rt.fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, rt.fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, rt.glName_, 0);
    if (rt.depth_ > 0) {
        glGenRenderbuffers(1, &rt.depthBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, rt.depthBuffer_);
        glRenderbufferStorage(GL_RENDERBUFFER, rt.depth_ <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, rt.width_,
                              rt.height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rt.depthBuffer_);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Recorded before complete is tested, because ForgetTarget deletes only what carries the
    // current context's number.
    rt.fboContext_ = rt.glContext_ = GlDevice::context();
    rt.fboWidth_ = rt.width_;
    rt.fboHeight_ = rt.height_;
    if (!complete) {
        Log::Error("Render target {} x {} cannot be made", rt.width_, rt.height_);
        ForgetTarget(rt);
        return false;
    }
    return true;
}

void GpuTextures::Forget(Texture& t) {
    if (t.glName_ && t.glContext_ == GlDevice::context() && GlDevice::ready()) glDeleteTextures(1, &t.glName_);
    t.glName_ = 0;
}

void GpuTextures::ForgetTarget(RenderTexture& rt) {
    if (rt.fboContext_ == GlDevice::context() && GlDevice::ready()) {
        if (rt.fbo_) glDeleteFramebuffers(1, &rt.fbo_);
        if (rt.depthBuffer_) glDeleteRenderbuffers(1, &rt.depthBuffer_);
        if (rt.sampledFbo_) glDeleteFramebuffers(1, &rt.sampledFbo_);
        if (rt.sampledName_) glDeleteTextures(1, &rt.sampledName_);
    }
    rt.fbo_ = rt.depthBuffer_ = rt.sampledFbo_ = rt.sampledName_ = 0;
    // The copy is gone too, so a new one is due whatever was drawn before.
    rt.drawnSinceCopy_ = true;
    Forget(rt);
}

void GpuTextures::RefreshSampled(RenderTexture& rt) {
    // Nothing to do while the copy exists, no drawing came after it and its mipmap state is the
    // wanted one.
    if (!rt.fbo_ || (rt.sampledName_ && !rt.drawnSinceCopy_ && rt.sampledMips_ == rt.mipmapped_)) return;
    const int w = rt.width_, h = rt.height_;
    if (!rt.sampledName_) {
        glGenTextures(1, &rt.sampledName_);
        glBindTexture(GL_TEXTURE_2D, rt.sampledName_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The filter fields are shared with glName_; resetting them makes the next Sampling set up
        // the copy, which has none of these settings yet.
        rt.glFilter_ = rt.glWrap_ = -1;
    }
    // Through a framebuffer of the copy's own, the caller's bindings put back.
    GLint read = 0, draw = 0;
    // Read and draw are saved apart, since a caller may have bound different framebuffers to them.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    if (!rt.sampledFbo_) {
        glGenFramebuffers(1, &rt.sampledFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, rt.sampledFbo_);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, rt.sampledName_, 0);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, rt.fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, rt.sampledFbo_);
    // Equal rectangles make this a one-to-one copy of the colour; depth is not copied.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
    // Mipmaps come after the blit, which fills only level 0.
    if (rt.mipmapped_) {
        glBindTexture(GL_TEXTURE_2D, rt.sampledName_);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    if (rt.sampledMips_ != rt.mipmapped_) rt.glFilter_ = -1;
    rt.sampledMips_ = rt.mipmapped_;
    rt.drawnSinceCopy_ = false;
}

// Must run before GlDevice::End: without a context the name is dropped but not deleted. Zeroing it
// makes White build a new texture when next asked.
void GpuTextures::Shutdown() {
    if (gWhite && gWhiteContext == GlDevice::context() && GlDevice::ready()) glDeleteTextures(1, &gWhite);
    gWhite = 0;
}
