/*
 * Loads materials from JSON into a cache shared by key and gives access to their values by
 * property name. The slot methods turn a name into a pointer to a built-in field or to an entry of
 * the extra maps, and the getters, setters and HasProperty build on them. kind turns the shader
 * name into a ShaderKind, on which isTransparent and queue rest.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/data/AssetPaths.h"
#include "engine/render/AssetFile.h"
#include "engine/render/Texture.h"

namespace {
std::map<std::string, std::shared_ptr<Material>>& Cache() {
    static std::map<std::string, std::shared_ptr<Material>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<Material> Material::Load(const std::string& key) {
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto m = std::make_shared<Material>();
    // Reading comes before the cache entry is made, so a file that fails with an exception leaves
    // nothing behind and the next Load tries again.
    AssetFile::Read(AssetPaths::Resolve("materials/" + key + ".json"), [&](FieldVisitor& f) { m->Fields(f); });
    m->key = key;
    if (m->name.empty()) m->name = key;
    cache[key] = m;
    return m;
}

void Material::UnloadUnused() {
    // A count of 1 means the cache is the last holder; a later Load reads the file again.
    std::erase_if(Cache(), [](const auto& kv) { return kv.second.use_count() == 1; });
}

namespace {
// The position is the ShaderKind value: "Cutout" is at 3, as ShaderKind::Cutout is. A name added
// or moved here needs the same change in the enum.
constexpr const char* kShaders[] = {"Standard", "Unlit", "Transparent", "Cutout", "Skybox/Gradient", "Skybox/6 Sided"};
}  // namespace

void Material::Fields(FieldVisitor& f) {
    f("name", name)("shader", shader);
    // Runs after shader was visited, so it sees the name just read. The text stays as written;
    // kind does the falling back.
    if (std::find(std::begin(kShaders), std::end(kShaders), shader) == std::end(kShaders))
        Log::Warning("Material {}: unknown shader \"{}\"; it is drawn as \"Standard\"", name, shader);
    f("color", color)("mainTexture", mainTexture)("mainTextureScale", mainTextureScale);
    f("mainTextureOffset", mainTextureOffset)("emissionColor", emissionColor)("smoothness", smoothness);
    f("metallic", metallic)("cutoff", cutoff)("renderQueue", renderQueue);
    f("skyTopColor", skyTopColor)("skyHorizonColor", skyHorizonColor)("skyBottomColor", skyBottomColor);
    f("skyExponent", skyExponent)("skyFront", skyFront)("skyBack", skyBack)("skyLeft", skyLeft);
    f("skyRight", skyRight)("skyUp", skyUp)("skyDown", skyDown);
}

std::shared_ptr<Material> Material::Copy() const {
    // Takes the extra properties along; later changes to either material's values do not reach the
    // other.
    auto m = std::make_shared<Material>(*this);
    m->key.clear();
    return m;
}

ShaderKind Material::kind() const {
    // kShaders lists the kinds in ShaderKind order.
    const auto it = std::find(std::begin(kShaders), std::end(kShaders), shader);
    return it == std::end(kShaders) ? ShaderKind::Standard : static_cast<ShaderKind>(it - std::begin(kShaders));
}

int Material::queue() const {
    // 0 counts as a set queue. Setting it changes the number returned here but not isTransparent,
    // which goes by the shader.
    if (renderQueue >= 0) return renderQueue;
    return isTransparent() ? 3000 : kind() == ShaderKind::Cutout ? 2450 : 2000;
}

// ---- properties by name ------------------------------------------------------------------

Color* Material::ColorSlot(std::string_view p) {
    if (p == "_Color") return &color;
    if (p == "_EmissionColor") return &emissionColor;
    if (p == "_SkyTint" || p == "_TopColor") return &skyTopColor;
    if (p == "_HorizonColor") return &skyHorizonColor;
    if (p == "_GroundColor" || p == "_BottomColor") return &skyBottomColor;
    // Extra names are kept per value type: a colour and a float may share a name without touching
    // each other.
    auto it = extraColors_.find(p);
    return it == extraColors_.end() ? nullptr : &it->second;
}

std::shared_ptr<Texture>* Material::TextureSlot(std::string_view p) {
    if (p == "_MainTex") return &mainTexture;
    if (p == "_FrontTex") return &skyFront;
    if (p == "_BackTex") return &skyBack;
    if (p == "_LeftTex") return &skyLeft;
    if (p == "_RightTex") return &skyRight;
    if (p == "_UpTex") return &skyUp;
    if (p == "_DownTex") return &skyDown;
    auto it = extraTextures_.find(p);
    return it == extraTextures_.end() ? nullptr : &it->second;
}

float* Material::FloatSlot(std::string_view p) {
    if (p == "_Glossiness" || p == "_Smoothness") return &smoothness;
    if (p == "_Metallic") return &metallic;
    if (p == "_Cutoff") return &cutoff;
    if (p == "_Exponent") return &skyExponent;
    auto it = extraFloats_.find(p);
    return it == extraFloats_.end() ? nullptr : &it->second;
}

bool Material::HasProperty(std::string_view p) const {
    // The cast lets a const method use the slot lookups, which change nothing themselves. A
    // built-in texture name counts as present even while its texture is null.
    auto* self = const_cast<Material*>(this);
    return self->ColorSlot(p) || self->TextureSlot(p) || self->FloatSlot(p);
}

Color Material::GetColor(std::string_view p) const {
    const Color* c = const_cast<Material*>(this)->ColorSlot(p);
    return c ? *c : Color::Black();
}

void Material::SetColor(std::string_view p, const Color& c) {
    // With no slot the name is not in the map yet, so emplace is sure to insert.
    if (Color* slot = ColorSlot(p))
        *slot = c;
    else
        extraColors_.emplace(std::string(p), c);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view p) const {
    const auto* t = const_cast<Material*>(this)->TextureSlot(p);
    // nullptr stands for an unknown name as well as an empty slot; HasProperty tells them apart.
    return t ? *t : nullptr;
}

void Material::SetTexture(std::string_view p, std::shared_ptr<Texture> t) {
    if (auto* slot = TextureSlot(p))
        *slot = std::move(t);
    else
        extraTextures_.emplace(std::string(p), std::move(t));
}

float Material::GetFloat(std::string_view p) const {
    const float* f = const_cast<Material*>(this)->FloatSlot(p);
    return f ? *f : 0.0f;
}

void Material::SetFloat(std::string_view p, float v) {
    // A value set as "_Smoothness" is read back by GetFloat("_Glossiness"), as both names share
    // one slot.
    if (float* slot = FloatSlot(p))
        *slot = v;
    else
        extraFloats_.emplace(std::string(p), v);
}
