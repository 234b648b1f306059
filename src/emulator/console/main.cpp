// outskirts-console: runs a console cartridge image without the game.
//
//   outskirts-console ROM --header                     print the cartridge header
//   outskirts-console ROM --frames N --png OUT.png     run N composed frames, write the last picture
//   outskirts-console ROM --bench N                    run N composed frames, print the speed
//   --press BUTTON@FIRST-LAST (repeatable), --save-dir DIR (battery saves as TITLE.sav)
#include <CLI/CLI.hpp>
#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>

#include "emulator/Emulator.h"
#include "emulator/EmulatorError.h"
#include "emulator/console/ButtonSchedule.h"
#include "emulator/console/FileSaveMemory.h"
#include "emulator/console/PngWriter.h"

namespace {

using namespace emulator;

class NoVideoOutput final : public IVideoOutput {
public:
    void SetSize(int, int) override {}
    void SetPixels(std::span<const std::uint32_t>) override {}
};

struct Options {
    std::string rom;
    bool header = false;
    int frames = 0;
    std::string png;
    std::vector<std::string> presses;
    std::string saveDir;
    int bench = 0;
};

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("Cannot open " + path + ".");
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// Runs `count` composed frames, applying the button schedule before each.
void RunFrames(Emulator& emulator, const ButtonSchedule& schedule, int firstFrame, int count) {
    for (int frame = firstFrame; frame < firstFrame + count; ++frame) {
        schedule.Apply(emulator, frame);
        emulator.UpdateModel(true);
    }
}

int Run(const Options& options) {
    ButtonSchedule schedule;
    for (const std::string& press : options.presses)
        if (std::string error = schedule.Add(press); !error.empty()) throw std::runtime_error("--press: " + error);

    std::unique_ptr<FileSaveMemory> saveMemory;
    if (!options.saveDir.empty()) saveMemory = std::make_unique<FileSaveMemory>(options.saveDir);
    NoVideoOutput video;
    Emulator emulator(video, nullptr, saveMemory.get());
    emulator.LoadRom(ReadFile(options.rom));

    if (options.header) std::cout << emulator.LoadedGame()->ToString() << '\n';
    if (options.frames > 0) {
        RunFrames(emulator, schedule, 1, options.frames);
        if (!options.png.empty() && !WritePng(options.png, emulator.pixels, kScreenWidth, kScreenHeight))
            throw std::runtime_error("Cannot write " + options.png + ".");
    }
    if (options.bench > 0) {
        const std::uint64_t instructionsBefore = emulator.Cpu()->instructionCount;
        const auto start = std::chrono::steady_clock::now();
        RunFrames(emulator, schedule, options.frames + 1, options.bench);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double instructions = static_cast<double>(emulator.Cpu()->instructionCount - instructionsBefore);
        std::cout << "frames_per_second=" << options.bench / seconds
                  << " guest_instructions_per_second=" << instructions / seconds << '\n';
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{"Runs a console cartridge image (.gb) without the game."};
    app.add_option("rom", options.rom, "Cartridge image file")->required();
    app.add_flag("--header", options.header, "Print the cartridge header");
    app.add_option("--frames", options.frames, "Run N frames from power-up, composing every picture")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--png", options.png, "Write the last picture (160 x 144) to this PNG file");
    app.add_option("--press", options.presses,
                   "Hold BUTTON (up, down, left, right, a, b, start, select) from frame FIRST to LAST (1-based)")
        ->type_name("BUTTON@FIRST-LAST");
    app.add_option("--save-dir", options.saveDir, "Folder of battery saves (TITLE.sav)");
    app.add_option("--bench", options.bench, "Run N composed frames and print the speed")
        ->check(CLI::NonNegativeNumber);
    CLI11_PARSE(app, argc, argv);
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
}
