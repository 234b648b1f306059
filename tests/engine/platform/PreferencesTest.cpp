#include <filesystem>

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

TEST_F(PreferenceStore, floatsAreStoredInTheirShortestForm) {
    Preferences::SetFloat("Sensitivity", 1.6f);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_NE(AtomicFile::Read(file())->find("\"Sensitivity\": 1.6\n"), std::string::npos) << *AtomicFile::Read(file());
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
                                           R"({"int": {"languageIndex": "zero"}})", R"({"float": {"a": "b"}})",
                                           R"({"bool": {}})", R"({"int": 3})"));
