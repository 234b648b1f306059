// The memory map and the I/O registers: joypad lines, DIV, the timer, interrupt flags, LCD status,
// OAM DMA, palettes, sound registers and the tile-cache invalidation that video RAM writes cause.
#include "emulator/Emulator.h"
#include "support/CpuFixture.h"
#include "support/RecordingVideo.h"

namespace emulator::testing {
namespace {

using BusTest = CpuFixture;

// Lines are active low: a pressed key of the selected group clears its bit. In `select`, 0x20
// picks the directions and 0x10 the buttons.
struct JoypadCase {
    int select;        // value written to P1
    const char* keys;  // pressed key codes
    int expected;      // P1 read
};

TEST_F(BusTest, JoypadReadsTheSelectedLine) {
    // For 0x20 with "lud", left, up and down clear bits 1 to 3 of 0x0F and leave 0x01. Keys of the
    // other group change nothing, so 0x20 with "a" stays 0x0F. With 0x00 the directions are read,
    // and 0x30 gives 0.
    const JoypadCase cases[] = {
        {0x20, "", 0x0F},    {0x20, "r", 0x0E}, {0x20, "lud", 0x01}, {0x20, "a", 0x0F}, {0x10, "a", 0x0E},
        {0x10, "bcs", 0x01}, {0x10, "u", 0x0F}, {0x00, "a", 0x0F},   {0x00, "r", 0x0E}, {0x30, "", 0x00},
    };
    for (const JoypadCase& c : cases) {
        // Loading again for each case drops the keys held in the one before.
        X80& x80 = Load({op::NOP});
        for (const char* key = c.keys; *key; ++key) x80.KeyChanged(*key, true);
        x80.WriteByte(0xFF00, c.select);
        EXPECT_EQ(x80.ReadByte(0xFF00), c.expected) << "P1=" << c.select << " keys=" << c.keys;
    }
}

TEST_F(BusTest, KeyChangesRequestTheJoypadInterruptOnlyWhileEnabled) {
    X80& x80 = Load({op::NOP});
    x80.KeyChanged('s', true);
    EXPECT_FALSE(x80.keyPressedInterruptRequested);
    x80.keyPressedInterruptEnabled = true;
    // Letting a key go is a change too, and requests the interrupt just as a press does.
    x80.KeyChanged('s', false);
    EXPECT_TRUE(x80.keyPressedInterruptRequested);
    x80.keyPressedInterruptRequested = false;
    x80.KeyChanged('x', true);  // no button, still a change event
    EXPECT_TRUE(x80.keyPressedInterruptRequested);
}

TEST_F(BusTest, DivIsTheTickCounterAndIgnoresWrites) {
    X80& x80 = Load({op::LDH_A_n, 0x04, op::LD_B_A, op::NOP, op::LDH_A_n, 0x04});
    // The load costs 19 ticks, which are counted before the register is read: 0x1F3 + 19 is 0x206,
    // so A becomes 0x06.
    x80.ticks = 0x1F3;
    x80.Step();
    const int first = x80.A;
    x80.WriteByte(0xFF04, 0);
    x80.Step();
    x80.Step();
    x80.Step();
    EXPECT_EQ(first, (0x1F3 + 19) & 0xFF);
    // The mask keeps the difference right when the low byte wraps. The three later instructions
    // cost 4, 4 and 19 ticks; had the write reset the counter, the difference would not be 27.
    EXPECT_EQ((x80.A - first) & 0xFF, 4 + 4 + 19);
}

TEST_F(BusTest, TimerReloadsFromTheModuloAndRequestsOnlyWhileEnabled) {
    RecordingVideo video;
    for (bool enabled : {true, false}) {
        Emulator emulator(video, nullptr, nullptr);
        RomBuilder builder;
        // A jump by -2 lands on itself, so the processor spends the line in a loop that touches no
        // register.
        builder.At(0x100).Emit({op::JR, 0xFE});
        emulator.LoadRom(builder.Build());
        X80& x80 = *emulator.Cpu();
        x80.WriteByte(0xFF07, 0x05);  // 262144 Hz: 28 or 29 increments per line
        x80.WriteByte(0xFF06, 0x80);
        x80.WriteByte(0xFF05, 0xFF);
        x80.timerOverflowInterruptEnabled = enabled;
        emulator.AddTicksPerScanLine();
        // The first increment overflows 0xFF and reloads 0x80; the other 27 of this line's 28
        // count on from there. The reload happens with the interrupt disabled too, and only the
        // request depends on the enable flag.
        EXPECT_EQ(x80.io.timerCounter, 0x80 + 27);
        EXPECT_EQ(x80.timerOverflowInterruptRequested, enabled);
        EXPECT_EQ(x80.ReadByte(0xFF07), 0x05);
    }
}

TEST_F(BusTest, FastTimerAdvances28Or29TimesPerLine) {
    RecordingVideo video;
    Emulator emulator(video, nullptr, nullptr);
    RomBuilder builder;
    builder.At(0x100).Emit({op::JR, 0xFE});
    emulator.LoadRom(builder.Build());
    X80& x80 = *emulator.Cpu();
    x80.WriteByte(0xFF07, 0x01);
    int previous = 0;
    for (int line = 0; line < 6; ++line) {
        // Starting from 0, the counter holds just this line's increments afterwards.
        x80.io.timerCounter = 0;
        emulator.AddTicksPerScanLine();
        EXPECT_TRUE(x80.io.timerCounter == 28 || x80.io.timerCounter == 29) << x80.io.timerCounter;
        previous += x80.io.timerCounter;
    }
    // `previous` is the sum over the lines. Were the fraction dropped at each line's end, six
    // lines would give 6 x 28 = 168, so 170 shows that it is carried over.
    EXPECT_EQ(previous, 170);  // 6 x 28.37 = 170.2
}

TEST_F(BusTest, InterruptFlagsReadBackFiveBits) {
    X80& x80 = Load({op::NOP});
    x80.WriteByte(0xFF0F, 0xFF);
    // 0x15 is binary 10101: bit 0 enables vertical blank, bit 2 the timer and bit 4 the joypad,
    // while bits 1 (LCD status) and 3 (serial) stay off.
    x80.WriteByte(0xFFFF, 0x15);
    EXPECT_EQ(x80.ReadByte(0xFF0F), 0x1F);
    EXPECT_EQ(x80.ReadByte(0xFFFF), 0x15);
    EXPECT_TRUE(x80.keyPressedInterruptEnabled && x80.timerOverflowInterruptEnabled && x80.vBlankInterruptEnabled);
    EXPECT_FALSE(x80.lcdcInterruptEnabled || x80.serialIOTransferCompleteInterruptEnabled);
}

TEST_F(BusTest, StatShowsCoincidenceAndTakesAWrittenMode) {
    X80& x80 = Load({op::NOP});
    x80.io.ly = 42;
    x80.WriteByte(0xFF45, 42);
    x80.WriteByte(0xFF41, 0xFF);
    EXPECT_EQ(x80.ReadByte(0xFF41), 0x7F);
    EXPECT_EQ(x80.io.lcdcMode, LcdcModeType::TransferingData);
    // The comparison follows the new value at once, without a line having to pass.
    x80.WriteByte(0xFF45, 41);
    EXPECT_EQ(x80.ReadByte(0xFF41) & 0x04, 0);
}

TEST_F(BusTest, DmaCopies160BytesIntoOam) {
    X80& x80 = Load({op::NOP});
    // The pattern gives each byte of the page its own value, so a shifted copy would be noticed.
    for (int i = 0; i < 0x100; ++i) x80.WriteByte(0xC000 + i, i ^ 0x5A);
    // 0xFEA0 is the first address after the 160 bytes. A copy that ran on would replace this
    // marker with 0xA0 ^ 0x5A = 0xFA.
    x80.WriteByte(0xFEA0, 0x77);
    // The written value is the high byte of the source address: 0xC0 means 0xC000.
    x80.WriteByte(0xFF46, 0xC0);
    for (int i = 0; i < 160; ++i) ASSERT_EQ(x80.ReadByte(0xFE00 + i), i ^ 0x5A) << i;
    EXPECT_EQ(x80.ReadByte(0xFEA0), 0x77);
    EXPECT_EQ(x80.ReadByte(0xFF46), 0);
}

TEST_F(BusTest, PalettesReadBackAndRequestRebuilds) {
    X80& x80 = Load({op::NOP});
    // 0xE4 is binary 11 10 01 00, which maps each colour number to the shade of the same number;
    // entry 1 is the light grey.
    x80.WriteByte(0xFF47, 0xE4);
    EXPECT_EQ(x80.io.backgroundPalette[1], 0xFFAAAAAAu);
    // Cleared after the write, so the request seen below comes from reading the register.
    x80.tileCache.invalidateAllBackgroundTilesRequest = false;
    EXPECT_EQ(x80.ReadByte(0xFF47), 0xE4);
    EXPECT_TRUE(x80.tileCache.invalidateAllBackgroundTilesRequest);
    x80.WriteByte(0xFF49, 0x1B);
    x80.tileCache.invalidateAllSpriteTilesRequest = false;
    EXPECT_EQ(x80.ReadByte(0xFF49), 0x1B);
    EXPECT_TRUE(x80.tileCache.invalidateAllSpriteTilesRequest);
}

TEST_F(BusTest, VideoRamWritesMarkWhatTheyChange) {
    X80& x80 = Load({op::NOP});
    TileCache& cache = x80.tileCache;
    cache.invalidateAllBackgroundTilesRequest = false;
    // Both tile maps mark the same grid of 32 columns. 0x9C05 is offset 5 of its map, row 0 column
    // 5; 0x9825 is offset 0x25 = 37, row 1 column 5.
    x80.WriteByte(0x9C05, 1);
    x80.WriteByte(0x9825, 1);
    EXPECT_TRUE(cache.backgroundTileInvalidated[0][5]);
    EXPECT_TRUE(cache.backgroundTileInvalidated[1][5]);
    EXPECT_FALSE(cache.invalidateAllBackgroundTilesRequest);
    // A tile takes 16 bytes, so 0x8010 belongs to sprite tile 1. The background may show that tile
    // anywhere, hence the request for all of it.
    x80.WriteByte(0x8010, 1);
    EXPECT_TRUE(cache.spriteTileInvalidated[1]);
    EXPECT_TRUE(cache.invalidateAllBackgroundTilesRequest);
    cache.invalidateAllBackgroundTilesRequest = false;
    x80.WriteByte(0x9000, 1);
    EXPECT_TRUE(cache.invalidateAllBackgroundTilesRequest);
    EXPECT_EQ(x80.ReadByte(0x9000), 1);
}

TEST_F(BusTest, LcdcRebuildsTheBackgroundOnlyWhenASelectionChanges) {
    X80& x80 = Load({op::NOP});
    x80.tileCache.invalidateAllBackgroundTilesRequest = false;
    x80.WriteByte(0xFF40, 0x91 ^ 0x02);  // sprites on: no selection changed
    // The register holds 0x91 at the start, so the write changed bit 1 alone.
    EXPECT_FALSE(x80.tileCache.invalidateAllBackgroundTilesRequest);
    EXPECT_EQ(x80.ReadByte(0xFF40), 0x93);
    // Bit 6 selects the window's tile map, and changing it makes the drawn tiles out of date.
    x80.WriteByte(0xFF40, 0x93 ^ 0x40);
    EXPECT_TRUE(x80.tileCache.invalidateAllBackgroundTilesRequest);
}

TEST_F(BusTest, MemoryAreasAndUnlistedRegisters) {
    X80& x80 = Load({op::NOP});
    x80.WriteByte(0xE123, 0x44);  // echo of work RAM
    EXPECT_EQ(x80.ReadByte(0xC123), 0x44);
    x80.WriteByte(0xFF80, 0x12);
    x80.WriteByte(0xFFFE, 0x34);
    EXPECT_EQ(x80.ReadByte(0xFF80), 0x12);
    // The array is indexed by the low byte of the address, not by the distance from 0xFF80.
    EXPECT_EQ(x80.memory.highRam[0xFE], 0x34);
    x80.WriteByte(0xFF01, 0x99);  // serial: not implemented
    EXPECT_EQ(x80.ReadByte(0xFF01), 0);
    EXPECT_EQ(x80.ReadByte(0xFF7F), 0);
}

TEST_F(BusTest, SoundRegistersKeepTheirValuesExceptTheUnstoredOnes) {
    X80& x80 = Load({op::NOP});
    EXPECT_EQ(x80.ReadByte(0xFF11), 0xBF);  // power-up value
    x80.WriteByte(0xFF30, 0xA5);
    EXPECT_EQ(x80.ReadByte(0xFF30), 0xA5);
    // Writes to these addresses are not kept, so they read 0 and not 0x77.
    for (int address : {0xFF15, 0xFF1F, 0xFF24, 0xFF26, 0xFF2F}) {
        x80.WriteByte(address, 0x77);
        EXPECT_EQ(x80.ReadByte(address), 0) << std::hex << address;
    }
}

}  // namespace
}  // namespace emulator::testing
