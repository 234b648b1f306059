/*
 * Turns the cameras' picture into the frame picture with a chain of full-screen passes. Run sets
 * the GL state, lets Bloom fill the smaller buffers when the request asks for it, then composites
 * scene and bloom into the request's framebuffer. Bloom leaves its result in quarterB_, which is
 * where Run picks it up. The buffers are made on first use and remade when the scene size changes.
 * A GL context must be current for construction, destruction and every Run.
 */
#include "engine/render/PostProcessing.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"

PostProcessing::PostProcessing()
    : bright_(std::make_unique<ShaderProgram>("bloom bright pass", shaders::kScreenVertex, shaders::kBrightFragment)),
      blur_(std::make_unique<ShaderProgram>("bloom blur", shaders::kScreenVertex, shaders::kBlurFragment)),
      composite_(std::make_unique<ShaderProgram>("composite", shaders::kScreenVertex, shaders::kCompositeFragment)) {
    // No attributes are ever attached to this array, so the triangle's corners come from the
    // vertex shader. It exists because a core-profile context refuses to draw without a vertex
    // array bound.
    glGenVertexArrays(1, &vao_);
}

PostProcessing::~PostProcessing() {
    Free(half_);
    Free(quarterA_);
    Free(quarterB_);
    glDeleteVertexArrays(1, &vao_);
}

bool PostProcessing::valid() const { return bright_->valid() && blur_->valid() && composite_->valid(); }

// Deleting name 0 is ignored by GL, so a buffer that was never made can be passed too. The reset
// to zero makes the next Ensure build it again.
void PostProcessing::Free(Buffer& b) {
    glDeleteFramebuffers(1, &b.fbo);
    glDeleteTextures(1, &b.texture);
    b = {};
}

void PostProcessing::Ensure(Buffer& b, int w, int h) {
    // Tiny pictures would round down to nothing: a scene 3 pixels wide gives 3 / 4 = 0, and a
    // framebuffer with a zero-sized texture is incomplete. Clamping before the comparison below
    // also keeps such a buffer from being remade every frame.
    w = std::max(w, 1), h = std::max(h, 1);
    if (b.fbo && b.width == w && b.height == h) return;
    Free(b);
    b.width = w, b.height = h;
    glGenTextures(1, &b.texture);
    glBindTexture(GL_TEXTURE_2D, b.texture);
    // Half floats keep values above 1, so very bright pixels of a high-dynamic-range scene are not
    // cut off before the blur.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, w, h, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Samples past the border repeat the edge pixel; with wrapping, light from one side of the
    // picture would bleed in on the other.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &b.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, b.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, b.texture, 0);
}

// One full-screen triangle into `target` (the request's frame picture when nullptr was bound).
void PostProcessing::Pass(ShaderProgram& p, const Buffer* target, RenderStats& stats) {
    // With no target, the caller must have bound the framebuffer and set the viewport itself, as
    // Run does.
    if (target) {
        glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
        glViewport(0, 0, target->width, target->height);
    }
    p.Use();
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.triangles;
}

void PostProcessing::Bloom(const PostProcessRequest& r, RenderStats& stats) {
    Ensure(half_, r.sceneWidth / 2, r.sceneHeight / 2);
    Ensure(quarterA_, r.sceneWidth / 4, r.sceneHeight / 4);
    Ensure(quarterB_, r.sceneWidth / 4, r.sceneHeight / 4);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, r.sceneTexture);
    bright_->Use();
    bright_->Set("uSource", 0);
    bright_->Set("uTexel", Vector2(1.0f / r.sceneWidth, 1.0f / r.sceneHeight));
    bright_->Set("uThreshold", std::max(r.profile.bloomThreshold, 0.01f));
    Pass(*bright_, &half_, stats);
    // Half to quarter size on the first blur, then across; twice, for a wide soft glow.
    blur_->Use();
    blur_->Set("uSource", 0);
    // Steps are measured in quarter-size texels, even for the first blur that reads the half-size
    // picture. A 1280 x 720 scene gives a 320 x 180 buffer and steps of 1/320 and 1/180.
    const Vector2 texel(1.0f / quarterA_.width, 1.0f / quarterA_.height);
    glBindTexture(GL_TEXTURE_2D, half_.texture);
    blur_->Set("uStep", Vector2(texel.x, 0));
    Pass(*blur_, &quarterA_, stats);
    // The two buffers alternate because a texture must not be sampled while it is drawn into.
    // After the first blur across into A, round 0 goes down into B and across into A, round 1 goes
    // down into B and stops. That makes two blurs each way, with the result in quarterB_.
    for (int i = 0; i < 2; ++i) {
        glBindTexture(GL_TEXTURE_2D, quarterA_.texture);
        blur_->Set("uStep", Vector2(0, texel.y));
        Pass(*blur_, &quarterB_, stats);
        if (i == 1) break;
        glBindTexture(GL_TEXTURE_2D, quarterB_.texture);
        blur_->Set("uStep", Vector2(texel.x, 0));
        Pass(*blur_, &quarterA_, stats);
    }
}

void PostProcessing::Run(const PostProcessRequest& r, RenderStats& stats) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // Comes before the target is bound, since the bloom passes change both framebuffer and
    // viewport.
    if (r.bloom) Bloom(r, stats);
    glBindFramebuffer(GL_FRAMEBUFFER, r.targetFramebuffer);
    glViewport(0, 0, r.targetWidth, r.targetHeight);
    composite_->Use();
    composite_->Set("uScene", 0);
    composite_->Set("uBloom", 1);
    composite_->Set("uBloomOn", r.bloom ? 1 : 0);
    composite_->Set("uBloomIntensity", r.profile.bloomIntensity);
    composite_->Set("uToneMap", r.toneMap ? 1 : 0);
    composite_->Set("uGrade", r.grade ? 1 : 0);
    composite_->Set("uExposure", r.profile.exposure);
    composite_->Set("uContrast", r.profile.contrast);
    composite_->Set("uSaturation", r.profile.saturation);
    const Color f = r.profile.colorFilter;
    composite_->Set("uFilter", Vector3(f.r, f.g, f.b));
    composite_->Set("uVignette", std::clamp(r.profile.vignetteIntensity, 0.0f, 1.0f));
    composite_->Set("uVignetteSmoothness", std::clamp(r.profile.vignetteSmoothness, 0.01f, 1.0f));
    composite_->Set("uAspect", static_cast<float>(r.targetWidth) / std::max(r.targetHeight, 1));
    glActiveTexture(GL_TEXTURE1);
    // Without bloom the unit is left empty instead of showing a buffer from an earlier frame.
    glBindTexture(GL_TEXTURE_2D, r.bloom ? quarterB_.texture : 0);
    // Unit 0 is selected last, so it stays the active one for code that binds textures afterwards.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, r.sceneTexture);
    Pass(*composite_, nullptr, stats);
    glBindVertexArray(0);
    // These are fixed values, not the state found on entry; blending stays off.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}
