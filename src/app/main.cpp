// outskirts: the game. The command line, then the app.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/AssetPaths.h"
#include "engine/platform/App.h"

namespace {
// Every usage error ends the same way: one line on the error stream and exit code 2.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "outskirts: %s (see --help)\n", message.c_str());
    return 2;
}

// Gives the file names without ".json". With the error code, a folder that can't be opened gives
// an empty list instead of an exception, and Joined turns that into "none".
std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(AssetPaths::Resolve("scenes"), ec))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    // Directory order is unspecified; sorting keeps the message the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// Puts the separator before each name but the first: "A" and "B" give "A, B".
std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
}
}  // namespace

int main(int argc, char** argv) {
    AppOptions o;
    CLI::App cli{"Outskirts: a first-person life and vehicle simulation"};
    cli.set_version_flag("--version", std::string("outskirts ") + OUTSKIRTS_VERSION);
    cli.add_flag("--headless", o.headless, "Run without a window, GL or sound (tests, servers)");
    cli.add_option("--data-dir", o.dataDir, "Persistent data folder (default: $XDG_DATA_HOME/outskirts)");
    cli.add_option("--scene", o.scene, "First scene to load")->capture_default_str();
    cli.add_option("--frames", o.frames, "Run this many frames, then exit 0")->check(CLI::PositiveNumber);
    // Parsed into a local, so that o.seed keeps its default unless the option is given.
    uint64_t seed = 0;
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random source");
    cli.add_option("--input-script", o.inputScript, "Timed virtual-input events (see README)")
        ->check(CLI::ExistingFile);
    cli.add_option("--dump-scene", o.dumpScene, "At exit, write the live scene as scene JSON to this file");
    cli.add_option("--screenshot", o.screenshot, "Write the last frame of --frames to this PNG");
    cli.add_option("--fixed-dt", o.fixedFrameTime, "Advance every frame by exactly this many seconds")
        ->check(CLI::PositiveNumber);
    cli.add_option("--width", o.width, "Window width")->capture_default_str();
    cli.add_option("--height", o.height, "Window height")->capture_default_str();
    cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 toggles)");
    // The match is case-sensitive: "android" is refused as a usage error.
    cli.add_option("--platform", o.platform, "Behave as on Desktop, Android or IPhone")
        ->check(CLI::IsMember({"Desktop", "Android", "IPhone"}));
    // Success derives from ParseError, so it must be caught first; otherwise --help and --version
    // would end as usage errors with code 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::Success& e) {  // --help and --version
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        return UsageError(e.what());
    }
    // Tests whether the option was given, not its value, so --seed 0 counts as a seed.
    if (*seedOpt) o.seed = seed;
    // The check on --frames lets only positive numbers through, so a negative count means the
    // option was left out.
    if (!o.screenshot.empty() && o.frames < 0) return UsageError("--screenshot needs --frames N");
    // Checked before the app is built, so a mistyped name gets the list of scenes.
    if (!std::filesystem::exists(AssetPaths::Scene(o.scene)))
        return UsageError("there is no scene \"" + o.scene + "\"; the scenes are: " + Joined(SceneNames()));
    // The constructor is inside the try as well, so a failed start is logged and returns 2 just
    // like a failed run.
    try {
        App app(o);
        return app.Run();
    } catch (const std::exception& e) {
        Log::Error("{}", e.what());
        return 2;
    }
}
