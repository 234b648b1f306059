#include "engine/render/FrameRenderer.h"

#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/DynamicResolution.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlDevice.h"
#include "engine/render/GpuMeshes.h"
#include "engine/render/GpuTextures.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/SurfaceShaders.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainDrawer.h"
#include "engine/render/TreeImpostors.h"

namespace {

using Clock = std::chrono::steady_clock;

// The picture the cameras draw into; the window shows a copy of it while the next frame is being
// prepared, and screenshots read it back.
struct FrameTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
    int width = 0, height = 0, samples = 0;
    bool hdr = false;
    GLuint drawFbo() const { return msaaFbo ? msaaFbo : fbo; }
};

struct GlState {
    Window* window = nullptr;
    std::unique_ptr<SurfaceShaders> surfaces;
    std::unique_ptr<ShaderProgram> sky, skybox;
    std::unique_ptr<ShadowMap> shadow;
    std::unique_ptr<DynamicGeometry> dynamic;
    std::unique_ptr<PostProcessing> post;
    GLuint instanceBuffer = 0, emptyVao = 0;
    // The frame picture at the window's size (the user interface draws into it), and the
    // cameras' picture at the render resolution when that differs or post-processing runs.
    FrameTarget frame, scene;
    std::shared_ptr<Material> particleMaterial, lineMaterial;
    std::shared_ptr<Mesh> skyQuad;
    DrawList list;
};

std::unique_ptr<GlState> gl;
RenderStats gStats;
long gFrame = 0;
int gSamples = 0;
bool gHdr = false;
Vector2 gRenderScale{1, 1};
bool gDynamicOn = false;
DynamicResolution gDynamic;
Clock::time_point gLastShown = Clock::now();
// A finished picture the window has not shown yet, and how long showing the last one took.
bool gPictureWaiting = false;
float gShowMs = 0;

// ---- frame target ---------------------------------------------------------------------------

void FreeFrameTarget(FrameTarget& f) {
    glDeleteFramebuffers(1, &f.fbo);
    glDeleteTextures(1, &f.color);
    glDeleteRenderbuffers(1, &f.depth);
    glDeleteFramebuffers(1, &f.msaaFbo);
    glDeleteRenderbuffers(1, &f.msaaColor);
    glDeleteRenderbuffers(1, &f.msaaDepth);
    f = {};
}

GLuint DepthBuffer(int w, int h, int samples) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
    return rb;
}

bool Fits(const FrameTarget& f, int w, int h, int samples, bool hdr) {
    return f.fbo && f.width == std::max(w, 1) && f.height == std::max(h, 1) && f.samples == samples && f.hdr == hdr;
}

void EnsureTarget(FrameTarget& f, int w, int h, int samples, bool hdr) {
    if (Fits(f, w, h, samples, hdr)) return;
    w = std::max(w, 1), h = std::max(h, 1);
    FreeFrameTarget(f);
    f.width = w, f.height = h, f.samples = samples, f.hdr = hdr;
    const GLenum format = hdr ? GL_RGBA16F : GL_RGBA8;
    glGenTextures(1, &f.color);
    glBindTexture(GL_TEXTURE_2D, f.color);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), w, h, 0, GL_RGBA, hdr ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &f.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, f.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, f.color, 0);
    f.depth = DepthBuffer(w, h, 0);
    if (samples > 0) {
        glGenFramebuffers(1, &f.msaaFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, f.msaaFbo);
        glGenRenderbuffers(1, &f.msaaColor);
        glBindRenderbuffer(GL_RENDERBUFFER, f.msaaColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, f.msaaColor);
        f.msaaDepth = DepthBuffer(w, h, samples);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Warning("{} x multisampling is not available; drawing without it", samples);
            glDeleteFramebuffers(1, &f.msaaFbo);
            f.msaaFbo = 0;
        }
    }
}

// ---- helpers ----------------------------------------------------------------------------------

std::shared_ptr<Texture> SoftDot() {
    auto t = std::make_shared<Texture>(32, 32, TextureFormat::RGBA32, true);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float d = glm::length(Vector2(x + 0.5f - 16, y + 0.5f - 16)) / 16;
            const float a = math::Clamp01(1 - d);
            t->SetPixel(x, y, {1, 1, 1, a * a});
        }
    t->wrapMode = TextureWrapMode::Clamp;
    t->name = "particle";
    return t;
}

void MakeBuiltInMaterials() {
    gl->particleMaterial = std::make_shared<Material>("Transparent");
    gl->particleMaterial->mainTexture = SoftDot();
    gl->lineMaterial = std::make_shared<Material>("Unlit");
    gl->skyQuad = Mesh::Quad(2);
}

// With OUTSKIRTS_GL_DEBUG set, GL errors and warnings go to the log (developers, not players).
void EnableDebugOutput() {
    if (!std::getenv("OUTSKIRTS_GL_DEBUG") || !epoxy_has_gl_extension("GL_KHR_debug")) return;
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(
        [](GLenum, GLenum type, GLuint, GLenum severity, GLsizei, const GLchar* message, const void*) {
            if (severity == GL_DEBUG_SEVERITY_NOTIFICATION) return;
            if (type == GL_DEBUG_TYPE_ERROR)
                Log::Error("GL: {}", message);
            else
                Log::Warning("GL: {}", message);
        },
        nullptr);
    glDebugMessageControl(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 0, nullptr, GL_TRUE);
}

bool Draws(const Camera& cam, const Object& o) { return (cam.cullingMask >> (o.layer & 31)) & 1; }

// ---- camera passes --------------------------------------------------------------------------

void DrawSixSidedSky(const Material& sky, const Matrix4& proj, const Matrix4& view) {
    Matrix4 rotationOnly = view;
    rotationOnly[3] = Vector4(0, 0, 0, 1);
    ShaderProgram& p = *gl->skybox;
    p.Use();
    p.Set("uViewProj", proj * rotationOnly);
    const std::shared_ptr<Texture> faces[6] = {sky.skyFront, sky.skyBack, sky.skyLeft,
                                               sky.skyRight, sky.skyUp,   sky.skyDown};
    const Vector3 turns[6] = {{0, 0, 0}, {0, 180, 0}, {0, -90, 0}, {0, 90, 0}, {-90, 0, 0}, {90, 0, 0}};
    const GpuMesh* quad = GpuMeshes::Get(gl->skyQuad);
    if (!quad) return;
    glBindVertexArray(quad->vao);
    for (int i = 0; i < 6; ++i) {
        // A repeating face would blend its far edge into its seam with the next face.
        if (faces[i]) faces[i]->wrapMode = TextureWrapMode::Clamp;
        GpuTextures::Bind(faces[i].get(), 0);
        p.Set("uColor", faces[i] ? Color::White() : sky.skyHorizonColor);
        p.Set("uModel", glm::mat4_cast(math::Euler(turns[i])) * glm::translate(Matrix4(1), Vector3(0, 0, 1)));
        GpuMeshes::Draw(*quad, 0, 1);
        ++gStats.drawCalls;
        gStats.triangles += 2;
    }
}

// The gradient sky with the sun's disc and halo; with black colours it is the disc alone.
void DrawGradientSky(const SceneLighting& light, const Matrix4& proj, const Matrix4& view, bool discOnly) {
    const auto rgb = [discOnly](const Color& c) { return discOnly ? Vector3(0) : Vector3(c.r, c.g, c.b); };
    ShaderProgram& p = *gl->sky;
    p.Use();
    p.Set("uInverseViewProj", glm::inverse(proj * view));
    p.Set("uSkyTop", rgb(light.skyTop));
    p.Set("uSkyHorizon", rgb(light.skyHorizon));
    p.Set("uSkyBottom", rgb(light.skyBottom));
    p.Set("uExponent", std::max(light.skyExponent, 0.01f));
    p.Set("uSunDir", light.sunDirection);
    p.Set("uSunColor", Vector3(light.sunColor.r, light.sunColor.g, light.sunColor.b));
    glBindVertexArray(gl->emptyVao);
    glDisable(GL_CULL_FACE);  // the screen triangle winds counter-clockwise
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_CULL_FACE);
    ++gStats.drawCalls;
    ++gStats.triangles;
}

// The part of the viewport where the sun's disc and halo can show: the screen box of the cone
// around the sun in which the halo (0.15 cos^12) is brighter than half a step of an 8-bit colour.
// False when none of it is in view; the whole viewport when the cone reaches behind the camera.
bool SunGlowBox(const Vector3& toSun, const Matrix4& viewProj, GLint box[4]) {
    constexpr float kGlowCos = 0.7f;  // about 46 degrees
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    std::copy(vp, vp + 4, box);
    const Vector3 side =
        glm::normalize(glm::cross(toSun, std::abs(toSun.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0)));
    const Vector3 up = glm::cross(side, toSun);
    const float spread = std::sqrt(1 - kGlowCos * kGlowCos);
    Vector2 lo(1e9f), hi(-1e9f);
    for (int k = 0; k < 24; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / 24;
        const Vector3 d = toSun * kGlowCos + (side * std::cos(a) + up * std::sin(a)) * spread;
        const Vector4 clip = viewProj * Vector4(d, 0);
        if (clip.w <= 1e-4f) return true;
        lo = glm::min(lo, Vector2(clip) / clip.w);
        hi = glm::max(hi, Vector2(clip) / clip.w);
    }
    lo = glm::clamp(lo, Vector2(-1), Vector2(1));
    hi = glm::clamp(hi, Vector2(-1), Vector2(1));
    if (lo.x >= hi.x || lo.y >= hi.y) return false;
    box[0] = vp[0] + static_cast<GLint>((lo.x * 0.5f + 0.5f) * vp[2]);
    box[1] = vp[1] + static_cast<GLint>((lo.y * 0.5f + 0.5f) * vp[3]);
    box[2] = static_cast<GLint>(std::ceil((hi.x - lo.x) * 0.5f * vp[2])) + 1;
    box[3] = static_cast<GLint>(std::ceil((hi.y - lo.y) * 0.5f * vp[3])) + 1;
    return true;
}

// After the opaque objects, on the far plane: the depth test keeps the sky's pixels to the ones
// nothing covered, instead of shading the whole screen and painting over most of it.
void DrawSky(const RenderSettings& settings, const SceneLighting& light, const Matrix4& proj, const Matrix4& view) {
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    const Material* sky = settings.skybox.get();
    if (sky && sky->kind() == ShaderKind::Skybox6Sided) {
        DrawSixSidedSky(*sky, proj, view);
        // Painted skies have no sun of their own: the moving sun's disc is added on top, only
        // where its glow can reach (blending the whole sky is a full-screen pass on software GL).
        Matrix4 rotationOnly = view;
        rotationOnly[3] = Vector4(0, 0, 0, 1);
        GLint box[4];
        if (SunGlowBox(-light.sunDirection, proj * rotationOnly, box)) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(box[0], box[1], box[2], box[3]);
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE);
            DrawGradientSky(light, proj, view, true);
            glDisable(GL_BLEND);
            glDisable(GL_SCISSOR_TEST);
        }
    } else {
        DrawGradientSky(light, proj, view, false);
    }
    glDepthMask(GL_TRUE);
}

// Objects whose box would cover less than this many pixels across are left out.
constexpr float kSmallestPixels = 1.5f;

void CollectRenderers(const RenderWorld& world, const Camera& cam, const Frustum& frustum, const Vector3& eye,
                      int viewHeight) {
    // Pixels per metre at one metre's distance (perspective cameras only).
    const float pixelsPerMetre =
        cam.orthographic ? 0.0f : viewHeight / (2 * std::tan(glm::radians(std::max(cam.fieldOfView, 1.0f)) * 0.5f));
    // The quality level's detail scale moves the smallest drawn size too (the lowest level
    // leaves out what is under four pixels across).
    const float smallest = kSmallestPixels / std::max(QualitySettings::current().lodBias, 0.1f);
    for (const Drawable& e : world.drawables) {
        if (!((cam.cullingMask >> (e.layer & 31)) & 1)) continue;
        const Bounds& b = e.bounds;
        const float size = 2 * glm::length(b.extents), d = math::Distance(b.center, eye);
        if (!frustum.Intersects(b) || (pixelsPerMetre > 0 && size * pixelsPerMetre < smallest * d)) {
            ++gStats.culledObjects;
            continue;
        }
        ++gStats.visibleObjects;
        MeshRenderer* r = e.renderer;
        FrameRenderer::MarkVisible(*r);
        const auto& mats = r->sharedMaterials();
        const int slots = std::min(r->sharedMesh()->subMeshCount(), static_cast<int>(mats.size()));
        const Matrix4& model = r->transform().localToWorldMatrix();
        const unsigned lights = gl->list.LightsTouching(b);
        for (int s = 0; s < slots; ++s)
            if (Material* m = mats[static_cast<size_t>(s)].get())
                gl->list.Add({&r->sharedMesh(), s, m, nullptr, model, r->receiveShadows, d, false, lights});
    }
}

void CollectParticles(const RenderWorld& world, const Camera& cam) {
    const Vector3 right = cam.transform().right(), up = cam.transform().up();
    for (ParticleSystem* ps : world.particles) {
        if (ps->particleCount() == 0 || !Draws(cam, ps->gameObject())) continue;
        Material* m = ps->material ? ps->material.get() : gl->particleMaterial.get();
        gl->dynamic->Begin(m, false, true);
        for (const auto& p : ps->particles()) {
            const Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            const Vector3 quad[4] = {p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u};
            gl->dynamic->AddQuad(quad, p.color, -cam.transform().forward());
        }
    }
}

void CollectLines(const RenderWorld& world, const Camera& cam, const Vector3& eye) {
    for (LineRenderer* line : world.lines) {
        std::vector<Vector3> pts = line->WorldPositions();
        if (pts.size() < 2 || !Draws(cam, line->gameObject())) continue;
        if (line->loop) pts.push_back(pts.front());
        Material* m = line->material ? line->material.get() : gl->lineMaterial.get();
        const bool blend = m->isTransparent() || line->startColor.a < 1 || line->endColor.a < 1;
        gl->dynamic->Begin(m, false, blend);
        const size_t n = pts.size();
        auto side = [&](size_t i) {
            const Vector3 tangent = pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0];
            const float t = static_cast<float>(i) / (n - 1);
            const float w = math::Lerp(line->startWidth, line->endWidth, t) * 0.5f;
            return math::Normalized(glm::cross(tangent, eye - pts[i])) * w;
        };
        for (size_t i = 0; i + 1 < n; ++i) {
            const float t0 = static_cast<float>(i) / (n - 1), t1 = static_cast<float>(i + 1) / (n - 1);
            const Vector3 s0 = side(i), s1 = side(i + 1);
            gl->dynamic->AddStripSegment(pts[i] - s0, pts[i] + s0, math::Lerp(line->startColor, line->endColor, t0),
                                         pts[i + 1] - s1, pts[i + 1] + s1,
                                         math::Lerp(line->startColor, line->endColor, t1), t0, t1);
        }
    }
}

// The uniforms every surface program of this camera shares, and the features it turns on.
void BeginSurfaces(const Matrix4& viewProj, const Vector3& eye, const SceneLighting& light,
                   const RenderSettings& settings, bool shadows, float farFade) {
    const ShadowMap& sm = *gl->shadow;
    const bool soft = shadows && light.sun->shadows == LightShadows::Soft && QualitySettings::current().softShadows;
    CameraFeatures features;
    if (light.fogMode > 0) features.always |= kFog;
    if (farFade > 0) features.always |= kFarFade;
    if (shadows) features.allowed = kShadows | (soft ? kSoftShadows : 0u) | (sm.cascades() > 1 ? kTwoCascades : 0u);
    const float time = static_cast<float>(Time::time());
    const Vector2 wind = settings.wind;
    const float strength = shadows ? math::Clamp01(light.sun->shadowStrength) : 0.0f;
    gl->surfaces->BeginCamera(
        [=, &sm](ShaderProgram& p) {
            p.Set("uViewProj", viewProj);
            p.Set("uCameraPos", eye);
            p.Set("uTime", time);
            p.Set("uWind", wind);
            p.Set("uFarFade", farFade);
            light.Apply(p);
            if (!shadows) return;
            const Matrix4 matrices[2] = {sm.shadowMatrix(0), sm.shadowMatrix(1)};
            p.SetArray("uShadowMatrix", matrices, 2);
            const float offsets[2] = {sm.texelSize(0) * 2.0f, sm.texelSize(1) * 2.0f};
            p.SetArray("uShadowNormalOffset", offsets, 2);
            p.Set("uShadowSplit", sm.split());
            p.Set("uShadowStrength", strength);
            p.Set("uShadowTexel", 1.0f / static_cast<float>(sm.size()));
        },
        features);
    gl->surfaces->SetLights(&light);
    gl->shadow->Bind(1);
}

void Clear(const Camera& cam, const SceneLighting& light) {
    glDepthMask(GL_TRUE);
    switch (cam.clearFlags) {
        case CameraClearFlags::Skybox:
            glClearColor(light.skyHorizon.r, light.skyHorizon.g, light.skyHorizon.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor: {
            const Color c = cam.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
}

// Binds the target and clears the camera's part of it as its clear flags say.
void BeginViewport(const Camera& cam, GLuint fbo, int fullW, int fullH, const SceneLighting& light) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    const int x = static_cast<int>(cam.rect.x * fullW), y = static_cast<int>(cam.rect.y * fullH);
    const int w = std::max(1, static_cast<int>(cam.rect.z * fullW)),
              h = std::max(1, static_cast<int>(cam.rect.w * fullH));
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    Clear(cam, light);
    glDisable(GL_SCISSOR_TEST);
}

void CollectScene(const RenderWorld& world, const Camera& cam, const Matrix4& viewProj, const Vector3& eye,
                  const SceneLighting& light, int viewHeight) {
    const Frustum frustum(viewProj);
    // Where each light reaches, for the light mask of every item the camera collects.
    std::vector<Vector4> spheres;
    for (int i = 0; i < light.lightCount; ++i)
        spheres.emplace_back(Vector3(light.lightPos[i]), light.lightSpot[i].w > 1.5f ? -1.0f : light.lightPos[i].w);
    gl->list.SetLights(std::move(spheres));
    gl->list.Clear();
    gl->dynamic->Clear();
    CollectRenderers(world, cam, frustum, eye, viewHeight);
    for (Terrain* t : world.terrains)
        if (Draws(cam, t->gameObject())) TerrainDrawer::Collect(*t, frustum, eye, gl->list);
    CollectParticles(world, cam);
    CollectLines(world, cam, eye);
    gl->list.Sort();
}

void DrawOpaque() {
    glDisable(GL_BLEND);
    DrawList::Draw(gl->list.opaque, *gl->surfaces, gl->instanceBuffer, gStats);
    gl->dynamic->Draw(*gl->surfaces, false, gStats);
}

// Blended objects, particles and lines over the opaque ones and the sky.
void DrawTransparent() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawList::Draw(gl->list.transparent, *gl->surfaces, gl->instanceBuffer, gStats);
    gl->dynamic->Draw(*gl->surfaces, true, gStats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// One camera's drawing in two halves: first what needs nothing of its target (the lighting, the
// sun's shadow map, the lists of what it sees), then the drawing into the target. The shadow map
// is shared: the next camera's first half must wait for this one's second.
struct CameraPass {
    Camera& cam;
    const RenderWorld& world;
    const RenderSettings& settings;
    const Matrix4 view, proj, viewProj;
    const Vector3 eye;
    const SceneLighting light;
    bool shadows = false;

    CameraPass(Camera& c, int targetHeight)
        : cam(c),
          world(RenderWorld::Of(c)),
          settings(RenderSettings::Of(c.gameObject().scene())),
          view(c.worldToCameraMatrix()),
          proj(c.projectionMatrix()),
          viewProj(proj * view),
          eye(c.transform().position()),
          light(SceneLighting::Gather(world, settings, eye, c.cullingMask)) {
        const QualityLevel& quality = QualitySettings::current();
        shadows = light.sun && light.sun->shadows != LightShadows::None &&
                  gl->shadow->Render(world, cam, *light.sun, settings.shadowDistance * quality.shadowDistanceScale,
                                     quality.shadowMapSize, quality.shadowCascades, quality.terrainShadows,
                                     settings.wind, gl->instanceBuffer, gStats);
        CollectScene(world, cam, viewProj, eye, light, std::max(1, static_cast<int>(cam.rect.w * targetHeight)));
    }

    void Draw(GLuint fbo, int fullW, int fullH) {
        ++gStats.cameras;
        BeginViewport(cam, fbo, fullW, fullH, light);
        BeginSurfaces(viewProj, eye, light, settings, shadows,
                      cam.orthographic || cam.targetTexture ? 0.0f : cam.farClipPlane);
        DrawOpaque();
        if (cam.clearFlags == CameraClearFlags::Skybox && !cam.orthographic) DrawSky(settings, light, proj, view);
        DrawTransparent();
        gl->surfaces->SetLights(nullptr);
    }
};

// The user interface (drawn between frames) may leave any GL state behind. Left-handed world
// and camera space keep clockwise triangles clockwise on screen, so clockwise is the front.
void ResetState() {
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void DrawCameraToItsTarget(Camera& cam, const FrameTarget& screen) {
    ResetState();
    if (cam.targetTexture) {
        if (!cam.targetTexture->Create()) return;
        CameraPass(cam, cam.targetTexture->height())
            .Draw(FrameRenderer::TargetFramebuffer(*cam.targetTexture), cam.targetTexture->width(),
                  cam.targetTexture->height());
        GpuTextures::RefreshSampled(*cam.targetTexture);
    } else {
        CameraPass(cam, screen.height).Draw(screen.drawFbo(), screen.width, screen.height);
    }
}

// Shows the last finished picture in the window. Showing waits until every earlier drawing
// command is done, and on a software rasteriser worker threads are still drawing that picture
// while this thread runs the next frame's game logic, lays out its user interface and renders
// its shadow map. So the frame calls this as late as it can: just before it draws into the
// picture (or resizes it).
void ShowLastPicture() {
    if (!gPictureWaiting || !gl->window) return;
    gPictureWaiting = false;
    const auto start = Clock::now();
    const FrameTarget& f = gl->frame;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, f.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const int w = gl->window->width(), h = gl->window->height();
    // A same-size copy needs no filter, and unfiltered is a plain copy on software GL.
    const GLenum filter = w == f.width && h == f.height ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, f.width, f.height, 0, 0, w, h, GL_COLOR_BUFFER_BIT, filter);
    glBindFramebuffer(GL_FRAMEBUFFER, f.fbo);
    gl->window->Present();
    const auto now = Clock::now();
    gShowMs = std::chrono::duration<float, std::milli>(now - start).count();
    gStats.frameTimeMs = std::chrono::duration<float, std::milli>(now - gLastShown).count();
    gLastShown = now;
    if (gDynamicOn)
        gDynamic.Observe(gStats.frameTimeMs);
    else
        gDynamic.Reset();
}

void Resolve(const FrameTarget& f) {
    if (!f.msaaFbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, f.msaaFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, f.fbo);
    glBlitFramebuffer(0, 0, f.width, f.height, 0, 0, f.width, f.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// What this frame's screen cameras need between them: the size they draw at and the passes after.
struct FramePlan {
    int width = 1, height = 1;
    bool bloom = false, grade = false;
    PostProcessProfile profile;
    /// Straight into the frame picture, as fast as it gets: nothing to do after the cameras.
    bool direct = true;
};

FramePlan Plan(Scene& scene, const std::vector<Camera*>& cams) {
    FramePlan p;
    bool screenCamera = false, dynamic = false;
    for (Camera* c : cams) {
        if (c->targetTexture) continue;
        screenCamera = true;
        p.grade |= c->renderPostProcessing;
        dynamic |= c->allowDynamicResolution;
    }
    const PostProcessVolume* volume = PostProcessVolume::First(scene);
    if (volume) p.profile = volume->profile;
    p.bloom = screenCamera && volume && volume->profile.bloom;
    const float scale = (gDynamicOn && dynamic ? gDynamic.scale() : 1.0f) * QualitySettings::current().renderScale;
    // Whole pixels, truncated; the small nudge keeps 1920 x 0.7 at 1344 despite float rounding.
    p.width = std::max(1, static_cast<int>(gl->frame.width * gRenderScale.x * scale + 1e-3f));
    p.height = std::max(1, static_cast<int>(gl->frame.height * gRenderScale.y * scale + 1e-3f));
    p.direct = !gHdr && !p.bloom && !p.grade && p.width == gl->frame.width && p.height == gl->frame.height;
    return p;
}

void ClearTarget(const FrameTarget& f) {
    glBindFramebuffer(GL_FRAMEBUFFER, f.drawFbo());
    glViewport(0, 0, f.width, f.height);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void PostProcess(const FramePlan& plan) {
    PostProcessRequest r;
    r.sceneTexture = gl->scene.color;
    r.sceneWidth = gl->scene.width, r.sceneHeight = gl->scene.height;
    r.targetFramebuffer = gl->frame.fbo;
    r.targetWidth = gl->frame.width, r.targetHeight = gl->frame.height;
    r.bloom = plan.bloom;
    r.toneMap = gHdr;
    r.grade = plan.grade;
    r.profile = plan.profile;
    gl->post->Run(r, gStats);
}

int WindowWidth() { return gl->window ? gl->window->width() : gl->frame.width; }
int WindowHeight() { return gl->window ? gl->window->height() : gl->frame.height; }

// The frame picture at the window's size with `samples`; a picture still waiting for the window
// is shown before its buffer goes.
void EnsureFramePicture(int samples) {
    if (!Fits(gl->frame, WindowWidth(), WindowHeight(), samples, false)) ShowLastPicture();
    EnsureTarget(gl->frame, WindowWidth(), WindowHeight(), samples, false);
}

}  // namespace

// ---- FrameRenderer ------------------------------------------------------------------------------

bool FrameRenderer::Init(Window* window) {
    GlDevice::Begin();
    EnableDebugOutput();
    gl = std::make_unique<GlState>();
    gl->window = window;
    gl->surfaces = std::make_unique<SurfaceShaders>();
    gl->sky = std::make_unique<ShaderProgram>("sky", shaders::kSkyVertex, shaders::kSkyFragment);
    gl->skybox = std::make_unique<ShaderProgram>("skybox", shaders::kSkyboxVertex, shaders::kSkyboxFragment);
    if (!gl->surfaces->valid() || !gl->sky->valid() || !gl->skybox->valid()) {
        Log::Error("The renderer's shaders do not build on this GL ({}); nothing will be drawn",
                   reinterpret_cast<const char*>(glGetString(GL_VERSION)));
        gl.reset();
        GlDevice::End();
        return false;
    }
    gl->shadow = std::make_unique<ShadowMap>();
    gl->dynamic = std::make_unique<DynamicGeometry>();
    glGenBuffers(1, &gl->instanceBuffer);
    glGenVertexArrays(1, &gl->emptyVao);
    MakeBuiltInMaterials();
    gl->post = std::make_unique<PostProcessing>();
    if (!gl->post->valid()) Log::Warning("Post-processing shaders do not build on this GL; effects stay off");
    EnsureTarget(gl->frame, window ? window->width() : 1, window ? window->height() : 1, gSamples, false);
    Log::Info("Renderer: {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

void FrameRenderer::Shutdown() {
    if (!gl) return;
    FreeFrameTarget(gl->frame);
    FreeFrameTarget(gl->scene);
    glDeleteBuffers(1, &gl->instanceBuffer);
    glDeleteVertexArrays(1, &gl->emptyVao);
    TreeImpostors::Clear();
    GpuMeshes::Shutdown();
    GpuTextures::Shutdown();
    gl.reset();
    GlDevice::End();
}

void FrameRenderer::RenderFrame(Scene& scene) {
    if (!gl) return;
    const auto start = Clock::now();
    const float frameMs = gStats.frameTimeMs;
    gStats = {};
    gStats.frameTimeMs = frameMs;
    ++gFrame;
    if (gFrame % 60 == 0) GpuMeshes::Sweep();
    RenderWorld& world = scene.Service<RenderWorld>();
    world.GatherDrawables();
    std::vector<Camera*> cams = world.cameras;
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    gShowMs = 0;
    // Sized first with the window's size, so the plan compares against this frame's picture.
    EnsureFramePicture(gl->frame.samples);
    for (Terrain* t : world.terrains) TreeImpostors::Prepare(*t, *gl->surfaces, gl->instanceBuffer, gStats);
    FramePlan plan = Plan(scene, cams);
    if (!gl->post->valid()) plan.direct = true;
    EnsureFramePicture(plan.direct ? gSamples : 0);
    if (!plan.direct) EnsureTarget(gl->scene, plan.width, plan.height, gSamples, gHdr);
    const FrameTarget& screen = plan.direct ? gl->frame : gl->scene;
    gStats.renderWidth = screen.width;
    gStats.renderHeight = screen.height;
    // Cameras with a target of their own draw before the last picture is shown; the first camera
    // on the screen renders its shadow map and collects what it sees first.
    bool started = false;
    const auto startScreen = [&] {
        if (started) return;
        started = true;
        ShowLastPicture();
        ClearTarget(screen);
    };
    for (Camera* c : cams) {
        if (c->targetTexture) {
            DrawCameraToItsTarget(*c, screen);
            continue;
        }
        ResetState();
        CameraPass pass(*c, screen.height);
        startScreen();
        ResetState();
        pass.Draw(screen.drawFbo(), screen.width, screen.height);
    }
    startScreen();
    Resolve(screen);
    if (!plan.direct) PostProcess(plan);
    // The user interface draws on top, into the same picture.
    glBindFramebuffer(GL_FRAMEBUFFER, gl->frame.fbo);
    glViewport(0, 0, gl->frame.width, gl->frame.height);
    gStats.renderTimeMs = std::chrono::duration<float, std::milli>(Clock::now() - start).count() - gShowMs;
}

void FrameRenderer::RenderCamera(Camera& camera) {
    if (!gl) return;
    GLint previous = 0, viewport[4];
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glGetIntegerv(GL_VIEWPORT, viewport);
    RenderWorld::Of(camera).GatherDrawables();
    // Into the frame picture: the one still waiting for the window goes there first.
    if (!camera.targetTexture) ShowLastPicture();
    DrawCameraToItsTarget(camera, gl->frame);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void FrameRenderer::EndFrame() {
    if (gl) gPictureWaiting = true;
}

std::shared_ptr<Texture> FrameRenderer::Capture() {
    if (!gl) return nullptr;
    const FrameTarget& f = gl->frame;
    auto t = std::make_shared<Texture>(f.width, f.height, TextureFormat::RGB24, false);
    std::vector<Color32> px(static_cast<size_t>(f.width) * f.height);
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, f.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, f.width, f.height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    for (auto& p : px) p.a = 255;
    t->SetPixels32(px);
    t->Apply();
    t->name = "screenshot";
    return t;
}

int FrameRenderer::ScreenWidth() {
    if (gl) return gl->frame.width;
    if (App* a = App::Current()) return a->width();
    return 1280;
}

int FrameRenderer::ScreenHeight() {
    if (gl) return gl->frame.height;
    if (App* a = App::Current()) return a->height();
    return 720;
}

long FrameRenderer::frameNumber() { return gFrame; }
unsigned FrameRenderer::screenFramebuffer() { return gl ? gl->frame.fbo : 0; }
void FrameRenderer::SetSamples(int samples) { gSamples = samples <= 0 ? 0 : samples <= 2 ? 2 : samples <= 4 ? 4 : 8; }
int FrameRenderer::samples() { return gSamples; }
void FrameRenderer::SetHdr(bool on) { gHdr = on; }
bool FrameRenderer::hdr() { return gHdr; }
void FrameRenderer::SetRenderScale(float x, float y) {
    gRenderScale = {std::clamp(x, 0.1f, 1.0f), std::clamp(y, 0.1f, 1.0f)};
}
Vector2 FrameRenderer::renderScale() { return gRenderScale; }
void FrameRenderer::SetDynamicResolution(bool on) { gDynamicOn = on; }
bool FrameRenderer::dynamicResolution() { return gDynamicOn; }
void FrameRenderer::ObserveFrameTime(float frameMs) { gDynamic.Observe(frameMs); }
float FrameRenderer::dynamicResolutionScale() { return gDynamicOn ? gDynamic.scale() : 1.0f; }
RenderStats& FrameRenderer::stats() { return gStats; }
unsigned FrameRenderer::TargetFramebuffer(RenderTexture& rt) {
    rt.MarkDrawn();
    return rt.fbo_;
}
void FrameRenderer::MarkVisible(MeshRenderer& r) { r.visibleFrame_ = gFrame; }
