/*
 * Follows input bindings from JSON to the virtual buttons and axes: the defaults, a player's
 * edited file, and files that cannot be used. The app of the fixture has already written
 * bindings.json at start-up, so each test either reads that file or overwrites it first. A broken
 * file is logged, kept under a ".broken" name and replaced by the defaults, both through
 * Bindings::Load and when the app starts.
 */
#include <SDL.h>

#include <filesystem>

#include "engine/input/Bindings.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/platform/AtomicFile.h"
#include "support/SceneFixture.h"

namespace {
// A failed ASSERT leaves only this helper; the failure is recorded, but the calling test runs on.
void WriteFile(const std::string& path, const std::string& text) { ASSERT_TRUE(AtomicFile::Write(path, text)); }

SDL_Event Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}
}  // namespace

class BindingsFile : public SceneFixture {
protected:
    std::string path() const { return dataDir() + "/bindings.json"; }
};

TEST_F(BindingsFile, defaultsAreWrittenAtStartUpWithEveryVirtualNameAndReadBackUnchanged) {
    const auto text = AtomicFile::Read(path());
    ASSERT_TRUE(text) << "the app writes the defaults when the file is absent";
    // The quotes are part of the search, so the button "Mouse" is not mistaken for the start of
    // the axis "Mouse X".
    for (const auto& name : Input::ButtonNames()) EXPECT_NE(text->find("\"" + name + "\""), std::string::npos) << name;
    for (const auto& name : Input::AxisNames()) EXPECT_NE(text->find("\"" + name + "\""), std::string::npos) << name;
    EXPECT_EQ(Bindings::Parse(*text, path()), Bindings::Defaults());
    EXPECT_EQ(Bindings::Load(path()), Bindings::Defaults());
}

TEST_F(BindingsFile, defaultsBindEveryButtonAndAxisToValidControls) {
    const Bindings d = Bindings::Defaults();
    for (const auto& name : Input::ButtonNames()) {
        ASSERT_TRUE(d.buttons.contains(name)) << name;
        EXPECT_FALSE(d.buttons.at(name).empty()) << name;
    }
    for (const auto& name : Input::AxisNames()) EXPECT_FALSE(d.axes.at(name).empty()) << name;
    // With every name found above, equal sizes mean that the defaults hold no further names.
    EXPECT_EQ(d.buttons.size(), Input::ButtonNames().size());
    EXPECT_EQ(d.axes.size(), Input::AxisNames().size());
    // Parse validates every control name; the defaults must pass their own check.
    EXPECT_NO_THROW(Bindings::Parse(d.ToJson(), "defaults"));
}

TEST_F(BindingsFile, aPlayersEditIsHonouredAndLeftOutNamesKeepTheirDefaults) {
    // A name in the file replaces its whole default list, so Jump loses Space; a name left out,
    // such as Run, keeps what it had.
    WriteFile(path(), R"({"buttons": {"Jump": ["J"]}, "axes": {"Vertical": [{"positive": "I", "negative": "K"}]}})");
    InputDevices::LoadBindings(path());
    EXPECT_EQ(InputDevices::bindings().buttons.at("Jump"), std::vector<std::string>{"J"});
    EXPECT_EQ(InputDevices::bindings().buttons.at("Run"), Bindings::Defaults().buttons.at("Run"));

    InputDevices::HandleEvent(Key(SDL_SCANCODE_SPACE, true));
    InputDevices::HandleEvent(Key(SDL_SCANCODE_I, true));
    Input::BeginFrame(1.0f / 60);
    EXPECT_FALSE(Input::GetButton("Jump")) << "Space no longer jumps";
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1);
    // Space is still held down here, so a fresh press of Jump can come from J alone.
    InputDevices::HandleEvent(Key(SDL_SCANCODE_J, true));
    Input::BeginFrame(1.0f / 60);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
}

struct BrokenCase {
    // Becomes the last part of the test's name, which GoogleTest limits to letters, digits and
    // underscores.
    const char* what;
    const char* text;
};

class BrokenBindings : public BindingsFile, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenBindings, areLoggedSetAsideAndReplacedByTheDefaults) {
    WriteFile(path(), GetParam().text);
    LogCapture log;
    const Bindings b = Bindings::Load(path());
    EXPECT_EQ(b, Bindings::Defaults());
    EXPECT_TRUE(log.Contains(LogLevel::Error, path())) << "the message names the file";
    EXPECT_EQ(AtomicFile::Read(path() + ".broken"), std::string(GetParam().text)) << "the player's file is kept";
    EXPECT_EQ(Bindings::Parse(*AtomicFile::Read(path()), path()), Bindings::Defaults()) << "a fresh file to edit";
}

// Some cases are well-formed JSON that asks for the impossible: "Mouse X" exists but cannot act as
// a button, and "W" cannot act as an analogue control. 1e400 is beyond a double, while 1e39 fits a
// double but not a float.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenBindings,
    ::testing::Values(
        BrokenCase{"notJson", R"({"buttons": {"Jump": ["Space"],)"}, BrokenCase{"notAnObject", R"([1, 2])"},
        BrokenCase{"unknownButton", R"({"buttons": {"Fly": ["Space"]}})"},
        BrokenCase{"unknownControl", R"({"buttons": {"Jump": ["Spacebar!"]}})"},
        BrokenCase{"motionAsButton", R"({"buttons": {"Jump": ["Mouse X"]}})"},
        BrokenCase{"keyAsAnalogue", R"({"axes": {"Vertical": [{"control": "W"}]}})"},
        BrokenCase{"pairAndControl", R"({"axes": {"Vertical": [{"positive": "W", "control": "Gamepad LeftY"}]}})"},
        BrokenCase{"badScale", R"({"axes": {"Mouse X": [{"control": "Mouse X", "scale": "fast"}]}})"},
        BrokenCase{"badDeadZone", R"({"gamepadDeadZone": 1.5})"}, BrokenCase{"unknownSection", R"({"keys": {}})"},
        BrokenCase{"hugeDeadZone", R"({"gamepadDeadZone": 1e400})"},
        BrokenCase{"scalePastFloat", R"({"axes": {"Mouse X": [{"control": "Mouse X", "scale": 1e39}]}})"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(BindingsFile, aBrokenFileAtStartUpIsSetAsideBesideEarlierOnesAndTheGameStartsWithDefaults) {
    for (const char* text : {R"({"gamepadDeadZone": 1e400})", R"({"buttons": {"Jump": ["Spacebar!"]}})"}) {
        // The running app goes first, then the bad file is written, and only then does a new app
        // start, so that its start-up is what reads the file. The log capture must exist before
        // that.
        app_.reset();
        WriteFile(path(), text);
        LogCapture log;
        AppOptions o;
        o.headless = true;
        o.dataDir = dataDir();
        app_ = std::make_unique<App>(o);
        EXPECT_TRUE(log.Contains(LogLevel::Error, path() + ": /")) << "the file and the JSON path are named";
    }
    // The loop leaves two files behind: the first takes ".broken", and the second finds that name
    // in use and takes ".broken.2".
    EXPECT_EQ(AtomicFile::Read(path() + ".broken"), std::string(R"({"gamepadDeadZone": 1e400})"));
    EXPECT_EQ(AtomicFile::Read(path() + ".broken.2"), std::string(R"({"buttons": {"Jump": ["Spacebar!"]}})"))
        << "a second broken file does not replace the first";
    EXPECT_EQ(Bindings::Parse(*AtomicFile::Read(path()), path()), Bindings::Defaults());
}
