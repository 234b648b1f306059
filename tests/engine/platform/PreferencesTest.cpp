#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "support/SceneFixture.h"

namespace fs = std::filesystem;

class PreferenceStore : public SceneFixture {
protected:
    std::string file() const { return dataDir() + "/prefs.json"; }
};

TEST_F(PreferenceStore, absentKeysAndKeysOfAnotherTypeReadAsTheDefault) {
    EXPECT_EQ(Preferences::GetInt("languageIndex", 1), 1);
    EXPECT_FALSE(Preferences::HasKey("languageIndex"));
    Preferences::SetFloat("Sensitivity", 1.6f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Sensitivity", 0), 1.6f);
    EXPECT_EQ(Preferences::GetInt("Sensitivity", 7), 7);
    EXPECT_EQ(Preferences::GetString("Sensitivity", "none"), "none");
    Preferences::SetInt("Sensitivity", 2);  // a key holds one type: the int replaces the float
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Sensitivity", 0), 0);
    EXPECT_EQ(Preferences::GetInt("Sensitivity", 0), 2);
    Preferences::DeleteKey("Sensitivity");
    EXPECT_FALSE(Preferences::HasKey("Sensitivity"));
}

TEST_F(PreferenceStore, savedValuesSurviveAReloadAndUnsavedOnesDoNot) {
    Preferences::SetInt("GameStarted", 1);
    Preferences::SetFloat("TreeDistance", 150.5f);
    Preferences::SetString("mod_/home/a b/Mods/car", "x\"y");
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("Tutorial", 1);
    EXPECT_EQ(Preferences::GetInt("Tutorial", 0), 1) << "set but not saved still reads within the run";
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("GameStarted", 0), 1);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("TreeDistance", 0), 150.5f);
    EXPECT_EQ(Preferences::GetString("mod_/home/a b/Mods/car"), "x\"y");
    EXPECT_FALSE(Preferences::HasKey("Tutorial"));
    Preferences::DeleteAll();
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("GameStarted"));
}

TEST_F(PreferenceStore, floatsAreStoredInTheirShortestFormAndEveryFloatReadsBack) {
    using Limits = std::numeric_limits<float>;
    const float values[] = {1.6f, -0.0f, Limits::max(), Limits::denorm_min(), Limits::infinity(), -Limits::infinity()};
    for (size_t i = 0; i < std::size(values); ++i) Preferences::SetFloat("f" + std::to_string(i), values[i]);
    Preferences::SetFloat("nan", Limits::quiet_NaN());
    Preferences::SetInt("Tutorial", 1);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_NE(AtomicFile::Read(file())->find("\"f0\": 1.6,\n"), std::string::npos) << *AtomicFile::Read(file());
    LogCapture log;
    Preferences::Reload();
    EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << "a non-finite float does not spoil the file";
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(Preferences::GetFloat("f" + std::to_string(i), 7), values[i]) << i;
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("nan", 7)));
    EXPECT_EQ(Preferences::GetInt("Tutorial", 0), 1);
}

TEST_F(PreferenceStore, aNewDataFolderGetsAFreshStore) {
    Preferences::SetInt("Tutorial", 1);
    ASSERT_TRUE(Preferences::Save());
    const std::string other = MakeTempDir("outskirts-prefs");
    Paths::SetPersistentDataPath(other);
    EXPECT_FALSE(Preferences::HasKey("Tutorial"));
    Paths::SetPersistentDataPath(dataDir());
    EXPECT_EQ(Preferences::GetInt("Tutorial", 0), 1);
    fs::remove_all(other);
}

TEST_F(PreferenceStore, aFailedSaveLeavesTheOldFileWhole) {
    Preferences::SetInt("Quality Level", 2);
    ASSERT_TRUE(Preferences::Save());
    fs::create_directory(file() + ".tmp");  // the temporary file cannot be made
    Preferences::SetInt("Quality Level", 3);
    LogCapture log;
    EXPECT_FALSE(Preferences::Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "preferences"));
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("Quality Level", 0), 2);
}

class DamagedPreferences : public PreferenceStore, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedPreferences, areSetAsideWithALoggedMessageAndTheDefaultsApply) {
    ASSERT_TRUE(AtomicFile::Write(file(), GetParam()));
    LogCapture log;
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("languageIndex", 1), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, file()));
    EXPECT_EQ(AtomicFile::Read(file() + ".damaged"), std::string(GetParam()));
    EXPECT_FALSE(fs::exists(file()));
    Preferences::SetInt("languageIndex", 0);
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("languageIndex", 1), 0);
    EXPECT_EQ(AtomicFile::Read(file() + ".damaged"), std::string(GetParam())) << "the damaged copy stays";
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedPreferences,
                         ::testing::Values(R"({"int": {"languageIndex": 0)", "", R"(["int"])",
                                           R"({"float": {"TreeDistance": 1e400}})"));

struct BadValue {
    const char* what;
    const char* text;  // one bad entry beside the good keys Tutorial, Sensitivity and name
    const char* path;
};

class BadPreferenceValue : public PreferenceStore, public ::testing::WithParamInterface<BadValue> {};

TEST_P(BadPreferenceValue, costsOnlyItsKeyWithALoggedMessage) {
    ASSERT_TRUE(AtomicFile::Write(file(), GetParam().text));
    LogCapture log;
    Preferences::Reload();
    EXPECT_TRUE(log.Contains(LogLevel::Error, file() + ": " + GetParam().path)) << "the file and the key are named";
    EXPECT_EQ(Preferences::GetInt("Tutorial", 0), 1);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Sensitivity", 0), 2.5f);
    EXPECT_EQ(Preferences::GetString("name"), "Ann");
    EXPECT_EQ(Preferences::GetInt("bad", -1), -1) << "refused, never wrapped";
    EXPECT_FLOAT_EQ(Preferences::GetFloat("bad", -1), -1);
    EXPECT_FALSE(fs::exists(file() + ".damaged"));
}

#define GOOD_KEYS R"("string": {"name": "Ann"}, )"
#define GOOD_INT R"("Tutorial": 1, )"
#define GOOD_FLOAT R"("Sensitivity": 2.5, )"
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPreferenceValue,
    ::testing::Values(
        BadValue{"intPast32Bits",
                 "{" GOOD_KEYS R"("float": {"Sensitivity": 2.5}, "int": {)" GOOD_INT R"("bad": 4294967301}})",
                 "/int/bad"},
        BadValue{"intBelowRange",
                 "{" GOOD_KEYS R"("float": {"Sensitivity": 2.5}, "int": {)" GOOD_INT R"("bad": -2147483649}})",
                 "/int/bad"},
        BadValue{"intHuge",
                 "{" GOOD_KEYS R"("float": {"Sensitivity": 2.5}, "int": {)" GOOD_INT R"("bad": 18446744073709551615}})",
                 "/int/bad"},
        BadValue{"intAsText", "{" GOOD_KEYS R"("float": {"Sensitivity": 2.5}, "int": {)" GOOD_INT R"("bad": "zero"}})",
                 "/int/bad"},
        BadValue{"intFraction", "{" GOOD_KEYS R"("float": {"Sensitivity": 2.5}, "int": {)" GOOD_INT R"("bad": 0.5}})",
                 "/int/bad"},
        BadValue{"floatPastRange", "{" GOOD_KEYS R"("int": {"Tutorial": 1}, "float": {)" GOOD_FLOAT R"("bad": 1e39}})",
                 "/float/bad"},
        BadValue{"floatAsText", "{" GOOD_KEYS R"("int": {"Tutorial": 1}, "float": {)" GOOD_FLOAT R"("bad": "b"}})",
                 "/float/bad"},
        BadValue{"unknownSection",
                 "{" GOOD_KEYS R"("int": {"Tutorial": 1}, "float": {"Sensitivity": 2.5}, "bool": {"bad": true}})",
                 "/bool"},
        BadValue{"sectionNotAnObject",
                 "{" GOOD_KEYS R"("int": {"Tutorial": 1}, "float": {"Sensitivity": 2.5}, "bad": 3})", "/bad"}),
    [](const auto& info) { return std::string(info.param.what); });
