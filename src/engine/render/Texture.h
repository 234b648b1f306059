#pragma once
// Pictures: pixels kept in memory (readable and writable by gameplay, also headless) and
// uploaded to the GPU on Apply.
//
//   assets      Texture::Load("textures/wood.png") — a path under the assets folder, or an
//               absolute path; a file that cannot be decoded logs an error naming it and reads
//               as an 8 × 8 magenta-and-white checker
//   pixels      GetPixel / SetPixel / GetPixels / SetPixels (row 0 is the bottom of the picture),
//               GetPixelBilinear, Fill, Resize
//   upload      Apply: the GPU copy follows the pixels from the next draw on
//   files       LoadImage (PNG or JPEG bytes replace size and content), EncodeToPNG
//   read-back   ReadPixels: copy a render target's picture into this texture
//   sampling    filterMode (Point, Bilinear, Trilinear), wrapMode, mipmaps, anisoLevel
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class RenderTexture;

enum class TextureFormat { RGB24 = 3, RGBA32 = 4 };
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1 };

/// One pixel, 8 bits per channel.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
    static Color32 From(const Color& c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

class Texture {
public:
    /// The cache key it was loaded from ("" for textures made at run time).
    std::string key;
    /// Display and file name (the file's stem for loaded textures).
    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    /// Anisotropic filtering level (0 or 1: off).
    int anisoLevel = 1;

    /// A `width` × `height` texture, opaque white.
    Texture(int width = 2, int height = 2, TextureFormat format = TextureFormat::RGBA32, bool mipmaps = true);
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// A cached texture from the assets folder (or an absolute path). A missing or broken file
    /// logs an error with its path and yields the placeholder checker instead (never throws).
    static std::shared_ptr<Texture> Load(const std::string& key);
    /// A new 8 × 8 magenta-and-white checker (what broken files read as).
    static std::shared_ptr<Texture> Placeholder();
    /// Forgets cached textures no one else holds.
    static void UnloadUnused();

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    bool mipmaps() const { return mipmaps_; }

    // ---- pixels (x from the left, y from the bottom; out-of-range reads clamp) ----------
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    /// Bilinear sample at normalised coordinates (u, v in 0..1).
    Color GetPixelBilinear(float u, float v) const;
    /// Every pixel, row by row from the bottom.
    std::vector<Color> GetPixels() const;
    /// Replaces every pixel; the list must hold width × height entries (else it is ignored and logged).
    void SetPixels(const std::vector<Color>& colors);
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    void SetPixels32(const std::vector<Color32>& colors);
    /// Sets every pixel to one colour.
    void Fill(const Color& c);
    /// New size; the content becomes opaque black.
    void Resize(int width, int height);
    void Resize(int width, int height, TextureFormat format, bool mipmaps);
    /// Sends the pixels to the GPU (at the next draw; without GL it only marks them applied).
    void Apply();

    // ---- files --------------------------------------------------------------------------
    /// Decodes PNG or JPEG bytes into this texture (new size and content). False if they cannot be decoded.
    bool LoadImage(const std::vector<uint8_t>& bytes);
    /// PNG bytes of the pixels (RGB for RGB24, RGBA otherwise); empty on failure.
    std::vector<uint8_t> EncodeToPNG() const;
    /// Writes EncodeToPNG() to a file; false (logged) on failure.
    bool WritePNG(const std::string& path) const;

    // ---- read-back ----------------------------------------------------------------------
    /// Copies the render target's picture into this texture, resizing it to the target's size,
    /// and applies it. False (pixels unchanged) without a GL context.
    bool ReadPixels(RenderTexture& source);

    /// Changes whenever pixels or size change (upload bookkeeping).
    uint64_t version() const { return version_; }

protected:
    friend class GpuTextures;
    int width_ = 0, height_ = 0;
    TextureFormat format_ = TextureFormat::RGBA32;
    bool mipmaps_ = true;
    std::vector<Color32> pixels_;
    uint64_t version_ = 1;
    uint64_t appliedVersion_ = 1;
    // GPU copy (owned by the render backend; 0 while none).
    uint32_t glName_ = 0;
    uint32_t glContext_ = 0;
    uint64_t uploadedVersion_ = 0;
    int glFilter_ = -1, glWrap_ = -1;
};
