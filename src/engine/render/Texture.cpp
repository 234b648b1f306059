/*
 * Keeps a picture as 8-bit RGBA pixels in memory and converts it to and from image files, float
 * colours and render targets. Changes to pixels or size raise a version counter, and Apply records
 * the version reached so far, which tells applied edits from later ones. Loaded textures are
 * shared through one cache by key, which holds its own reference to each until UnloadUnused drops
 * those that nobody else uses.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/Log.h"
#include "engine/data/AssetPaths.h"
#include "engine/render/GpuTextures.h"
#include "engine/render/RenderTexture.h"

namespace {
std::map<std::string, std::shared_ptr<Texture>>& Cache() {
    static std::map<std::string, std::shared_ptr<Texture>> cache;
    return cache;
}

// Adding 0.5 before the cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, where the bare cast
// would give 127. Values outside 0..1 saturate instead of wrapping.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// A file that cannot be opened and an empty one both give an empty list, which Load handles as one
// failure.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

Color32 Color32::From(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Texture::Texture(int width, int height, TextureFormat format, bool mipmaps) {
    Resize(width, height, format, mipmaps);
    // Resize leaves the pixels opaque black, so the white has to come second.
    Fill(Color::White());
}

Texture::~Texture() { GpuTextures::Forget(*this); }

std::shared_ptr<Texture> Texture::Load(const std::string& key) {
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const std::string path = std::filesystem::path(key).is_absolute() ? key : AssetPaths::Resolve(key);
    auto t = std::make_shared<Texture>();
    const std::vector<uint8_t> bytes = ReadFile(path);
    if (bytes.empty() || !t->LoadImage(bytes)) {
        Log::Error("Cannot load texture {}: {}", path,
                   bytes.empty() ? "file not found or empty" : stbi_failure_reason());
        // The placeholder is cached under the failing key below, so a bad file is read and logged
        // once, not at every request, until UnloadUnused drops the entry.
        t = Placeholder();
    }
    t->key = key;
    t->name = std::filesystem::path(key).stem().string();
    cache[key] = t;
    return t;
}

std::shared_ptr<Texture> Texture::Placeholder() {
    auto t = std::make_shared<Texture>(8, 8, TextureFormat::RGBA32, false);
    // Integer halves make squares of 2 × 2 pixels: (0, 0) gives 0 and is magenta, (2, 0) gives 1
    // and is white.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) t->SetPixel(x, y, ((x / 2 + y / 2) % 2) ? Color::White() : Color(1, 0, 1, 1));
    t->filterMode = FilterMode::Point;
    t->name = "placeholder";
    return t;
}

void Texture::UnloadUnused() {
    // A count of 1 means that the cache's own pointer is the last one.
    std::erase_if(Cache(), [](const auto& kv) { return kv.second.use_count() == 1; });
}

Color Texture::GetPixel(int x, int y) const {
    if (pixels_.empty()) return Color::Black();
    // Clamping lets GetPixelBilinear ask for neighbours one step beyond the edge.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<size_t>(y) * width_ + x].ToColor();
}

void Texture::SetPixel(int x, int y, const Color& c) {
    // Unlike reads, writes outside the picture are dropped; clamping them would smear colour along
    // the border.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return;
    Color32 p = Color32::From(c);
    if (format_ == TextureFormat::RGB24) p.a = 255;
    pixels_[static_cast<size_t>(y) * width_ + x] = p;
    ++version_;
}

Color Texture::GetPixelBilinear(float u, float v) const {
    // Pixel centres lie at half steps, hence the 0.5: in a texture 4 pixels wide, u = 0.5 gives fx
    // = 1.5, an even mix of columns 1 and 2. At u = 0, fx is -0.5 and floor gives column -1, which
    // GetPixel clamps to 0; wrapMode plays no part here.
    const float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const Color bottom = math::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color top = math::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return math::Lerp(bottom, top, ty);
}

std::vector<Color> Texture::GetPixels() const {
    std::vector<Color> out;
    out.reserve(pixels_.size());
    for (auto& p : pixels_) out.push_back(p.ToColor());
    return out;
}

void Texture::SetPixels(const std::vector<Color>& colors) {
    // The count must match exactly, since the list carries no width of its own; a mismatch leaves
    // pixels and version as they were.
    if (colors.size() != pixels_.size()) {
        Log::Error("Texture {}: SetPixels got {} colours for {} pixels", name, colors.size(), pixels_.size());
        return;
    }
    for (size_t i = 0; i < colors.size(); ++i) {
        pixels_[i] = Color32::From(colors[i]);
        if (format_ == TextureFormat::RGB24) pixels_[i].a = 255;
    }
    ++version_;
}

void Texture::SetPixels32(const std::vector<Color32>& colors) {
    if (colors.size() != pixels_.size()) {
        Log::Error("Texture {}: SetPixels32 got {} colours for {} pixels", name, colors.size(), pixels_.size());
        return;
    }
    pixels_ = colors;
    ++version_;
}

void Texture::Fill(const Color& c) {
    Color32 p = Color32::From(c);
    if (format_ == TextureFormat::RGB24) p.a = 255;
    std::fill(pixels_.begin(), pixels_.end(), p);
    ++version_;
}

void Texture::Resize(int width, int height) { Resize(width, height, format_, mipmaps_); }

void Texture::Resize(int width, int height, TextureFormat format, bool mipmaps) {
    // At least 1 × 1, so that width_ - 1 and height_ - 1 stay valid upper bounds for the clamps in
    // GetPixel.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    format_ = format;
    mipmaps_ = mipmaps;
    pixels_.assign(static_cast<size_t>(width_) * height_, Color32{0, 0, 0, 255});
    ++version_;
}

void Texture::Apply() { appliedVersion_ = version_; }

bool Texture::LoadImage(const std::vector<uint8_t>& bytes) {
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for four channels whatever the file holds, so each decoded pixel has the
    // layout of Color32. The channels variable still reports the file's own count, which picks the
    // format below: 2 (grey with alpha) and 4 keep alpha, 1 and 3 become RGB24.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) return false;
    Resize(w, h, channels == 4 || channels == 2 ? TextureFormat::RGBA32 : TextureFormat::RGB24, mipmaps_);
    // Image files list rows from the top; ours start at the bottom.
    for (int y = 0; y < h; ++y) {
        // With h = 4, our row 0 takes the file's row 3.
        const stbi_uc* row = data + static_cast<size_t>(h - 1 - y) * w * 4;
        std::memcpy(&pixels_[static_cast<size_t>(y) * w], row, static_cast<size_t>(w) * 4);
    }
    stbi_image_free(data);
    Apply();
    return true;
}

std::vector<uint8_t> Texture::EncodeToPNG() const {
    if (pixels_.size() != static_cast<size_t>(width_) * height_) return {};  // a render target keeps no pixels
    const int comp = format_ == TextureFormat::RGB24 ? 3 : 4;
    std::vector<uint8_t> rows(static_cast<size_t>(width_) * height_ * comp);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // Turns the rows back to top first: the file's row 0 comes from our row height_ - 1.
            const Color32& p = pixels_[static_cast<size_t>(height_ - 1 - y) * width_ + x];
            uint8_t* out = &rows[(static_cast<size_t>(y) * width_ + x) * comp];
            out[0] = p.r, out[1] = p.g, out[2] = p.b;
            if (comp == 4) out[3] = p.a;
        }
    std::vector<uint8_t> png;
    // Appends, so the encoded file may arrive in one piece or in several.
    auto sink = [](void* ctx, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(ctx);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    if (!stbi_write_png_to_func(sink, &png, width_, height_, comp, rows.data(), width_ * comp)) png.clear();
    return png;
}

bool Texture::WritePNG(const std::string& path) const {
    const std::vector<uint8_t> png = EncodeToPNG();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (png.empty() ||
        !out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()))) {
        Log::Error("Cannot write PNG {}", path);
        return false;
    }
    return true;
}

bool Texture::ReadPixels(RenderTexture& source) {
    std::vector<Color32> picture = source.ReadPixels();
    // Tested before anything is touched, so a failed read-back leaves size, pixels and version
    // alone.
    if (picture.empty()) return false;
    // Brings width_ and height_ in line with the picture that replaces pixels_ below; format and
    // mipmap setting stay this texture's own.
    if (width_ != source.width() || height_ != source.height()) Resize(source.width(), source.height());
    if (format_ == TextureFormat::RGB24)
        for (auto& p : picture) p.a = 255;
    pixels_ = std::move(picture);
    ++version_;
    Apply();
    return true;
}
