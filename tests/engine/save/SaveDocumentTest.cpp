/*
 * Checks a store of typed values under string keys, both in memory and through its text form. A
 * Get that finds no value of the asked type hands back a fallback, either the caller's or the
 * type's empty value, while FromText reports bad text through a false result and an error string.
 * The sample document and record types come from save_test, and the fixture sets the log's echo
 * around each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "SaveTypes.h"
#include "engine/core/Log.h"
#include "engine/save/SaveDocument.h"

using namespace save_test;

// Quiet: the expected error lines show only with OUTSKIRTS_TEST_LOG set, as in the scene tests.
class SaveDocuments : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(std::getenv("OUTSKIRTS_TEST_LOG") != nullptr); }
    void TearDown() override { Log::SetEcho(true); }
};

TEST_F(SaveDocuments, everyTypeSurvivesTheTextForm) {
    std::string error;
    auto back = SaveDocument::FromText(EveryType().ToText(), error, "Everything");
    ASSERT_TRUE(back) << error;
    ExpectEveryType(*back);
}

TEST_F(SaveDocuments, absentKeysReadAsTheTypesEmptyValue) {
    const SaveDocument d;
    EXPECT_EQ(d.Get<int>("x"), 0);
    EXPECT_EQ(d.Get<float>("x"), 0);
    EXPECT_FALSE(d.Get<bool>("x"));
    EXPECT_EQ(d.Get<std::string>("x"), "");
    EXPECT_EQ(d.Get<Color>("x"), Color::Clear()) << "transparent black, not a new colour's white";
    EXPECT_EQ(d.Get<Vector3>("x"), Vector3(0));
    EXPECT_TRUE(d.Get<std::vector<std::string>>("x").empty());
    EXPECT_EQ(d.Get<Plate>("x"), Plate{});
    EXPECT_EQ(d.Get<int>("x", 5), 5);
}

TEST_F(SaveDocuments, aKeyReadAsAnotherTypeGivesTheFallbackAndALoggedError) {
    SaveDocument d("Player");
    d.Set("money", 1.5f);
    d.Set("plate", Plate{"A", "B", 1});
    LogCapture log;
    // The -1 tells the fallback apart from other answers: 1.5 cut to an int would give 1, and the
    // empty value is 0.
    EXPECT_EQ(d.Get<int>("money", -1), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "money"));
    EXPECT_EQ(d.Get<Garage>("plate"), Garage{}) << "records are checked field by field";
    EXPECT_EQ(d.Get<float>("money"), 1.5f);
}

TEST_F(SaveDocuments, keysKeepTheOrderOfFirstWritingAndRewritingReplaces) {
    SaveDocument d;
    d.Set("posX", 1.0f);
    d.Set("posY", 2.0f);
    d.Set("posX", 3);  // another type replaces the value in place
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"posX", "posY"}));
    EXPECT_EQ(d.Get<int>("posX"), 3);
    d.DeleteKey("posX");
    EXPECT_EQ(d.Keys(), std::vector<std::string>{"posY"});
}

TEST_F(SaveDocuments, textThatIsNotADocumentIsRejected) {
    // In order: no text, an unclosed object, an array at the root, format 2 instead of 1, the
    // format as a string, and a key that is a number.
    for (const char* text : {"", "{", "[]", R"({"format": 2, "values": []})", R"({"format": "1", "values": []})",
                             R"({"format": 1, "values": [{"key": 1, "type": "int", "value": 1}]})"}) {
        std::string error;
        EXPECT_FALSE(SaveDocument::FromText(text, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}
