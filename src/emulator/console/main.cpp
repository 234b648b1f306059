// outskirts-console: runs a console cartridge image without the game.
//
//   outskirts-console ROM --header                     print the cartridge header
//   outskirts-console ROM --frames N --png OUT.png     run N composed frames, write the last picture
//   outskirts-console ROM --frames N --wav OUT.wav     run N composed frames, write their sound
//   outskirts-console ROM --bench N                    run N composed frames, print the speed
//   --press BUTTON@FIRST-LAST (repeatable), --save-dir DIR (battery saves as TITLE.sav)
//
// Every failure (bad options, a bad image, a run that fails, a file that cannot be written, a
// battery save that was lost) prints one line and exits 1.
#include <CLI/CLI.hpp>
#include <charconv>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>

#include "emulator/Emulator.h"
#include "emulator/EmulatorError.h"
#include "emulator/cartridge/CartridgeFiles.h"
#include "emulator/console/ButtonSchedule.h"
#include "emulator/console/FileSaveMemory.h"
#include "emulator/console/PngWriter.h"
#include "emulator/console/WavRecorder.h"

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
    std::string wav;
    std::vector<std::string> presses;
    std::string saveDir;
    int bench = 0;
};

/// Runs `count` composed frames, applying the button schedule before each.
void RunFrames(Emulator& emulator, const ButtonSchedule& schedule, int firstFrame, int count) {
    for (int frame = firstFrame; frame < firstFrame + count; ++frame) {
        schedule.Apply(emulator, frame);
        emulator.UpdateModel(true);
    }
}

/// Writes what was asked for of the run so far; a run that failed part-way still leaves its last
/// picture and the sound up to the failure.
void WriteOutputs(const Options& options, const Emulator& emulator, const WavRecorder* sound) {
    if (!options.png.empty() && !WritePng(options.png, emulator.pixels, kScreenWidth, kScreenHeight))
        throw std::runtime_error("Cannot write " + options.png + ".");
    if (sound && !sound->Write(options.wav)) throw std::runtime_error("Cannot write " + options.wav + ".");
}

void Run(const Options& options, ISaveMemory* saveMemory) {
    ButtonSchedule schedule;
    for (const std::string& press : options.presses)
        if (std::string error = schedule.Add(press); !error.empty()) throw std::runtime_error("--press: " + error);
    std::string error;
    const auto image = ReadCartridgeFile(options.rom, error);
    if (!image) throw std::runtime_error(error);

    NoVideoOutput video;
    std::optional<WavRecorder> sound;
    if (!options.wav.empty()) sound.emplace();
    Emulator emulator(video, sound ? &*sound : nullptr, saveMemory);
    emulator.LoadRom(*image);

    if (options.header) std::cout << emulator.LoadedGame()->ToString() << '\n';
    if (options.frames > 0) {
        try {
            RunFrames(emulator, schedule, 1, options.frames);
        } catch (const EmulatorError&) {
            WriteOutputs(options, emulator, sound ? &*sound : nullptr);
            throw;
        }
        WriteOutputs(options, emulator, sound ? &*sound : nullptr);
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
}  // the emulator goes here, and with it the battery save

/// A count option: a whole number from 0 to 2^31 - 1, with a one-line message otherwise.
CLI::Validator Count() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            int value = 0;
            const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (code != std::errc() || end != text.data() + text.size() || value < 0)
                return "expected a whole number from 0 to 2147483647, got \"" + text + "\"";
            return "";
        },
        "COUNT");
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{"Runs a console cartridge image (.gb) without the game."};
    app.add_option("rom", options.rom, "Cartridge image file")->required();
    app.add_flag("--header", options.header, "Print the cartridge header");
    app.add_option("--frames", options.frames, "Run N frames from power-up, composing every picture")->check(Count());
    app.add_option("--png", options.png, "Write the last picture (160 x 144) to this PNG file (needs --frames)");
    app.add_option("--wav", options.wav, "Write the sound of the frames to this wave file (needs --frames)");
    app.add_option("--press", options.presses,
                   "Hold BUTTON (up, down, left, right, a, b, start, select) from frame FIRST to LAST (1-based)")
        ->type_name("BUTTON@FIRST-LAST");
    app.add_option("--save-dir", options.saveDir, "Folder of battery saves (TITLE.sav)");
    app.add_option("--bench", options.bench, "Run N composed frames and print the speed")->check(Count());
    try {
        app.parse(argc, argv);
        if ((!options.png.empty() || !options.wav.empty()) && options.frames == 0)
            throw CLI::ValidationError("--png and --wav need --frames N (N > 0): the frames to take them from");
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    std::unique_ptr<FileSaveMemory> saveMemory;
    if (!options.saveDir.empty()) saveMemory = std::make_unique<FileSaveMemory>(options.saveDir);
    try {
        Run(options, saveMemory.get());
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    if (saveMemory && saveMemory->saveFailed()) {
        std::cerr << "The battery save was lost.\n";
        return 1;
    }
    return 0;
}
