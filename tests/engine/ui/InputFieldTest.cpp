/*
 * Drives an InputField by sending SDL text and key events to UiSystem, then checks its text,
 * focus, placeholder and notifications. The scene wires both of the field's events to a UiProbe,
 * whose calls list shows what was announced and in what order. A click has to give the field the
 * keyboard before typed text reaches it.
 */
#include <SDL.h>

#include <cstring>

#include "UiFixture.h"
#include "UiProbe.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"

namespace {
// onValueChanged is dynamic, so Say receives the new text; onEndEdit passes a fixed argument, so
// ending an edit is recorded as "Say end" whatever the field holds.
const std::string kField =
    Element("Amount", R"("sizeDelta": [300, 40])",
            R"({"type": "Image"}, {"type": "InputField", "textComponent": "Label", "placeholder": "Hint",
                "contentType": 1, "characterLimit": 4,
                "onValueChanged": [{"target": "Probe", "component": "UiProbe", "method": "Say", "dynamic": true}],
                "onEndEdit": [{"target": "Probe", "component": "UiProbe", "method": "Say", "stringArgument": "end"}]})",
            Element("Label", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0])",
                    R"({"type": "Text", "fontSize": 20})") +
                "," +
                Element("Hint", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0])",
                        R"({"type": "Text", "text": "Amount"})")) +
    R"(, {"name": "Probe", "components": [{"type": "UiProbe"}]})";

// The event starts zeroed and the copy leaves out the last byte, so the text stays
// null-terminated; input too long for the SDL buffer is cut.
void Type(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    UiSystem::HandleEvent(e);
}

void Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    UiSystem::HandleEvent(e);
}
}  // namespace

class TextEntry : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        LoadUi(kField);
        field = Get("Canvas/Amount").GetComponent<InputField>();
        probe = Get("Canvas/Probe").GetComponent<UiProbe>();
    }
    // Hides UiFixture::Press(Vector2) in these tests. ClickOn still presses the mouse, because the
    // base class calls its own version.
    void Press(SDL_Scancode code) {
        Key(code, true);
        RunFrames(1);
        Key(code, false);
        RunFrames(1);
    }
    InputField* field = nullptr;
    UiProbe* probe = nullptr;
};

TEST(TextFilter, contentTypesAndTheLimitKeepOnlyWhatTheFieldAccepts) {
    InputField f;
    // The limit counts characters, not bytes: "При" takes six bytes in UTF-8. A minus survives
    // only in front, so "-12-3a4" becomes "-1234", and a second decimal point is dropped while the
    // digits after it stay.
    struct Case {
        ContentType type;
        int limit;
        const char* in;
        const char* out;
    } cases[] = {
        {ContentType::Standard, 0, "Привет, мир\n", "Привет, мир"}, {ContentType::Standard, 3, "Привет", "При"},
        {ContentType::IntegerNumber, 0, "-12-3a4", "-1234"},        {ContentType::IntegerNumber, 0, "5-", "5"},
        {ContentType::DecimalNumber, 0, "-3.14.15", "-3.1415"},     {ContentType::DecimalNumber, 0, "2,5", "2,5"},
    };
    for (const Case& c : cases) {
        f.contentType = c.type;
        f.characterLimit = c.limit;
        EXPECT_EQ(f.Filter(c.in), c.out) << c.in;
    }
}

TEST_F(TextEntry, typedTextEditsTheFocusedFieldWithinItsContentType) {
    Type("7");
    RunFrames(1);
    EXPECT_EQ(field->text(), "") << "no field has the keyboard yet";
    ClickOn("Canvas/Amount");
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(UiSystem::focusedInputField(), field);
    RunFrames(1);
    Type("4x2");
    RunFrames(1);
    EXPECT_EQ(field->text(), "42");
    // The minus is refused because digits already stand before it; 1 and 2 bring "42" up to the
    // limit of four, so 3 and 4 are dropped.
    Type("-1234");
    RunFrames(1);
    EXPECT_EQ(field->text(), "4212") << "no minus inside a number, four characters at most";
    EXPECT_EQ(Get("Canvas/Amount/Label").GetComponent<Text>()->text, "4212");
    Press(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(field->text(), "421");
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Say 42", "Say 4212", "Say 421"}));
}

TEST_F(TextEntry, enterSubmitsAndEndsEditingAndAClickElsewhereEndsIt) {
    std::vector<std::string> submitted;
    field->onSubmit.AddListener([&](const std::string& t) { submitted.push_back(t); });
    ClickOn("Canvas/Amount");
    RunFrames(1);
    Type("15");
    RunFrames(1);
    Press(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(submitted, std::vector<std::string>{"15"});
    EXPECT_EQ(probe->calls.back(), "Say end");

    ClickOn("Canvas/Amount");
    RunFrames(1);
    // The field is 300 × 40 around (640, 360), so this point is outside it. The edit ends without
    // a submit, which is why the count stays at one.
    Click({50, 50});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(probe->calls.back(), "Say end");
    EXPECT_EQ(submitted.size(), 1u);
    Type("9");
    RunFrames(1);
    EXPECT_EQ(field->text(), "15");
}

TEST_F(TextEntry, thePlaceholderShowsOnlyWhileTheTextIsEmpty) {
    Graphic* hint = Get("Canvas/Amount/Hint").GetComponent<Graphic>();
    EXPECT_GT(hint->drawColor().a, 0);
    // A change from code notifies too, without focus, and the hint's alpha follows with no frame
    // in between.
    field->setText("12");
    EXPECT_EQ(hint->drawColor().a, 0);
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Say 12"});
}
