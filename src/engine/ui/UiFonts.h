#pragma once
// The UI's fonts (internal to the UI): DejaVu Sans with Latin and Cyrillic glyphs, regular and bold,
// baked once per process at a few pixel sizes and scaled to the size asked for; ImGui's built-in
// font when the font files are missing. Text measurement and line breaking live here too, so
// layout works the same with and without a window.
#include <string_view>
#include <vector>

#include "engine/ui/Text.h"

struct ImFont;
struct ImFontAtlas;

class UiFonts {
public:
    /// The shared atlas, built on first use.
    static ImFontAtlas& Atlas();
    /// The baked font best suited to draw at `pixelSize` in `style`.
    static ImFont* Pick(float pixelSize, FontStyle style);
    /// Width of one line of text at `size`.
    static float LineWidth(std::string_view line, float size, FontStyle style);
    /// The lines of `text`: split at "\n" and, when wrapWidth > 0, at word breaks to fit it.
    static std::vector<std::string_view> Lines(std::string_view text, float size, FontStyle style, float wrapWidth);
    /// The font files the UI uses (tests may point them elsewhere before the first use).
    static void SetFontFiles(std::string regular, std::string bold);
};
