// The outskirts executable as a player or a script runs it.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/SceneFixture.h"

namespace {
struct ProcessResult {
    int code;
    std::string output;
};

// Runs the program through the shell. `env` goes in front of the command as NAME=value, so it
// holds for that one process. The arguments are not quoted, so the shell splits them at spaces.
// Standard error is merged into the output, which lets the tests search messages from either
// stream.
ProcessResult Outskirts(const std::string& args, const std::string& env = "") {
    const std::string cmd = env + " " + OUTSKIRTS_BINARY + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    // The pipe has been read to its end by now, so the child cannot be stuck on a full pipe.
    // pclose returns a wait status, from which the exit code still has to be extracted.
    const int status = pclose(p);
    return {WEXITSTATUS(status), out};
}
}  // namespace

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override { dir_ = MakeTempDir("outskirts-cli"); }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string dir_;
};

TEST_F(CommandLine, aScriptedHeadlessRunPlaysTheMenuAndDumpsTheLiveScene) {
    std::ofstream(dir_ + "/script.txt") << "0.1 press Run\n0.2 release Run\n0.3 quit\n";
    const ProcessResult r =
        Outskirts("--headless --data-dir " + dir_ + "/data --scene Menu --frames 600 --seed 3 --input-script " + dir_ +
                  "/script.txt --dump-scene " + dir_ + "/dump.json");
    // A fatal check, because after a failed run there may be no dump to parse.
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream in(dir_ + "/dump.json");
    const auto doc = nlohmann::json::parse(in);
    bool menu = false;
    // The object may stand anywhere in the list, so one match keeps the flag set.
    for (auto& o : doc["objects"]) menu |= o["name"] == "Menu";
    EXPECT_TRUE(menu);
    EXPECT_TRUE(std::filesystem::exists(dir_ + "/data/outskirts.log"));
}

TEST_F(CommandLine, badScenesAndScriptsEndWithAMessageAndANonZeroCode) {
    std::filesystem::create_directories(dir_ + "/assets/scenes");
    // The unknown type sits in the first component of the first object, which is the path the
    // message below has to name.
    std::ofstream(dir_ + "/assets/scenes/Broken.json") << R"({"objects": [{"components": [{"type": "NoSuchThing"}]}]})";
    const ProcessResult broken = Outskirts("--headless --data-dir " + dir_ + "/data --scene Broken --frames 1",
                                           "OUTSKIRTS_ASSETS=" + dir_ + "/assets");
    EXPECT_NE(broken.code, 0);
    EXPECT_NE(broken.output.find("Broken.json: /objects/0/components/0/type: unknown component type \"NoSuchThing\""),
              std::string::npos)
        << broken.output;

    std::ofstream(dir_ + "/bad.txt") << "1 fly away\n";
    const ProcessResult script = Outskirts("--headless --data-dir " + dir_ +
                                           "/data --scene Menu --frames 1 --input-script " + dir_ + "/bad.txt");
    EXPECT_NE(script.code, 0);
    EXPECT_NE(script.output.find("bad.txt:1: unknown command \"fly\""), std::string::npos) << script.output;

    // Usage errors: one line, exit code 2, no window.
    struct Usage {
        // `args` is added to the common flags; `says` must appear somewhere in the output.
        const char* args;
        const char* says;
    };
    // Both -5 and 0 are tried for the frame count, since zero is refused as well as negative
    // numbers. `--width` stands last on its command line and so lacks its value.
    for (Usage u :
         {Usage{"--scene Nowhere", "there is no scene \"Nowhere\"; the scenes are: Game, Menu"},
          Usage{"--frames -5", "--frames"}, Usage{"--frames 0", "--frames"}, Usage{"--no-such-flag", "no-such-flag"},
          Usage{"--width", "--width"}, Usage{"--platform Amiga", "--platform"}, Usage{"--fixed-dt 0", "--fixed-dt"},
          Usage{"--input-script /no/such/file", "/no/such/file"}}) {
        const ProcessResult r = Outskirts(std::string("--headless --data-dir ") + dir_ + "/data " + u.args);
        EXPECT_EQ(r.code, 2) << u.args << ": " << r.output;
        EXPECT_NE(r.output.find(u.says), std::string::npos) << u.args << ": " << r.output;
        // Exactly one newline in the merged streams means that no log line or help text comes with
        // the message.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << u.args << ": " << r.output;
    }

    const ProcessResult version = Outskirts("--version");
    EXPECT_EQ(version.code, 0);
    // The two literals are joined at compile time, so the version macro must be a string literal.
    EXPECT_NE(version.output.find("outskirts " OUTSKIRTS_VERSION), std::string::npos);
}
