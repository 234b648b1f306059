// outskirts: the game. The command line, then the app.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/App.h"

int main(int argc, char** argv) {
    AppOptions o;
    CLI::App cli{"Outskirts: a first-person life and vehicle simulation"};
    cli.set_version_flag("--version", std::string("outskirts ") + OUTSKIRTS_VERSION);
    cli.add_flag("--headless", o.headless, "Run without a window, GL or sound (tests, servers)");
    cli.add_option("--data-dir", o.dataDir, "Persistent data folder (default: $XDG_DATA_HOME/outskirts)");
    cli.add_option("--scene", o.scene, "First scene to load")->capture_default_str();
    cli.add_option("--frames", o.frames, "Run this many frames, then exit 0");
    uint64_t seed = 0;
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random source");
    cli.add_option("--input-script", o.inputScript, "Timed virtual-input events (see README)")
        ->check(CLI::ExistingFile);
    cli.add_option("--dump-scene", o.dumpScene, "At exit, write the live scene as scene JSON to this file");
    cli.add_option("--screenshot", o.screenshot, "Write the last frame of --frames to this PNG");
    cli.add_option("--fixed-dt", o.fixedFrameTime, "Advance every frame by exactly this many seconds");
    cli.add_option("--width", o.width, "Window width")->capture_default_str();
    cli.add_option("--height", o.height, "Window height")->capture_default_str();
    cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 toggles)");
    cli.add_option("--platform", o.platform, "Behave as on Desktop, Android or IPhone")
        ->check(CLI::IsMember({"Desktop", "Android", "IPhone"}));
    CLI11_PARSE(cli, argc, argv);
    if (*seedOpt) o.seed = seed;
    if (!o.screenshot.empty() && o.frames < 0) {
        std::fprintf(stderr, "--screenshot needs --frames N\n");
        return 2;
    }
    try {
        App app(o);
        return app.Run();
    } catch (const std::exception& e) {
        Log::Error("{}", e.what());
        return 2;
    }
}
