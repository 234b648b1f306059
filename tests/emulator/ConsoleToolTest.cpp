// The command-line tool's own pieces: the PNG encoder (checked by taking its file apart again),
// the button schedule and the file save store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "emulator/console/ButtonSchedule.h"
#include "emulator/console/FileSaveMemory.h"
#include "emulator/console/PngWriter.h"

namespace emulator {
namespace {

std::uint32_t ReadBigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
}

std::uint32_t BitwiseCrc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

TEST(PngWriter, WritesChunksWithValidSumsAndThePixelsInStoredBlocks) {
    std::vector<std::uint32_t> pixels(160 * 144);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    const std::vector<std::uint8_t> png = EncodePng(pixels, 160, 144);
    ASSERT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    std::vector<std::uint8_t> zlib;
    std::vector<std::string> types;
    for (std::size_t at = 8; at < png.size();) {
        const std::uint32_t length = ReadBigEndian(png, at);
        types.emplace_back(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                           png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        EXPECT_EQ(ReadBigEndian(png, at + 8 + length), BitwiseCrc32(&png[at + 4], length + 4)) << types.back();
        if (types.back() == "IHDR") {
            EXPECT_EQ(ReadBigEndian(png, at + 8), 160u);
            EXPECT_EQ(ReadBigEndian(png, at + 12), 144u);
        }
        if (types.back() == "IDAT")
            zlib.assign(png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                        png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
        at += 12 + length;
    }
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    // Stored blocks: header byte, length, its complement, the bytes; the last block has bit 0 set.
    std::vector<std::uint8_t> raw;
    std::size_t at = 2;
    for (bool last = false; !last;) {
        last = zlib.at(at) & 1;
        const std::size_t length = zlib.at(at + 1) | (zlib.at(at + 2) << 8);
        EXPECT_EQ(length ^ 0xFFFF, static_cast<std::size_t>(zlib.at(at + 3) | (zlib.at(at + 4) << 8)));
        raw.insert(raw.end(), zlib.begin() + static_cast<std::ptrdiff_t>(at + 5),
                   zlib.begin() + static_cast<std::ptrdiff_t>(at + 5 + length));
        at += 5 + length;
    }
    EXPECT_EQ(at + 4, zlib.size());
    ASSERT_EQ(raw.size(), 144u * (1 + 3 * 160));
    for (int y : {0, 77, 143})
        for (int x : {0, 5, 159}) {
            const std::uint32_t argb = pixels[static_cast<std::size_t>(y * 160 + x)];
            const std::size_t p = static_cast<std::size_t>(y) * 481 + 1 + 3 * static_cast<std::size_t>(x);
            EXPECT_EQ(raw[p], (argb >> 16) & 0xFF);
            EXPECT_EQ(raw[p + 2], argb & 0xFF);
        }
}

class RecordingEmulator final : public EmulatorBase {
public:
    explicit RecordingEmulator(IVideoOutput& video) : EmulatorBase(video, nullptr, nullptr) {}
    void LoadRom(std::span<const std::uint8_t>) override {}
    void RunNextStep() override {}
    void SetInput(Button button, bool pressed) override { events.emplace_back(button, pressed); }
    std::vector<std::pair<Button, bool>> events;
};

class NoVideo final : public IVideoOutput {
public:
    void SetSize(int, int) override {}
    void SetPixels(std::span<const std::uint32_t>) override {}
};

TEST(ButtonSchedule, HoldsFromTheFirstFrameToTheLast) {
    ButtonSchedule schedule;
    EXPECT_EQ(schedule.Add("start@2-3"), "");
    EXPECT_EQ(schedule.Add("a@3-3"), "");
    NoVideo video;
    RecordingEmulator emulator(video);
    using B = EmulatorBase::Button;
    using Events = std::vector<std::pair<B, bool>>;
    const Events expected[] = {{}, {{B::Start, true}}, {{B::A, true}}, {{B::Start, false}, {B::A, false}}, {}};
    for (int frame = 1; frame <= 5; ++frame) {
        emulator.events.clear();
        schedule.Apply(emulator, frame);
        EXPECT_EQ(emulator.events, expected[frame - 1]) << "frame " << frame;
    }
}

TEST(ButtonSchedule, RefusesWhatItCannotRead) {
    ButtonSchedule schedule;
    for (const char* text : {"start", "start@", "start@3", "jump@1-2", "a@0-2", "a@3-2", "a@1-x"})
        EXPECT_NE(schedule.Add(text), "") << text;
}

TEST(FileSaveMemory, KeepsSavesUnderPathSafeTitles) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "outskirts-save-test";
    std::filesystem::remove_all(folder);
    FileSaveMemory store(folder);
    EXPECT_FALSE(store.Load("A/B:C"));
    store.Save("A/B:C", std::vector<std::uint8_t>{1, 2, 3});
    store.Save("NOTHING", std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(folder / "A_B_C.sav"));
    EXPECT_FALSE(std::filesystem::exists(folder / "NOTHING.sav"));
    EXPECT_EQ(store.Load("A/B:C"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(store.PathFor(".."), folder / "__.sav");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace emulator
