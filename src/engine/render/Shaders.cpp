/*
 * Holds the GLSL text for drawing surfaces, shadows and skies and for the post passes. The surface
 * and shadow vertex shaders only declare Sway, so a build with WIND must add kWindSway after them,
 * where its uTime and uWind are already declared. Both surface stages need the same defines, since
 * SHADOWS, TWO_CASCADES and DITHER add outputs on one side and matching inputs on the other.
 * Attribute locations agree between the sources: 0 to 3 for the vertex, 4 to 7 for the instance
 * matrix. In post, the bright pass feeds the blur, and the composite adds the result to the scene.
 */
#include "engine/render/Shaders.h"

namespace shaders {

// The surface sources are built once per combination of the features a draw needs (see
// SurfaceShaders.h: TERRAIN, UNLIT, ALPHA_TEST, DITHER, SHADOWS, SOFT_SHADOWS, TWO_CASCADES,
// POINT_LIGHTS, FOG, FAR_FADE, WIND), so that a pixel runs only the code it uses.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix[2];
uniform float uShadowNormalOffset[2];  // metres: about one shadow-map texel of each cascade
uniform float uTime;
uniform vec2 uWind;           // sway of a unit-tall tree's top along x and z, in its own units
// Each output costs per triangle on software GL: only what the features read is passed on.
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
#ifdef SHADOWS
out vec4 vShadow0;
#ifdef TWO_CASCADES
out vec4 vShadow1;
#endif
#endif
#ifdef DITHER
out float vFade;
#endif

vec3 Sway(vec3 local, vec4 origin);

// An instance's colour, 1 + r + 256 g + 65536 b (0..255 each), or 0 for none (see DrawList).
vec4 InstanceTint(float code) {
    if (code < 0.5) return vec4(1.0);
    int p = int(code + 0.5) - 1;
    return vec4(float(p & 255), float((p >> 8) & 255), float((p >> 16) & 255), 255.0) / 255.0;
}

void main() {
    // The model matrix's spare row carries a cross-fade (see the fragment shader) and a colour.
#ifdef DITHER
    vFade = aModel0.w;
#endif
    mat4 model = mat4(vec4(aModel0.xyz, 0.0), vec4(aModel1.xyz, 0.0), vec4(aModel2.xyz, 0.0), aModel3);
    vec3 local = aPosition;
#ifdef WIND
    local = Sway(local, aModel3);
#endif
    vec4 world = model * vec4(local, 1.0);
    vWorld = world.xyz;
    // The inverse transpose of a rotation with a scale per axis: each axis divided by its
    // squared length (far cheaper per vertex than a general inverse on software GL).
    mat3 m = mat3(model);
    vNormal = normalize(m * (aNormal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]))));
    vUV = aUV;
    vColor = aColor * InstanceTint(aModel1.w);
#ifdef SHADOWS
    // Looking the shadow up a little off the surface keeps it from shadowing itself (acne).
    vShadow0 = uShadowMatrix[0] * vec4(world.xyz + vNormal * uShadowNormalOffset[0], 1.0);
#ifdef TWO_CASCADES
    vShadow1 = uShadowMatrix[1] * vec4(world.xyz + vNormal * uShadowNormalOffset[1], 1.0);
#endif
#endif
    gl_Position = uViewProj * world;
}
)";

// Two slow waves, out of step from tree to tree, bending the top more than the middle; the
// shadow pass sways the same way, so the shadows move with the crowns.
const char* const kWindSway = R"(
vec3 Sway(vec3 local, vec4 origin) {
    float phase = dot(origin.xz, vec2(0.37, 0.21));
    float bend = clamp(local.y, 0.0, 1.0);
    float sway = sin(uTime * 1.1 + phase) * 0.7 + sin(uTime * 2.7 + phase * 1.9) * 0.3;
    local.xz += uWind * sway * bend * bend;
    return local;
}
)";

// Dither() yields 16 evenly spread thresholds, so a fade of 0.3 drops the 5 pixels of each 4 x 4
// block below it and -0.3 keeps exactly those 5. Points outside the shadow map count as lit; with
// two cascades the near one must map to x 0..0.5 and the far one to 0.5..1. Point and spot light
// falls off as the square of 1 - d / range: at half the range a quarter is left, at the range
// nothing. The array size 8 is written out here and has to match kMaxLights. Back faces flip their
// normal, so both sides are lit.
const char* const kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
#ifdef SHADOWS
in vec4 vShadow0;
#ifdef TWO_CASCADES
in vec4 vShadow1;
#endif
#endif
#ifdef DITHER
in float vFade;
#endif
out vec4 fragColor;

uniform vec4 uColor;
uniform vec4 uEmission;
uniform sampler2D uMainTex;
uniform vec4 uTexST;          // scale xy, offset zw
uniform float uCutoff;        // the alpha test's threshold
uniform float uSmoothness;
uniform float uMetallic;
uniform vec3 uCameraPos;

uniform vec3 uSunDir;         // the way sun light travels
uniform vec3 uSunColor;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;   // one texel in y (the two cascades sit side by side in x)
uniform float uShadowSplit;   // view distance where the far cascade begins

uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz position, w range
uniform vec4 uLightColor[8];
uniform vec4 uLightSpot[8];   // xyz direction, w cos of the half angle (-2: point, 2: directional)

uniform vec3 uAmbient;
uniform float uReflection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;

uniform int uFogMode;         // 1 linear, 2 exp, 3 exp2
uniform float uFarFade;       // the camera's far distance
uniform vec3 uFogColor;
uniform vec3 uFogParams;      // density, start, end

uniform sampler2D uSplat;
uniform sampler2D uLayer0;
uniform sampler2D uLayer1;
uniform sampler2D uLayer2;
uniform sampler2D uLayer3;
uniform sampler2D uGrain;     // a random value per texel, bilinear, repeating
uniform vec4 uLayerST[4];     // 1 / tile size xy, offset zw
uniform vec4 uLayerTint[4];
uniform int uLayerCount;
uniform vec4 uTerrainRect;    // origin xz, size xz

float SunShadow() {
#ifdef SHADOWS
#ifdef TWO_CASCADES
    bool nearCascade = length(vWorld - uCameraPos) < uShadowSplit;
    vec4 s = nearCascade ? vShadow0 : vShadow1;
    const float width = 0.5;
    float lo = nearCascade ? 0.0 : 0.5;
#else
    vec4 s = vShadow0;
    const float width = 1.0, lo = 0.0;
#endif
    vec3 p = s.xyz / s.w;
    if (p.x <= lo || p.x >= lo + width || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#ifdef SOFT_SHADOWS
    // Four bilinear comparisons a texel apart: a soft edge about two texels wide.
    vec2 t = vec2(uShadowTexel * width, uShadowTexel);
    float lit = 0.25 * (texture(uShadowMap, p + vec3(-t.x, -t.y, 0.0)) + texture(uShadowMap, p + vec3(t.x, -t.y, 0.0)) +
                        texture(uShadowMap, p + vec3(-t.x, t.y, 0.0)) + texture(uShadowMap, p + vec3(t.x, t.y, 0.0)));
#else
    float lit = texture(uShadowMap, p);
#endif
    return mix(1.0, lit, uShadowStrength);
#else
    return 1.0;
#endif
}

vec3 Sky(vec3 d) {
    return d.y >= 0.0 ? mix(uSkyHorizon, uSkyTop, sqrt(d.y)) : mix(uSkyHorizon, uSkyBottom, sqrt(-d.y));
}

// Value noise with a lattice point every unit of `p`: one filtered read of the grain texture
// costs a software rasteriser a fraction of hashing the four corners.
float ValueNoise(vec2 p) { return texture(uGrain, (p + 0.5) / vec2(textureSize(uGrain, 0))).r; }

vec4 TerrainAlbedo() {
    vec2 uv = (vWorld.xz - uTerrainRect.xy) / uTerrainRect.zw;
    vec4 w = texture(uSplat, uv);
    vec3 c = vec3(0.0);
    c += w.r * texture(uLayer0, vWorld.xz * uLayerST[0].xy + uLayerST[0].zw).rgb * uLayerTint[0].rgb;
    if (uLayerCount > 1) c += w.g * texture(uLayer1, vWorld.xz * uLayerST[1].xy + uLayerST[1].zw).rgb * uLayerTint[1].rgb;
    if (uLayerCount > 2) c += w.b * texture(uLayer2, vWorld.xz * uLayerST[2].xy + uLayerST[2].zw).rgb * uLayerTint[2].rgb;
    if (uLayerCount > 3) c += w.a * texture(uLayer3, vWorld.xz * uLayerST[3].xy + uLayerST[3].zw).rgb * uLayerTint[3].rgb;
    float sum = w.r + (uLayerCount > 1 ? w.g : 0.0) + (uLayerCount > 2 ? w.b : 0.0) + (uLayerCount > 3 ? w.a : 0.0);
    c = sum > 0.001 ? c / sum : uLayerTint[0].rgb;
    // Fine grain at walking distance, so the ground under the feet does not smear where the
    // layer textures are magnified: value noise at a hand's and a finger's width.
    float near = 1.0 - smoothstep(10.0, 35.0, length(vWorld - uCameraPos));
    if (near > 0.0) {
        float grain = 0.6 * ValueNoise(vWorld.xz * 9.0) + 0.4 * ValueNoise(vWorld.xz * 31.0);
        c *= mix(1.0, 0.72 + 0.56 * grain, near);
    }
    return vec4(c, 1.0);
}

vec3 PointLights(vec3 n, vec3 v, float specPower, float specScale) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        if (i >= uLightCount) break;
        vec3 l;
        float atten = 1.0;
        if (uLightSpot[i].w > 1.5) {
            l = -uLightSpot[i].xyz;
        } else {
            vec3 toLight = uLightPos[i].xyz - vWorld;
            float d = length(toLight);
            l = toLight / max(d, 1e-4);
            float r = max(uLightPos[i].w, 1e-3);
            float q = clamp(1.0 - d / r, 0.0, 1.0);
            atten = q * q;
            if (uLightSpot[i].w > -1.5) {
                float c = dot(-l, uLightSpot[i].xyz);
                atten *= smoothstep(uLightSpot[i].w, uLightSpot[i].w + 0.05, c);
            }
        }
        float ndl = max(dot(n, l), 0.0);
        vec3 h = normalize(l + v);
        float specular = pow(max(dot(n, h), 0.0), specPower) * specScale * step(0.0, ndl);
        sum += uLightColor[i].rgb * atten * (ndl + specular);
    }
    return sum;
}

// 4 x 4 ordered dither threshold of this pixel, in (0, 1).
float Dither() {
    ivec2 p = ivec2(gl_FragCoord.xy) & 3;
    int i = p.x + p.y * 4;
    const float bayer[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0, 3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
    return (bayer[i] + 0.5) / 16.0;
}

void main() {
#ifdef DITHER
    // Cross-fade: a positive fade drops that share of the pixels, a negative one keeps only that
    // share; a mesh at t and its billboard at -t cover each pixel exactly once.
    if (vFade != 0.0) {
        float d = Dither();
        if (vFade > 0.0 ? d < vFade : d >= -vFade) discard;
    }
#endif
#ifdef TERRAIN
    vec4 albedo = TerrainAlbedo();
#else
    vec4 albedo = uColor * vColor * texture(uMainTex, vUV * uTexST.xy + uTexST.zw);
#endif
#ifdef ALPHA_TEST
    if (albedo.a < uCutoff) discard;
#endif
#ifdef UNLIT
    vec3 color = albedo.rgb;
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPos - vWorld);
    float specPower = exp2(uSmoothness * 10.0 + 1.0);
    float specScale = uSmoothness * uSmoothness * 0.5;
    vec3 diffuseColor = albedo.rgb * (1.0 - uMetallic);
    vec3 l = -uSunDir;
    float ndl = max(dot(n, l), 0.0);
#ifdef TERRAIN
    // The ground is matte (smoothness 0.05): its highlight and its reflection of the sky would
    // add under a thousandth of its colour, less than one step of an 8-bit channel.
    float sunSpec = 0.0;
    vec3 reflected = vec3(0.0);
#else
    vec3 h = normalize(l + v);
    float sunSpec = pow(max(dot(n, h), 0.0), specPower) * specScale * step(0.0, ndl);
    vec3 reflected = Sky(reflect(-v, n)) * uReflection * specScale * mix(0.2, 1.0, uMetallic);
#endif
    vec3 direct = uSunColor * SunShadow() * (ndl + sunSpec);
#ifdef POINT_LIGHTS
    direct += PointLights(n, v, specPower, specScale);
#endif
    vec3 color = diffuseColor * (uAmbient + direct) + reflected * mix(vec3(1.0), albedo.rgb, uMetallic);
#endif
    color += uEmission.rgb;
#ifdef FOG
    {
        float d = length(vWorld - uCameraPos);
        float f;
        if (uFogMode == 1) f = clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
        else if (uFogMode == 2) f = exp(-uFogParams.x * d);
        else f = exp(-(uFogParams.x * d) * (uFogParams.x * d));
        color = mix(uFogColor, color, clamp(f, 0.0, 1.0));
    }
#endif
#ifdef FAR_FADE
    // The last stretch before the far clipping plane melts into the sky's horizon, so the
    // drawing distance never shows as an edge against the sky, with or without fog.
    color = mix(color, uSkyHorizon, smoothstep(uFarFade * 0.8, uFarFade, length(vWorld - uCameraPos)));
#endif
    fragColor = vec4(color, albedo.a);
}
)";

// Builds the same model matrix as the surface vertex shader from the same instance attributes. The
// w of the first three columns is replaced by 0 because the surface shader reads a fade and a
// colour there; left in, they would change the w of the position and distort the shadow. Sway
// takes its phase from aModel3, so a shadow stays under its tree only if this pass gets the same
// uTime and uWind as the surface pass. A change to the attribute layout must be made in both
// shaders.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uLightViewProj;
uniform float uTime;
uniform vec2 uWind;
vec3 Sway(vec3 local, vec4 origin);
void main() {
    vec3 local = aPosition;
#ifdef WIND
    local = Sway(local, aModel3);
#endif
    gl_Position = uLightViewProj *
                  mat4(vec4(aModel0.xyz, 0.0), vec4(aModel1.xyz, 0.0), vec4(aModel2.xyz, 0.0), aModel3) *
                  vec4(local, 1.0);
}
)";

// The depth comes from the rasterised position, so the colour carries no information. No texture
// or fade is read here, so whole triangles cast shadows, whatever the surface pass discards.
const char* const kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Draw it as three vertices without attributes: numbers 0, 1 and 2 become (-1,-1), (3,-1) and
// (-1,3), and clipping leaves exactly the screen. Each corner is taken back to world space on the
// near and the far plane, and the difference is the view ray. It is left unnormalised so that it
// interpolates linearly across the triangle; the fragment shader normalises it. With z equal to w
// the depth is 1, so over a buffer cleared to 1 the depth test has to let equal values pass.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProj;
out vec3 vDirection;
void main() {
    // One triangle that covers the screen, from the vertex number alone.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 nearPoint = uInverseViewProj * vec4(p, -1.0, 1.0);
    vec4 farPoint = uInverseViewProj * vec4(p, 1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Both halves give the pure horizon colour at d.y = 0, so the gradient has no seam there. With an
// exponent of 1.5, a ray at d.y = 0.5 keeps about 35% horizon colour, and a larger exponent
// narrows the band. uSunDir is the way the light travels, so the sun is seen along its negative.
// The power of 800 draws a small disc, down from 2 to about 0.09 five degrees off centre, while
// the power of 12 adds a wide, faint halo. The disc can exceed 1, and this shader does not clamp
// it.
const char* const kSkyFragment = R"(
in vec3 vDirection;
out vec4 fragColor;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
uniform float uExponent;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
void main() {
    vec3 d = normalize(vDirection);
    vec3 c;
    if (d.y >= 0.0) c = mix(uSkyTop, uSkyHorizon, pow(1.0 - d.y, uExponent));
    else c = mix(uSkyBottom, uSkyHorizon, pow(1.0 + d.y, uExponent));
    float sun = max(dot(d, -uSunDir), 0.0);
    c += uSunColor * (pow(sun, 800.0) * 2.0 + pow(sun, 12.0) * 0.15);
    fragColor = vec4(c, 1.0);
}
)";

// Copying w into z makes the depth exactly 1 after the divide, so equal depths must pass the test
// where the buffer still holds a clear value of 1. Leaving the camera's position out of uViewProj
// keeps the box centred on the eye: it turns with the view but does not come closer as the camera
// moves. The position and UV locations are those of the surface shader.
const char* const kSkyboxVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUV;
uniform mat4 uViewProj;       // the camera's rotation only
uniform mat4 uModel;
out vec2 vUV;
void main() {
    vUV = aUV;
    // On the far plane, so that the depth test leaves only the pixels nothing else covered.
    gl_Position = (uViewProj * uModel * vec4(aPosition, 1.0)).xyww;
}
)";

// The tint scales the painted face directly, with no lighting or fog. Alpha is fixed at 1, so the
// alpha of uColor and of the texture has no effect.
const char* const kSkyboxFragment = R"(
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
void main() { fragColor = vec4(uColor.rgb * texture(uMainTex, vUV).rgb, 1.0); }
)";

// Shared by passes that read vUV over the whole target. Like the sky it needs three vertices and
// no attributes. The UVs run from 0 to 2 over a triangle twice the screen's size, so the visible
// part spans exactly 0 to 1. One triangle also avoids the diagonal edge that two would have. Its
// depth is 0.5, so a depth test against a scene could hide parts of it.
const char* const kScreenVertex = R"(
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// When the target is half the source's size, each output pixel sits on the corner of four source
// texels and the half-texel offsets land on their centres, so uTexel must be measured in the
// source. With a threshold of 1 the knee runs from 0.5 to 1.5: brightness 0.5 gives nothing, 1
// gives about 0.125, and at 1.5 the curve meets the straight line bright - uThreshold at 0.5.
// Dividing by the brightness turns this into a factor for the whole colour, which keeps its hue.
// The small constants prevent division by zero for black pixels or a zero threshold.
const char* const kBrightFragment = R"(
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uTexel;          // one source texel
uniform float uThreshold;
void main() {
    // Four taps: the half-size picture averages its source instead of skipping pixels.
    vec3 c = 0.25 * (texture(uSource, vUV + uTexel * vec2(-0.5, -0.5)).rgb +
                     texture(uSource, vUV + uTexel * vec2(0.5, -0.5)).rgb +
                     texture(uSource, vUV + uTexel * vec2(-0.5, 0.5)).rgb +
                     texture(uSource, vUV + uTexel * vec2(0.5, 0.5)).rgb);
    float bright = max(c.r, max(c.g, c.b));
    // A soft knee, so pixels just over the threshold glow a little rather than switch on.
    float knee = uThreshold * 0.5;
    float soft = clamp(bright - uThreshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee + 1e-4);
    float amount = max(soft, bright - uThreshold) / max(bright, 1e-4);
    fragColor = vec4(c * amount, 1.0);
}
)";

const char* const kBlurFragment = R"(
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uStep;           // one source texel along the blur direction
void main() {
    // Nine-tap Gaussian folded into five linear taps.
    vec3 c = texture(uSource, vUV).rgb * 0.2270270;
    c += (texture(uSource, vUV + uStep * 1.3846154).rgb + texture(uSource, vUV - uStep * 1.3846154).rgb) * 0.3162162;
    c += (texture(uSource, vUV + uStep * 3.2307692).rgb + texture(uSource, vUV - uStep * 3.2307692).rgb) * 0.0702703;
    fragColor = vec4(c, 1.0);
}
)";

// The order matters: bloom and exposure work on the unclamped scene, so tone mapping can still
// compress what lies above 1, while contrast and saturation expect values in 0..1. One stop of
// uExposure doubles the light. ToneMap turns 1 into 0.9 and 2 into about 0.97, and leaves 0.8 and
// below alone. Contrast pivots on 0.5, so 1.2 moves 0.75 to 0.8. For the vignette, r is 0 in the
// centre and 1 in the corners at any aspect ratio. The vignette belongs to grading and is skipped
// when uGrade is not 1.
const char* const kCompositeFragment = R"(
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform int uBloomOn;
uniform float uBloomIntensity;
uniform int uToneMap;
uniform int uGrade;
uniform float uExposure;      // stops
uniform float uContrast;
uniform float uSaturation;
uniform vec3 uFilter;
uniform float uVignette;
uniform float uVignetteSmoothness;
uniform float uAspect;

// Leaves values below the shoulder as they are and rolls everything brighter smoothly (same
// slope at the shoulder) into the last fifth of the range, so a frame with HDR looks like one
// without until it is bright, and twice as bright still reads brighter.
vec3 ToneMap(vec3 c) {
    const float k = 0.8;
    vec3 over = max(c - k, 0.0);
    return min(c, vec3(k)) + (1.0 - k) * over / (over + (1.0 - k));
}

void main() {
    vec3 c = texture(uScene, vUV).rgb;
    if (uBloomOn == 1) c += texture(uBloom, vUV).rgb * uBloomIntensity;
    if (uGrade == 1) c *= exp2(uExposure) * uFilter;
    if (uToneMap == 1) c = ToneMap(c);
    c = clamp(c, 0.0, 1.0);
    if (uGrade == 1) {
        c = clamp((c - 0.5) * uContrast + 0.5, 0.0, 1.0);
        float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
        c = clamp(mix(vec3(luma), c, uSaturation), 0.0, 1.0);
        vec2 d = (vUV - 0.5) * vec2(uAspect, 1.0);
        float r = length(d) / length(vec2(uAspect, 1.0) * 0.5);
        c *= 1.0 - uVignette * smoothstep(1.0 - uVignetteSmoothness * 1.5, 1.0 + uVignetteSmoothness * 0.5, r);
    }
    fragColor = vec4(c, 1.0);
}
)";

}  // namespace shaders
