#pragma once
// Internal to render/: the sun's shadow map, fitted around the part of a camera's view that is
// within the shadow distance, and snapped to whole texels so that shadows do not shimmer.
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
    static constexpr int kSize = 2048;
    ShadowMap();
    ~ShadowMap();

    /// Draws the casters of `world` seen by the sun around `camera`; false when there is nothing to do.
    bool Render(const RenderWorld& world, const Camera& camera, const Light& sun, float distance,
                unsigned instanceBuffer, RenderStats& stats);
    /// World to shadow-map texture coordinates (xy) and depth (z), all 0..1.
    const Matrix4& shadowMatrix() const { return shadowMatrix_; }
    /// Size of one shadow-map texel in metres.
    float texelSize() const { return 2 * radius_ / kSize; }
    /// Binds the depth texture for comparison sampling.
    void Bind(int unit) const;

private:
    void Fit(const Camera& camera, const Vector3& sunDir, float distance);
    void Collect(const RenderWorld& world);
    unsigned fbo_ = 0, depth_ = 0;
    std::unique_ptr<ShaderProgram> program_;
    Matrix4 lightViewProj_{1}, shadowMatrix_{1};
    float radius_ = 1;
    Matrix4 lightView_{1};
    DrawList casters_;
};
