/*
 * Checks that label texts follow the stored languageIndex, where 0 is Russian and 1 is English.
 * The first test uses the real menu and game scenes and carries the choice from one to the other.
 * The second builds a small scene from text to leave one translation out, and the last covers
 * strings chosen in code without any scene. The helpers find labels and buttons by path, so hidden
 * panels can be checked as well.
 */
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/LocalizationManager.h"
#include "support/SceneFixture.h"

class Localization : public SceneFixture {
protected:
    /// The object at "Root/child/..." (hidden ones too, which Scene::Find skips).
    Object& At(const std::string& path) {
        // Only the part before the first slash goes through Scene::Find, so the root has to be
        // visible. "Canvas/New game/Label" finds "Canvas" first, then "New game/Label" from its
        // transform.
        const size_t slash = path.find('/');
        Object* root = scene().Find(path.substr(0, slash));
        if (slash == std::string::npos) return *root;
        return root->transform().Find(path.substr(slash + 1))->gameObject();
    }
    // The reference points into the live component, so it must not be kept across a scene load.
    const std::string& Label(const std::string& path) { return At(path).GetComponent<Text>()->text; }
    void Click(const std::string& path) { At(path).GetComponent<Button>()->Press(); }
    // Compares the whole message, so other errors in the log do not count.
    int ErrorsNamingTheMissingTranslation(const LogCapture& log) {
        int n = 0;
        for (const auto& l : log.Lines())
            n += l.level == LogLevel::Error && l.text == LocalizationManager::kMissingTranslation;
        return n;
    }
};

TEST_F(Localization, theMenusStartInEnglishAndTheLanguageButtonsSwitchEveryLabelAndAreRemembered) {
    // Opened before the first load, so that the count at the end covers both scenes.
    LogCapture log;
    LoadAsset("Menu");
    RunFrames(1);
    EXPECT_EQ(Label("Canvas/New game/Label"), "New game");
    Click("Canvas/Language/Русский");
    EXPECT_EQ(Label("Canvas/New game/Label"), "Новая игра");
    EXPECT_EQ(Label("Canvas/Loading screen/Text"), "Загрузка...");
    EXPECT_EQ(Preferences::GetInt("languageIndex", -1), 0);
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("languageIndex", -1), 0) << "stored on disk";

    LoadAsset("Game");
    RunFrames(1);
    // The pause menu is still closed here: hidden labels have to be translated too, or they would
    // open in the old language.
    EXPECT_EQ(Label("Canvas/Pause menu/Heading"), "Пауза");
    EXPECT_EQ(Label("Canvas/Needs/Hunger/Label"), "Голод");
    EXPECT_THAT(Label("Canvas/Hint PC"), ::testing::StartsWith("WASD — ходьба · Shift — бег"));
    Input::SetButton(InputSource::Script, "Menu", true);  // open the pause menu
    RunFrames(1);
    Input::SetButton(InputSource::Script, "Menu", false);
    RunFrames(1);
    Click("Canvas/Pause menu/Language/English");
    EXPECT_EQ(Label("Canvas/Pause menu/Resume/Label"), "Resume");
    EXPECT_EQ(Label("Canvas/Needs/Bladder (U)/Label"), "Bladder (U)");
    EXPECT_EQ(Preferences::GetInt("languageIndex", -1), 1);
    EXPECT_EQ(ErrorsNamingTheMissingTranslation(log), 0) << "every label of both scenes has both languages";
}

TEST_F(Localization, aLabelWithoutTheChosenLanguageKeepsItsTextAndLogsOneErrorWhileTheOthersChange) {
    struct Case {
        int language;
        std::string first, second, third;
        int errors;
    };
    // "B" has a single translation, at index 0. Language 1 lies past its end, so the label keeps
    // "authored" and one error is logged, while "A" and "C" change. With language 0 all three have
    // a text.
    for (Case c : {Case{1, "one", "authored", "three", 1}, Case{0, "один", "только", "три", 0}}) {
        Preferences::SetInt("languageIndex", c.language);
        LogCapture log;
        LoadText(R"({"objects": [
            {"name": "A", "components": [{"type": "Text", "text": "authored"}]},
            {"name": "B", "components": [{"type": "Text", "text": "authored"}]},
            {"name": "C", "components": [{"type": "Text", "text": "authored"}]},
            {"name": "Localization", "components": [{"type": "LocalizationManager", "texts": [
                {"text": "A", "translations": ["один", "one"]},
                {"text": "B", "translations": ["только"]},
                {"text": "C", "translations": ["три", "three"]}]}]}]})");
        RunFrames(1);
        EXPECT_EQ(Label("A"), c.first) << "language " << c.language;
        EXPECT_EQ(Label("B"), c.second) << "language " << c.language;
        EXPECT_EQ(Label("C"), c.third) << "language " << c.language;
        EXPECT_EQ(ErrorsNamingTheMissingTranslation(log), c.errors) << "language " << c.language;
        EXPECT_EQ(scene().Find("Localization")->GetComponent<LocalizationManager>()->currentLanguage, c.language);
    }
}

TEST_F(Localization, textsBuiltInCodeAreRussianForLanguageZeroAndEnglishOtherwise) {
    struct Case {
        bool stored;
        int language;
        const char* expected;
    };
    for (Case c : {Case{false, 0, "en"}, Case{true, 0, "ru"}, Case{true, 1, "en"}, Case{true, 3, "en"}}) {
        // Clears the key of the case before, as the unstored case relies on there being none.
        Preferences::DeleteAll();
        // Without a stored index the answer is English, although a plain fallback of 0 would mean
        // Russian. An index beyond the two languages, such as 3, gives English too.
        if (c.stored) Preferences::SetInt("languageIndex", c.language);
        EXPECT_EQ(LocalizationManager::Choose("ru", "en"), c.expected) << c.stored << " " << c.language;
    }
}
