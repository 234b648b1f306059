// Arbitrary bytes as a cartridge image: load, then run three composed frames with a button
// press in between. Every failure must be an EmulatorError; anything else (a crash, an
// out-of-bounds access, undefined behaviour, a hang) is a finding.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "emulator/Emulator.h"
#include "emulator/EmulatorError.h"

namespace {

using namespace emulator;

class NoVideoOutput final : public IVideoOutput {
public:
    void SetSize(int, int) override {}
    void SetPixels(std::span<const std::uint32_t>) override {}
};

/// Hands back the image's last bytes as battery RAM, so that restoring a save is fuzzed too.
class TailSaveMemory final : public ISaveMemory {
public:
    explicit TailSaveMemory(std::span<const std::uint8_t> image) : image_(image) {}
    void Save(const std::string&, const std::optional<std::vector<std::uint8_t>>&) noexcept override {}
    std::optional<std::vector<std::uint8_t>> Load(const std::string&) override {
        if (image_.empty() || image_.back() < 0x80) return std::nullopt;
        const std::size_t length = std::min<std::size_t>(image_.size(), image_[image_.size() / 2] * 4u);
        return std::vector<std::uint8_t>(image_.end() - static_cast<std::ptrdiff_t>(length), image_.end());
    }

private:
    std::span<const std::uint8_t> image_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    NoVideoOutput video;
    const std::span<const std::uint8_t> image(data, size);
    TailSaveMemory saves(image);
    auto emulator = std::make_unique<Emulator>(video, nullptr, &saves);
    try {
        emulator->LoadRom(image);
        emulator->UpdateModel(true);
        emulator->SetInput(EmulatorBase::Button::Start, true);
        emulator->UpdateModel(true);
        emulator->SetInput(EmulatorBase::Button::Start, false);
        emulator->UpdateModel(false);
    } catch (const EmulatorError&) {
        // a bad image or a failed run: the expected way out
    }
    return 0;
}
