/*
 * Picks, builds and prepares the surface program for each draw. BeginCamera stores the camera's
 * setup and features, SetLights adds its lights, and Use then turns an item's bits and light mask
 * into a feature set, fetches or builds that program and refreshes only stale uniforms. Programs
 * are kept across cameras; a camera number and a light mask beside each one tell what it was last
 * given.
 */
#include "engine/render/SurfaceShaders.h"

#include <string>

#include "engine/render/SceneLighting.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"

namespace {
// Bits taken from the item as they are. Shadow bits are missing because they also need the
// camera's consent, which Resolve checks.
constexpr unsigned kItemOnly = kTerrain | kUnlit | kAlphaTest | kDither | kWind;

std::string Defines(unsigned f) {
    static const std::pair<unsigned, const char*> kNames[] = {
        {kTerrain, "TERRAIN"},
        {kUnlit, "UNLIT"},
        {kAlphaTest, "ALPHA_TEST"},
        {kDither, "DITHER"},
        {kWind, "WIND"},
        {kShadows, "SHADOWS"},
        {kSoftShadows, "SOFT_SHADOWS"},
        {kTwoCascades, "TWO_CASCADES"},
        {kPointLights, "POINT_LIGHTS"},
        {kFog, "FOG"},
        {kFarFade, "FAR_FADE"},
    };
    std::string out;
    for (const auto& [bit, name] : kNames)
        if (f & bit) out += std::string("#define ") + name + "\n";
    return out;
}

// Sampler units are stored in the program, so setting them once after the build is enough. Whoever
// binds textures has to keep to these units, such as 1 for the shadow map.
void BindSamplers(ShaderProgram& p) {
    p.Use();
    p.Set("uMainTex", 0);
    p.Set("uShadowMap", 1);
    p.Set("uSplat", 2);
    p.Set("uLayer0", 3);
    p.Set("uLayer1", 4);
    p.Set("uLayer2", 5);
    p.Set("uLayer3", 6);
    p.Set("uGrain", 7);
}
}  // namespace

SurfaceShaders::SurfaceShaders() = default;
// Defined here, where ShaderProgram is a complete type, as the unique_ptr in each entry needs for
// deletion.
SurfaceShaders::~SurfaceShaders() = default;

bool SurfaceShaders::valid() { return Build(0).program->valid(); }

// A program that fails to build is kept as well, so it is not compiled again on each draw.
// References stay good because map nodes do not move.
SurfaceShaders::Entry& SurfaceShaders::Build(unsigned f) {
    Entry& e = programs_[f];
    if (e.program) return e;
    const std::string defines = Defines(f);
    e.program = std::make_unique<ShaderProgram>("surface", defines + shaders::kSurfaceVertex + shaders::kWindSway,
                                                defines + shaders::kSurfaceFragment);
    if (e.program->valid()) BindSamplers(*e.program);
    return e;
}

void SurfaceShaders::BeginCamera(std::function<void(ShaderProgram&)> setup, CameraFeatures features) {
    setup_ = std::move(setup);
    camera_ = features;
    lights_ = nullptr;
    // Makes the uniforms of every cached program stale at once; Use renews each when it is next
    // needed.
    ++cameraNumber_;
}

// Call after BeginCamera, which clears the lights, and before the first Use: a program whose mask
// is unchanged does not upload them again. The pointer is not owned and must last through the
// camera's draws.
void SurfaceShaders::SetLights(const SceneLighting* lights) { lights_ = lights; }

unsigned SurfaceShaders::Resolve(unsigned item, unsigned lightMask) const {
    unsigned f = (item & kItemOnly) | camera_.always;
    if (item & kUnlit) return f & ~(kShadows | kSoftShadows | kTwoCascades);
    if (item & kShadows) f |= camera_.allowed;
    // Bits beyond the light count are ignored: with 3 lights the test mask is 0b111, so a draw
    // with only bit 3 set gets no light code.
    if (lights_ && (lightMask & ((1u << lights_->lightCount) - 1))) f |= kPointLights;
    return f;
}

ShaderProgram& SurfaceShaders::Use(unsigned item, unsigned lightMask) {
    const unsigned f = Resolve(item, lightMask);
    Entry& e = Build(f);
    ShaderProgram& p = *e.program;
    p.Use();
    if (e.camera != cameraNumber_) {
        if (setup_) setup_(p);
        e.camera = cameraNumber_;
        e.lightMask = ~0u;
    }
    // Programs without light code get mask 0, so draws with differing masks do not cause uploads
    // there.
    const unsigned mask = (f & kPointLights) ? lightMask : 0;
    if (mask != e.lightMask) {
        ApplyLights(p, mask);
        e.lightMask = mask;
    }
    return p;
}

// The lights of the mask, packed from slot 0: the shader loops over exactly those.
void SurfaceShaders::ApplyLights(ShaderProgram& p, unsigned mask) {
    Vector4 pos[shaders::kMaxLights], color[shaders::kMaxLights], spot[shaders::kMaxLights];
    int n = 0;
    // For mask 0b101, lights 0 and 2 land in slots 0 and 1 and the count is 2.
    for (int i = 0; lights_ && i < lights_->lightCount; ++i) {
        if (!(mask & (1u << i))) continue;
        pos[n] = lights_->lightPos[i];
        color[n] = lights_->lightColor[i];
        spot[n] = lights_->lightSpot[i];
        ++n;
    }
    p.Set("uLightCount", n);
    if (n == 0) return;
    p.SetArray("uLightPos", pos, n);
    p.SetArray("uLightColor", color, n);
    p.SetArray("uLightSpot", spot, n);
}
