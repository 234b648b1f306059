// Writes the benchmark cartridges into a folder: cpu_bound.gb and display_heavy.gb.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "emulator/testing/BenchmarkRoms.h"

namespace {

// Builds the cartridge images in memory and writes each one byte for byte into the folder given on
// the command line, exiting with 2 on wrong usage and 1 when Write reports a failure.
bool Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& image) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: emulator_bench_roms DIR\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // Makes missing parent folders too; an existing folder is no error.
    std::filesystem::create_directories(folder);
    // If the first write fails, the second cartridge is neither built nor written.
    const bool written = Write(folder / "cpu_bound.gb", emulator::testing::CpuBoundRom()) &&
                         Write(folder / "display_heavy.gb", emulator::testing::DisplayHeavyRom());
    if (!written) std::cerr << "cannot write into " << folder << '\n';
    return written ? 0 : 1;
}
