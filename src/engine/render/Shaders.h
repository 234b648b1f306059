#pragma once
// Internal to render/: GLSL sources (no #version line; GL 3.3 core and GLES 3.0 both take them).
//
//   surface   every mesh, terrain patch, particle, line and billboard: lit or unlit, textured,
//             sun with shadow map, up to 8 point/spot lights, ambient, sky reflection, fog
//   shadow    depth only, from the sun (swaying trees with WIND defined)
//   sky       the gradient sky over a full-screen triangle
//   skybox    one face of a painted six-sided sky
//   post      full-screen passes after the cameras: bloom's bright pass and blur, and the
//             composite (bloom, exposure, tone mapping, grading, vignette) into the frame picture
namespace shaders {
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
/// The wind sway function, shared by the surface and shadow vertex shaders.
extern const char* const kWindSway;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kSkyboxVertex;
extern const char* const kSkyboxFragment;
extern const char* const kScreenVertex;
extern const char* const kBrightFragment;
extern const char* const kBlurFragment;
extern const char* const kCompositeFragment;
inline constexpr int kMaxLights = 8;
}  // namespace shaders
