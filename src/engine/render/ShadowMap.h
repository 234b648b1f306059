#pragma once
// Internal to render/: the sun's shadow map in two cascades side by side in one depth texture:
// a sharp one for the first part of the view and a wide one up to the shadow distance. Each is
// fitted around its slice of the camera's view and snapped to whole texels so that shadows do
// not shimmer as the camera moves. The quality level sets the texel count and whether the sharp
// cascade is drawn at all.
#include <algorithm>
#include <array>
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

class Camera;
class Light;
class RenderWorld;
class ShaderProgram;
struct RenderStats;

class ShadowMap {
public:
    static constexpr int kMaxCascades = 2;
    /// The near cascade covers this share of the shadow distance.
    static constexpr float kNearShare = 0.3f;
    ShadowMap();
    ~ShadowMap();

    /// Draws the casters of `world` seen by the sun around `camera` at `size` texels per cascade
    /// side and 1 or 2 cascades, the ground among them when `groundCasts`, trees swaying in
    /// `wind`; false when there is nothing to do.
    bool Render(const RenderWorld& world, const Camera& camera, const Light& sun, float distance, int size,
                int cascades, bool groundCasts, const Vector2& wind, unsigned instanceBuffer, RenderStats& stats);
    /// World to texture coordinates (xy, in the cascade's half of the texture) and depth (z, 0..1).
    const Matrix4& shadowMatrix(int cascade) const { return cascades_[std::min(cascade, count_ - 1)].shadowMatrix; }
    /// Size of one texel of a cascade in metres.
    float texelSize(int cascade) const { return 2 * cascades_[std::min(cascade, count_ - 1)].radius / size_; }
    /// Texels per cascade side, and the number of cascades of the last Render.
    int size() const { return size_; }
    int cascades() const { return count_; }
    /// View distance where the far cascade takes over.
    float split() const { return split_; }
    /// Binds the depth texture for comparison sampling.
    void Bind(int unit) const;

private:
    struct Cascade {
        Matrix4 lightView{1}, lightViewProj{1}, shadowMatrix{1};
        float radius = 1;
    };
    void Fit(Cascade& c, int index, const Camera& camera, const Vector3& sunDir, float nearDist, float farDist) const;
    void Allocate(int size, int cascades);
    void Collect(const RenderWorld& world, const Cascade& c, bool wide, bool ground, const Vector3& eye);
    unsigned fbo_ = 0, depth_ = 0;
    std::unique_ptr<ShaderProgram> program_, swaying_;
    std::array<Cascade, kMaxCascades> cascades_;
    int size_ = 0, count_ = 1;
    float split_ = 0;
    DrawList casters_;
};
