#pragma once
// Materials: a shader by name and its values. Shared assets: every renderer that names the same
// material key shares one; Copy() makes an independent one (paint, lit lamps).
//
//   shaders     "Standard" (lit, shadows, fog), "Unlit" (colour × texture, fog), "Transparent"
//               (lit, alpha-blended), "Cutout" (lit, alpha-tested at `cutoff`),
//               "Skybox/Gradient" (skyTopColor → skyHorizonColor → skyBottomColor),
//               "Skybox/6 Sided" (skyFront, skyBack, skyLeft, skyRight, skyUp, skyDown)
//   assets      Material::Load("Red") reads assets/materials/Red.json (its fields below);
//               in a scene a material can also be written inline: {"shader": "Unlit", "color": "#FF0000"}
//   properties  GetColor / SetColor, GetTexture / SetTexture, GetFloat / SetFloat by the usual
//               names ("_Color", "_EmissionColor", "_MainTex", "_Glossiness", "_Metallic",
//               "_Cutoff"); other names are kept too
//   copies      Copy
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"

class Texture;

/// What the renderer does with a material (from its shader name).
enum class ShaderKind { Standard, Unlit, Transparent, Cutout, SkyboxGradient, Skybox6Sided };

class Material {
public:
    /// The cache key it was loaded from ("" for copies and inline materials).
    std::string key;
    std::string name;
    std::string shader = "Standard";
    /// Base colour ("_Color"); its alpha is the opacity of transparent shaders.
    Color color = Color::White();
    /// Main texture ("_MainTex"), multiplied with the colour; none: plain colour.
    std::shared_ptr<Texture> mainTexture;
    Vector2 mainTextureScale{1, 1};
    Vector2 mainTextureOffset{0, 0};
    /// Light given off regardless of lighting ("_EmissionColor"); black: none.
    Color emissionColor = Color::Black();
    /// 0 matte .. 1 mirror-like ("_Glossiness").
    float smoothness = 0.3f;
    float metallic = 0;
    /// Alpha below this is discarded by "Cutout" ("_Cutoff").
    float cutoff = 0.5f;
    /// Draw order for transparent materials (higher later); -1: by shader (2000 opaque, 3000 transparent).
    int renderQueue = -1;
    // Sky-box values.
    Color skyTopColor{0.25f, 0.45f, 0.85f, 1};
    Color skyHorizonColor{0.75f, 0.85f, 0.95f, 1};
    Color skyBottomColor{0.35f, 0.35f, 0.35f, 1};
    /// How quickly the gradient leaves the horizon colour (higher: thinner horizon band).
    float skyExponent = 1.5f;
    std::shared_ptr<Texture> skyFront, skyBack, skyLeft, skyRight, skyUp, skyDown;

    Material() = default;
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}
    /// The cached material assets/materials/<key>.json; throws std::runtime_error when absent or broken.
    static std::shared_ptr<Material> Load(const std::string& key);
    /// Forgets cached materials no one else holds.
    static void UnloadUnused();
    void Fields(FieldVisitor& f);

    /// An independent copy (key cleared; textures shared).
    std::shared_ptr<Material> Copy() const;
    ShaderKind kind() const;
    /// True for shaders drawn after opaque ones, back to front.
    bool isTransparent() const { return kind() == ShaderKind::Transparent; }
    /// renderQueue, or the shader's default.
    int queue() const;

    // ---- properties by name -------------------------------------------------------------
    bool HasProperty(std::string_view property) const;
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& c);
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> t);
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float v);

private:
    Color* ColorSlot(std::string_view property);
    std::shared_ptr<Texture>* TextureSlot(std::string_view property);
    float* FloatSlot(std::string_view property);
    std::map<std::string, Color, std::less<>> extraColors_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> extraTextures_;
    std::map<std::string, float, std::less<>> extraFloats_;
};
