/*
 * Renders the depth of sun-shadow casters into one texture that holds one or two cascades side by
 * side. Render drives each frame: it sizes the texture through Allocate, cuts the view range into
 * slices, and for each slice runs Fit, then Collect, then a depth-only draw. Fit must come before
 * Collect, which culls against the light view and radius that Fit stores in the cascade. The
 * caster list is refilled for each cascade, while the matrices, radii and split distance stay
 * behind for the accessors and the later surface pass.
 */
#include "engine/render/ShadowMap.h"

#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <tuple>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainDrawer.h"

namespace {
// Casters behind the fitted sphere (towards the sun) still throw shadows into it.
constexpr float kBackReach = 300;
// Share of a cascade's width below which a caster is too small to cast into it.
constexpr float kSmallestShare = 0.006f;
}  // namespace

// Both programs are built from the same sources; the swaying one only puts a WIND define in front
// of the vertex shader. A GL context must be current, because the texture is created here too.
ShadowMap::ShadowMap()
    : program_(std::make_unique<ShaderProgram>("shadow", std::string(shaders::kShadowVertex) + shaders::kWindSway,
                                               shaders::kShadowFragment)),
      swaying_(std::make_unique<ShaderProgram>(
          "swaying shadow", std::string("#define WIND\n") + shaders::kShadowVertex + shaders::kWindSway,
          shaders::kShadowFragment)) {
    // Gives Bind a texture and texelSize a nonzero divisor before the first Render.
    Allocate(2048, 2);
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &depth_);
}

// Does nothing when the layout is unchanged, so Render can call it every frame. Otherwise the old
// objects go first; on the first call their names are 0, which glDelete ignores.
void ShadowMap::Allocate(int size, int cascades) {
    if (size == size_ && cascades == count_ && depth_) return;
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &depth_);
    size_ = size, count_ = cascades;
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    // The cascades share one texture in a row: 2048 texels and 2 cascades give 4096 x 2048.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size * cascades, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup returns the result of the depth test instead of the depth, and
    // linear filtering blends the results of neighbouring texels, which softens the edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    // There is no colour attachment, so colour drawing and reading are switched off for this
    // framebuffer.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Builds the light's matrices for the view slice from nearDist to farDist. Reads size_ and count_,
// so Allocate has to run first.
void ShadowMap::Fit(Cascade& out, int index, const Camera& camera, const Vector3& sunDir, float nearDist,
                    float farDist) const {
    // The sphere around the view slice keeps its size while the camera turns.
    const Transform& t = camera.transform();
    // The middle of the slice on the view axis; the loops below take the farthest of the slice's
    // eight corners as the radius.
    const Vector3 centre = t.position() + t.forward() * ((nearDist + farDist) * 0.5f);
    float r = 1;
    for (float d : {nearDist, farDist})
        for (float x : {0.0f, 1.0f})
            for (float y : {0.0f, 1.0f})
                r = std::max(r, math::Distance(camera.ViewportToWorldPoint({x, y, d}), centre));
    // Whole metres: rounding noise in the corners as the camera turns would otherwise change the
    // texel size a little every frame, and the texel grid (and every shadow edge) would swim.
    r = std::ceil(r);
    out.radius = r;
    const Vector3 lightForward = glm::normalize(sunDir);
    // A sun almost straight overhead is nearly parallel to the up vector, which would leave the
    // rotation undefined, so forward serves as up there.
    const Quaternion rot =
        math::LookRotation(lightForward, std::abs(lightForward.y) > 0.99f ? math::kForward : math::kUp);
    const Matrix4 rotOnly = glm::inverse(glm::mat4_cast(rot));
    // Snap the centre to whole texels in light space.
    Vector3 c = Vector3(rotOnly * Vector4(centre, 1));
    // A radius of 40 m at 2048 texels gives 80 / 2048, about 0.039 m per texel. The centre moves
    // only in such steps across the light; its depth needs no snapping because it does not shift
    // the texel grid.
    const float texel = 2 * r / size_;
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    const Vector3 snapped = Vector3(glm::mat4_cast(rot) * Vector4(c, 1));
    // The eye stands kBackReach beyond the sphere on the sun's side. For a radius of 40 the sphere
    // fills depths 300 to 380, and the 300 m before it are left for casters outside the view.
    const Vector3 eye = snapped - lightForward * (r + kBackReach);
    out.lightView = glm::inverse(glm::translate(Matrix4(1), eye) * glm::mat4_cast(rot));
    const Matrix4 proj = glm::orthoLH_NO(-r, r, -r, r, 0.0f, 2 * r + kBackReach);
    out.lightViewProj = proj * out.lightView;
    // Clip space to this cascade's half of the texture: x into [index / 2, (index + 1) / 2].
    const Matrix4 toTexture = glm::translate(Matrix4(1), Vector3((index + 0.5f) / count_, 0.5f, 0.5f)) *
                              glm::scale(Matrix4(1), Vector3(0.5f / count_, 0.5f, 0.5f));
    out.shadowMatrix = toTexture * out.lightViewProj;
}

// Refills casters_ with what can throw a shadow into cascade `c`. The items point at the
// renderers' and terrains' own meshes, so the list is only good while the world stays unchanged;
// Render draws it at once.
void ShadowMap::Collect(const RenderWorld& world, const Cascade& c, bool wide, bool ground, const Vector3& eye) {
    casters_.Clear();
    const float reach = 2 * c.radius + kBackReach;
    // Casters too small to darken more than a few texels of this cascade are left out, and in
    // the wide one behind a sharp one also those under a small share of its width: cans,
    // flowers and bolts far away do not cost a draw.
    const float smallest = std::max(4 * 2 * c.radius / size_, wide ? kSmallestShare * 2 * c.radius : 0.0f);
    // Tests the caster's box in light space against the volume that Fit's projection covers;
    // `reach` has to equal the far plane used there.
    auto inside = [&](const Bounds& b) {
        const Bounds l = b.Transformed(c.lightView);
        return std::abs(l.center.x) - l.extents.x < c.radius && std::abs(l.center.y) - l.extents.y < c.radius &&
               l.center.z + l.extents.z > 0 && l.center.z - l.extents.z < reach;
    };
    for (const Drawable& e : world.drawables) {
        if (!e.castShadows) continue;
        const Bounds& b = e.bounds;
        if (2 * glm::length(b.extents) < smallest || !inside(b)) continue;
        MeshRenderer* r = e.renderer;
        const auto& mats = r->sharedMaterials();
        const Matrix4& model = r->transform().localToWorldMatrix();
        // Submeshes without a material slot, and slots without a submesh, are skipped.
        const int slots = std::min(r->sharedMesh()->subMeshCount(), static_cast<int>(mats.size()));
        for (int s = 0; s < slots; ++s) {
            Material* m = mats[static_cast<size_t>(s)].get();
            if (!m || m->isTransparent()) continue;
            casters_.opaque.push_back({&r->sharedMesh(), s, m, nullptr, model, false, 0});
        }
    }
    // Terrains do their own culling with `inside`; the size limit above does not apply to their
    // trees.
    for (Terrain* t : world.terrains)
        if (t->castShadows) TerrainDrawer::CollectShadowCasters(*t, ground, eye, inside, casters_);
    // Puts items without wind first and places equal meshes and submeshes next to each other.
    std::sort(casters_.opaque.begin(), casters_.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        return std::make_tuple(a.wind, a.mesh->get(), a.submesh) < std::make_tuple(b.wind, b.mesh->get(), b.submesh);
    });
}

bool ShadowMap::Render(const RenderWorld& world, const Camera& camera, const Light& sun, float distance, int size,
                       int cascades, bool groundCasts, const Vector2& wind, unsigned instanceBuffer,
                       RenderStats& stats) {
    // Leaves before any GL state or cascade is touched, so the results of the previous Render
    // remain.
    if (!program_->valid() || !swaying_->valid() || size <= 0 || distance <= 0) return false;
    Allocate(size, std::clamp(cascades, 1, kMaxCascades));
    const float nearDist = camera.nearClipPlane;
    // The slice is at least 1 m deep even when the shadow distance ends before the near plane,
    // which keeps Fit from getting an empty or reversed range.
    const float farDist = std::max(std::min(camera.farClipPlane, distance), nearDist + 1);
    // For a range of 0.5 to 100.5 m the split falls at 0.5 + 100 * 0.3 = 30.5 m.
    split_ = count_ > 1 ? nearDist + (farDist - nearDist) * kNearShare : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_ * count_, size_);
    // glClear leaves depth untouched while depth writes are off, so the mask must be set first.
    // One clear covers all cascades.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, so that lit surfaces do not shadow
    // themselves through rounding.
    glPolygonOffset(2.0f, 4.0f);
    swaying_->Use();
    swaying_->Set("uTime", static_cast<float>(Time::time()));
    swaying_->Set("uWind", wind);
    // With one cascade this is {near, far, far}, and only the first pair is used.
    const float bounds[kMaxCascades + 1] = {nearDist, count_ > 1 ? split_ : farDist, farDist};
    for (int i = 0; i < count_; ++i) {
        Cascade& c = cascades_[static_cast<size_t>(i)];
        Fit(c, i, camera, sun.transform().forward(), bounds[i], bounds[i + 1]);
        Collect(world, c, count_ > 1 && i == count_ - 1, groundCasts, camera.transform().position());
        glViewport(i * size_, 0, size_, size_);
        // Uniforms belong to a program, so both need this cascade's matrix before the draw, which
        // may use either.
        for (ShaderProgram* p : {program_.get(), swaying_.get()}) {
            p->Use();
            p->Set("uLightViewProj", c.lightViewProj);
        }
        DrawList::DrawDepth(casters_.opaque, *program_, *swaying_, instanceBuffer, stats);
        // An item drawn into both cascades counts twice.
        stats.shadowCasters += static_cast<int>(casters_.opaque.size());
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    return true;
}

// Leaves `unit` as the active texture unit.
void ShadowMap::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, depth_);
}
