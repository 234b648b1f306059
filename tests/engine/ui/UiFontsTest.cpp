/*
 * Checks that the UI fonts cover Cyrillic and the rouble sign, measure and wrap text, and still
 * yield a font when the files can't be read.
 */
#include <imgui.h>

#include "UiFixture.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiSystem.h"

namespace {
const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}  // namespace

class UiFontFiles : public UiFixture {
protected:
    void TearDown() override {
        // The font files are static state that outlives a test, so the regular pair goes back
        // after each one.
        UiFonts::SetFontFiles(kRegular, kBold);
        UiFixture::TearDown();
    }
};

TEST_F(UiFontFiles, cyrillicTextIsMeasuredWithTheGameFont) {
    ImFont* font = UiFonts::Pick(20, FontStyle::Normal);
    // Returns null for an absent glyph instead of the fallback, so a substitute can't pass.
    EXPECT_NE(font->FindGlyphNoFallback(0x0416), nullptr) << "Ж";
    EXPECT_NE(font->FindGlyphNoFallback(0x20BD), nullptr) << "the rouble sign";
    EXPECT_GT(UiFonts::LineWidth("Деньги", 20, FontStyle::Normal), 40);
    const auto lines = UiFonts::Lines("Выход в меню\nExit", 20, FontStyle::Normal, 70);
    EXPECT_EQ(lines.size(), 3u) << "wrapped at the word, then the line break";
}

TEST_F(UiFontFiles, aMissingFontFileFallsBackToTheBuiltInFontWithAnError) {
    // Starts capturing before the fonts are switched, so the load error is caught.
    LogCapture log;
    UiFonts::SetFontFiles("/nowhere/DejaVuSans.ttf", "/nowhere/DejaVuSans-Bold.ttf");
    LoadUi(Element("Label", R"("sizeDelta": [300, 40])", R"({"type": "Text", "text": "Пауза", "fontStyle": 1})"));
    RunFrames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nowhere/DejaVuSans.ttf"));
    EXPECT_NE(UiFonts::Pick(14, FontStyle::Bold), nullptr);
}
