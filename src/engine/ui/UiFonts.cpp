/*
 * Bakes the UI's fonts into one shared atlas and measures and breaks text with them. Measuring
 * goes through Pick, which builds the atlas on first use and chooses a baked size, and the result
 * is scaled to the size asked for. F() holds the file paths, the atlas and pointers to its fonts.
 */
#include "engine/ui/UiFonts.h"

#include <imgui.h>
#include <stb_truetype.h>

#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace {

// Both size lists must ascend, because Nearest takes the first size that is large enough.
constexpr std::array<float, 3> kRegularSizes = {16, 32, 64};
constexpr std::array<float, 2> kBoldSizes = {16, 32};

// Latin with its supplements, Cyrillic with its supplement, punctuation, currency signs, the
// numero sign: what the game's Russian and English texts use.
const ImWchar kRanges[] = {0x0020, 0x024F, 0x0400, 0x052F, 0x2010, 0x205E, 0x20A0, 0x20CF, 0x2116, 0x2116, 0};

struct Fonts {
    std::string regularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::unique_ptr<ImFontAtlas> atlas;
    // These point into the atlas and are valid only as long as it is.
    std::vector<ImFont*> regular, bold;
};

Fonts& F() {
    static Fonts f;
    return f;
}

// The file's bytes in ImGui's allocator (the atlas takes ownership), or nullptr when the file is
// missing or no TrueType font: ImGui asserts on either, which would end the process.
void* ReadFont(const std::string& path, int& size) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    stbtt_fontinfo info;
    // The length is tested first because stb_truetype is given no size and would read past the end
    // of a very short file.
    if (bytes.size() < 12 || !stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) return nullptr;
    void* copy = IM_ALLOC(bytes.size());
    std::copy(bytes.begin(), bytes.end(), static_cast<char*>(copy));
    size = static_cast<int>(bytes.size());
    return copy;
}

template <size_t N>
std::vector<ImFont*> AddFace(ImFontAtlas& atlas, const std::string& path, const std::array<float, N>& sizes) {
    std::vector<ImFont*> out;
    for (float px : sizes) {
        int size = 0;
        // Read again for each size: the atlas frees every buffer it is given, so two fonts cannot
        // share one.
        void* data = ReadFont(path, size);
        // One failed read gives up the whole face, so Build need only test for an empty result.
        if (!data) return {};
        ImFontConfig cfg;
        cfg.OversampleH = px < 20 ? 2 : 1;  // large glyphs gain nothing from sub-pixel copies
        cfg.OversampleV = 1;
        out.push_back(atlas.AddFontFromMemoryTTF(data, size, px, &cfg, kRanges));
    }
    return out;
}

void Build() {
    Fonts& f = F();
    f.atlas = std::make_unique<ImFontAtlas>();
    f.regular = AddFace(*f.atlas, f.regularPath, kRegularSizes);
    if (f.regular.empty()) {
        Log::Error("UI font \"{}\" cannot be read; using the built-in font (no Cyrillic)", f.regularPath);
        // Removes sizes that were added before a later read failed.
        f.atlas->Clear();
        f.regular = {f.atlas->AddFontDefault()};
    }
    f.bold = AddFace(*f.atlas, f.boldPath, kBoldSizes);
    // With this fallback neither vector is left empty, which Nearest relies on for fonts.back().
    if (f.bold.empty()) f.bold = f.regular;
    f.atlas->Build();
}

// The start of the UTF-8 character after the one at `p`.
const char* NextChar(const char* p, const char* end) {
    // Needs p < end. Bytes of the form 10xxxxxx continue a character, so the pair D0 96, one
    // Cyrillic letter, is passed in one call.
    ++p;
    while (p < end && (static_cast<unsigned char>(*p) & 0xC0) == 0x80) ++p;
    return p;
}

ImFont* Nearest(const std::vector<ImFont*>& fonts, float pixelSize) {
    // Prefers shrinking a larger font to enlarging a smaller one: regular text at 20 uses the 32
    // font, while 80 has to stretch the 64 one.
    for (ImFont* font : fonts)
        if (font->FontSize >= pixelSize) return font;
    return fonts.back();
}

}  // namespace

ImFontAtlas& UiFonts::Atlas() {
    if (!F().atlas) Build();
    return *F().atlas;
}

ImFont* UiFonts::Pick(float pixelSize, FontStyle style) {
    // Called for its side effect: the font vectors are empty until the atlas is built.
    Atlas();
    const bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    return Nearest(bold ? F().bold : F().regular, pixelSize);
}

float UiFonts::LineWidth(std::string_view line, float size, FontStyle style) {
    if (line.empty()) return 0;
    return Pick(size, style)->CalcTextSizeA(size, FLT_MAX, 0, line.data(), line.data() + line.size()).x;
}

// The views point into `text`, so the caller's buffer must outlive them.
std::vector<std::string_view> UiFonts::Lines(std::string_view text, float size, FontStyle style, float wrapWidth) {
    std::vector<std::string_view> lines;
    ImFont* font = Pick(size, style);
    // The wrap function takes a factor, not a size: 24 drawn from the 32 font gives 0.75.
    const float scale = size / font->FontSize;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        const char* p = para.data();
        const char* end = para.data() + para.size();
        // An empty paragraph still yields a line, so "a\n\nb" gives three lines and an empty text
        // gives one.
        if (wrapWidth <= 0 || para.empty()) {
            lines.push_back(para);
        } else {
            while (p < end) {
                const char* brk = font->CalcWordWrapPositionA(scale, p, end, wrapWidth);
                if (brk == p) brk = NextChar(p, end);  // a word wider than the rect still advances
                // Spaces at a break are cut from this line's end and skipped before the next, so
                // they widen neither.
                std::string_view line(p, static_cast<size_t>(brk - p));
                while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
                lines.push_back(line);
                p = brk;
                while (p < end && *p == ' ') ++p;
            }
        }
        if (nl == std::string_view::npos) break;
        // After a final "\n" start equals text.size(), which substr accepts, and one last empty
        // line follows.
        start = nl + 1;
    }
    return lines;
}

void UiFonts::SetFontFiles(std::string regular, std::string bold) {
    F().regularPath = std::move(regular);
    F().boldPath = std::move(bold);
    // The next use rebuilds from the new paths; fonts picked earlier are destroyed with the old
    // atlas and must not be kept.
    F().atlas.reset();
}
