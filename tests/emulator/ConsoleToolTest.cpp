// The command-line tool's own pieces: the PNG encoder (checked by taking its file apart again),
// the button schedule, the file save store, the cartridge and save files, and the sound recorder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "emulator/Emulator.h"
#include "emulator/cartridge/CartridgeFiles.h"
#include "emulator/console/ButtonSchedule.h"
#include "emulator/console/FileSaveMemory.h"
#include "emulator/console/PngWriter.h"
#include "emulator/console/WavRecorder.h"
#include "emulator/testing/RomBuilder.h"

namespace emulator {
namespace {

// Checks each host-side piece from the outside: by the bytes it encodes, the text it returns, the
// files it leaves behind or the calls it makes. The PNG test has its own byte reader and checksum,
// so an error in the encoder's arithmetic cannot cancel itself out. The schedule test replaces the
// machine with one that logs button calls, while the sound test runs a real Emulator on a small
// built program. The file tests each use their own temporary folder, emptied first and removed at
// the end, so leftovers of an interrupted run do not change the result.
std::uint32_t ReadBigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
}

// CRC-32 as PNG uses it, worked out one bit at a time without a table. The register starts as all
// ones and is inverted at the end, so zero bytes of input give 0.
std::uint32_t BitwiseCrc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // Subtracting the low bit from zero gives a mask: a 1 becomes 0xFFFFFFFF and lets the
        // polynomial through, a 0 becomes 0 and leaves only the shift.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

TEST(PngWriter, WritesChunksWithValidSumsAndThePixelsInStoredBlocks) {
    std::vector<std::uint32_t> pixels(160 * 144);
    // Multiplying the index scatters the colours, so a shifted, repeated or swapped channel shows
    // up. Pixel 1 becomes 0xFF9E3779, whose red, green and blue bytes all differ.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    const std::vector<std::uint8_t> png = EncodePng(pixels, 160, 144);
    ASSERT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    std::vector<std::uint8_t> zlib;
    std::vector<std::string> types;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte sum, hence the step of 12 +
    // length. An empty chunk still moves the position on by 12.
    for (std::size_t at = 8; at < png.size();) {
        const std::uint32_t length = ReadBigEndian(png, at);
        types.emplace_back(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                           png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        // The sum covers the type and the data but not the length field, so it starts at offset 4
        // and spans length + 4 bytes.
        EXPECT_EQ(ReadBigEndian(png, at + 8 + length), BitwiseCrc32(&png[at + 4], length + 4)) << types.back();
        if (types.back() == "IHDR") {
            EXPECT_EQ(ReadBigEndian(png, at + 8), 160u);
            EXPECT_EQ(ReadBigEndian(png, at + 12), 144u);
        }
        // This keeps one IDAT only; the check of the type list after the loop makes sure there was
        // no second one.
        if (types.back() == "IDAT")
            zlib.assign(png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                        png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
        at += 12 + length;
    }
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    // Stored blocks: header byte, length, its complement, the bytes; the last block has bit 0 set.
    std::vector<std::uint8_t> raw;
    // The first two bytes are the zlib header; the blocks begin after it.
    std::size_t at = 2;
    // A stored block holds at most 65535 bytes and the picture needs 69264, so at least two blocks
    // must be joined here. The checked at() calls throw if a header would lie past the end.
    for (bool last = false; !last;) {
        last = zlib.at(at) & 1;
        const std::size_t length = zlib.at(at + 1) | (zlib.at(at + 2) << 8);
        EXPECT_EQ(length ^ 0xFFFF, static_cast<std::size_t>(zlib.at(at + 3) | (zlib.at(at + 4) << 8)));
        raw.insert(raw.end(), zlib.begin() + static_cast<std::ptrdiff_t>(at + 5),
                   zlib.begin() + static_cast<std::ptrdiff_t>(at + 5 + length));
        at += 5 + length;
    }
    // Only the four bytes of the zlib stream's closing checksum may remain after the last block.
    EXPECT_EQ(at + 4, zlib.size());
    // Each row is one filter byte and 160 RGB triples, 481 bytes. A wrong size stops the test,
    // because the lookups below index without a check.
    ASSERT_EQ(raw.size(), 144u * (1 + 3 * 160));
    for (int y : {0, 77, 143})
        for (int x : {0, 5, 159}) {
            const std::uint32_t argb = pixels[static_cast<std::size_t>(y * 160 + x)];
            // For y = 77 and x = 5 this is 77 * 481 + 1 + 15 = 37053. Row 143 starts at 68783,
            // past what one stored block can hold, so it also proves the joining of blocks.
            const std::size_t p = static_cast<std::size_t>(y) * 481 + 1 + 3 * static_cast<std::size_t>(x);
            EXPECT_EQ(raw[p], (argb >> 16) & 0xFF);
            EXPECT_EQ(raw[p + 2], argb & 0xFF);
        }
}

// Logs the button calls it receives and does nothing else, so a test sees exactly what the
// schedule sent and in which order.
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
    // Only changes are sent: Start goes down in frame 2 and is not repeated in frame 3. The last
    // frame of a range is still held, so both releases come in frame 4, Start before A.
    const Events expected[] = {{}, {{B::Start, true}}, {{B::A, true}}, {{B::Start, false}, {B::A, false}}, {}};
    // Frames count from 1, which is also why a range starting at 0 is refused in the next test.
    for (int frame = 1; frame <= 5; ++frame) {
        emulator.events.clear();
        schedule.Apply(emulator, frame);
        EXPECT_EQ(emulator.events, expected[frame - 1]) << "frame " << frame;
    }
}

TEST(ButtonSchedule, RefusesWhatItCannotRead) {
    ButtonSchedule schedule;
    // In turn: no range, an empty range, no last frame, an unknown button, frame 0, an end before
    // the start, and a frame that is not a number.
    for (const char* text : {"start", "start@", "start@3", "jump@1-2", "a@0-2", "a@3-2", "a@1-x"})
        EXPECT_NE(schedule.Add(text), "") << text;
    EXPECT_EQ(schedule.Add("START@1-2"), "") << "button names do not depend on case";
    EXPECT_EQ(schedule.Add("Select@1-2"), "");
}

TEST(FileSaveMemory, KeepsSavesUnderPathSafeTitles) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "outskirts-save-test";
    std::filesystem::remove_all(folder);
    FileSaveMemory store(folder);
    // The folder does not exist yet, so loading must cope with that and the store must have made
    // it by the time it saves.
    EXPECT_FALSE(store.Load("A/B:C"));
    store.Save("A/B:C", std::vector<std::uint8_t>{1, 2, 3});
    // Saving no data leaves no file and, as checked below, does not count as a failure.
    store.Save("NOTHING", std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(folder / "A_B_C.sav"));
    EXPECT_FALSE(std::filesystem::exists(folder / "NOTHING.sav"));
    EXPECT_EQ(store.Load("A/B:C"), (std::vector<std::uint8_t>{1, 2, 3}));
    // Dots are replaced too, since a title of two dots would otherwise name the parent folder.
    EXPECT_EQ(store.PathFor(".."), folder / "__.sav");
    EXPECT_FALSE(store.saveFailed());
    std::filesystem::remove_all(folder);
}

TEST(FileSaveMemory, AnUnreadableSaveLoadsAsNoneAndAnUnwritableFolderIsRemembered) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "outskirts-save-test2";
    std::filesystem::remove_all(folder);
    // A folder sits where the save file belongs, so neither reading nor writing it as a file can
    // work.
    std::filesystem::create_directories(folder / "TITLE.sav");
    FileSaveMemory store(folder);
    EXPECT_FALSE(store.Load("TITLE")) << "a folder in the save's place reads as no save";
    store.Save("TITLE", std::vector<std::uint8_t>{1});
    EXPECT_TRUE(store.saveFailed());
    FileSaveMemory blocked(folder / "TITLE.sav" / "x" / "y");
    // Makes sure the parent of x exists whatever the failed save did; it changes nothing if the
    // folder is still there.
    std::filesystem::create_directories(folder / "TITLE.sav");
    { std::ofstream(folder / "TITLE.sav" / "x") << "a file where the folder should be"; }
    blocked.Save("T", std::vector<std::uint8_t>{1});
    EXPECT_TRUE(blocked.saveFailed());
    std::filesystem::remove_all(folder);
}

TEST(CartridgeFiles, RefusesFoldersDevicesAndOversizedFilesWithASentence) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "outskirts-image-test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::string error;
    EXPECT_FALSE(ReadCartridgeFile(folder, error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    EXPECT_FALSE(ReadCartridgeFile("/dev/zero", error)) << "a device would never end";
    EXPECT_FALSE(ReadCartridgeFile(folder / "missing.gb", error));
    { std::ofstream(folder / "big.gb"); }
    // Sets the size to one byte over the limit without writing any content.
    std::filesystem::resize_file(folder / "big.gb", kLargestImage + 1);
    EXPECT_FALSE(ReadCartridgeFile(folder / "big.gb", error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    std::filesystem::resize_file(folder / "big.gb", 0);
    const auto empty = ReadCartridgeFile(folder / "big.gb", error);
    ASSERT_TRUE(empty) << "an empty file is read; the emulator says what is wrong with it";
    EXPECT_TRUE(empty->empty());
    std::filesystem::remove_all(folder);
}

TEST(WavRecorder, RecordsTheChipsSquareWaveAtItsFrequency) {
    using namespace testing;
    RomBuilder rom;
    // Channel 2 at f = 1792 (512 Hz), endless, full volume, both sides; then wait forever.
    rom.At(0x100).Emit({op::LD_A_n, 0x80, op::LDH_n_A, 0x16, op::LD_A_n, 0xF0, op::LDH_n_A, 0x17,
                        op::LD_A_n, 0x00, op::LDH_n_A, 0x18, op::LD_A_n, 0x87, op::LDH_n_A, 0x19,
                        op::LD_A_n, 0x00, op::LDH_n_A, 0x12, op::JR,     0xFE});
    NoVideo video;
    WavRecorder sound;
    // Declared after the video and the recorder, so it is destroyed before the two objects it
    // refers to.
    Emulator emulator(video, &sound, nullptr);
    emulator.LoadRom(rom.Build());
    for (int frame = 0; frame < 60; ++frame) emulator.UpdateModel(false);
    const std::vector<std::uint8_t> wav = sound.Encode();
    // A 44-byte header, then 44100 / 60 = 735 sample pairs per frame at 4 bytes a pair.
    ASSERT_EQ(wav.size(), 44u + 60u * 735u * 4u);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
    // Left samples from frame 10 on (the power-up tone of channel 1 is silenced above).
    int crossings = 0, first = -1, last = -1;
    // Joins two little-endian bytes, and the cast restores the sign: FF FF is 65535, which becomes
    // -1.
    auto left = [&](std::size_t i) { return static_cast<std::int16_t>(wav[44 + 4 * i] | (wav[45 + 4 * i] << 8)); };
    // Sample 7350 is the first of frame 10, and the loop starts one later because it looks back by
    // one.
    for (std::size_t i = 7351; i < 60u * 735u; ++i)
        if (left(i - 1) < 0 && left(i) >= 0) {
            if (first < 0) first = static_cast<int>(i);
            last = static_cast<int>(i);
            ++crossings;
        }
    ASSERT_GT(crossings, 10);
    // N upward crossings enclose N - 1 whole periods. The assertion before it also keeps the
    // divisor above zero.
    EXPECT_NEAR((crossings - 1) * 44100.0 / (last - first), 512.0, 3.0);
}

}  // namespace
}  // namespace emulator
