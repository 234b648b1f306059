// The frame schedule and the emulator's outer operations: modes and interrupt requests per line,
// waking from HALT at V-blank, picture hand-over, buttons, and loading one game after another.
#include <gtest/gtest.h>

#include "emulator/Emulator.h"
#include "emulator/EmulatorError.h"
#include "emulator/testing/RomBuilder.h"
#include "support/MemorySaveStore.h"
#include "support/RecordingVideo.h"

namespace emulator::testing {
namespace {

class EmulatorTest : public ::testing::Test {
protected:
    X80& Load(RomBuilder& builder) {
        emulator.LoadRom(builder.Build());
        return *emulator.Cpu();
    }

    RecordingVideo video;
    MemorySaveStore store;
    Emulator emulator{video, nullptr, &store};
};

TEST_F(EmulatorTest, StartsWithABlackPictureOfTheScreenSize) {
    EXPECT_EQ(video.width, 160);
    EXPECT_EQ(video.height, 144);
    EXPECT_EQ(emulator.pixels[0], 0xFF000000u);
    EXPECT_THROW(emulator.RunNextStep(), EmulatorError);
}

TEST_F(EmulatorTest, AFrameGrants154LinesOf4560Ticks) {
    RomBuilder builder;
    builder.At(0x100).Emit({op::DI, op::NOP, op::JR, 0xFD});  // 4 + 4 + 12 ticks per round
    X80& x80 = Load(builder);
    emulator.UpdateModel(false);
    EXPECT_EQ(x80.io.ly, 153);
    EXPECT_EQ(x80.io.lcdcMode, LcdcModeType::VBlank);
    // The loop is NOP + JR, 16 ticks for two instructions, over 702,240 ticks.
    EXPECT_NEAR(static_cast<double>(x80.instructionCount), 702240.0 / 16 * 2, 200);
}

TEST_F(EmulatorTest, HaltedCpuWakesAtVBlankAndRunsTheHandlerFirst) {
    RomBuilder builder;
    builder.At(0x40).Emit({op::LDH_A_n, 0x44, op::LD_B_A, op::RETI});
    builder.At(0x100)
        .Emit({op::LD_A_n, 0x01, op::LDH_n_A, 0xFF, op::EI})
        .Label("idle")
        .Emit({op::HALT})
        .Jr(op::JR, "idle");
    X80& x80 = Load(builder);
    x80.B = 0;
    emulator.UpdateModel(false);
    EXPECT_EQ(x80.B, 144);  // LY as the handler saw it
}

TEST_F(EmulatorTest, LcdStatusRequestsFollowTheirEnables) {
    RomBuilder builder;
    builder.At(0x100).Emit({op::DI}).Label("spin").Jr(op::JR, "spin");
    X80& x80 = Load(builder);
    x80.lcdcInterruptEnabled = true;
    x80.WriteByte(0xFF45, 150);
    x80.WriteByte(0xFF41, 0x40);  // coincidence only
    emulator.UpdateModel(false);
    EXPECT_TRUE(x80.lcdcInterruptRequested);
    x80.lcdcInterruptRequested = false;
    x80.WriteByte(0xFF45, 200);  // never reached
    emulator.UpdateModel(false);
    EXPECT_FALSE(x80.lcdcInterruptRequested);
    x80.lcdcInterruptEnabled = false;
    x80.WriteByte(0xFF41, 0x38);  // every mode, but the source is off
    emulator.UpdateModel(false);
    EXPECT_FALSE(x80.lcdcInterruptRequested);
    EXPECT_FALSE(x80.vBlankInterruptRequested);
}

TEST_F(EmulatorTest, RunNextStepHandsOverAComposedPicture) {
    RomBuilder builder;
    builder.At(0x100).Emit({op::DI}).Label("spin").Jr(op::JR, "spin");
    Load(builder);
    for (int i = 0; i < 100000 && video.frames == 0; ++i) emulator.RunNextStep();  // at most once per 1/59.7 s
    ASSERT_EQ(video.frames, 1);
    ASSERT_EQ(video.pixels.size(), 23040u);
    EXPECT_EQ(video.pixels[0], 0xFFFFFFFFu);  // power-up palette, tile 0 all colour 0
}

TEST_F(EmulatorTest, SetInputMapsButtonsToKeys) {
    RomBuilder builder;
    X80& x80 = Load(builder);
    emulator.SetInput(EmulatorBase::Button::Select, true);
    emulator.SetInput(EmulatorBase::Button::Right, true);
    EXPECT_TRUE(x80.io.selectButtonPressed);
    EXPECT_TRUE(x80.io.rightKeyPressed);
    emulator.SetInput(EmulatorBase::Button::Select, false);
    EXPECT_FALSE(x80.io.selectButtonPressed);
}

TEST_F(EmulatorTest, LoadingAGameSavesThePreviousOneFirst) {
    RomBuilder first(0x03, 0x00, 0x02);
    first.Title("FIRST");
    X80& x80 = Load(first);
    x80.WriteByte(0xA000, 0x42);
    RomBuilder again(0x03, 0x00, 0x02);
    again.Title("FIRST");
    X80& reloaded = Load(again);
    EXPECT_EQ(reloaded.ReadByte(0xA000), 0x42);  // the reload sees what was played
    EXPECT_EQ(store.files["FIRST"][0], 0x42);
}

TEST_F(EmulatorTest, AFailedLoadKeepsTheRunningGame) {
    RomBuilder good;
    good.Title("GOOD");
    Load(good);
    EXPECT_THROW(emulator.LoadRom(RomBuilder(0x04).Build()), EmulatorError);
    EXPECT_EQ(emulator.LoadedGame()->title, "GOOD");
    EXPECT_NO_THROW(emulator.UpdateModel(false));
}

TEST_F(EmulatorTest, RunFailuresCarryTheirMessage) {
    struct Case {
        RomBuilder rom;
        const char* message;
    } cases[] = {
        {RomBuilder(0x09), "Invalid cartridge read: 100"},
        {RomBuilder(0x00), "Unknown instruction: ED at PC=101"},
        {RomBuilder(0x01), "Invalid cartridge read: 4000"},
    };
    cases[1].rom.At(0x100).Emit({0xED});
    cases[2].rom.At(0x100).Emit({op::LD_A_n, 0x05, op::LD_nn_A, 0x00, 0x20, op::LD_A_nn, 0x00, 0x40});  // bank 5 of 2
    for (Case& c : cases) {
        emulator.LoadRom(c.rom.Build());
        try {
            emulator.UpdateModel(true);
            ADD_FAILURE() << "no failure, expected " << c.message;
        } catch (const EmulatorError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace emulator::testing

namespace emulator::testing {
namespace {

// Instruction bytes come through a window on the current code page; these programs move code under
// the window (bank switches, self-modifying code) and run code from memory the window never maps.
TEST_F(EmulatorTest, CodeRunsFromWhateverTheMemoryMapShowsNow) {
    RomBuilder builder(0x01, 0x01);                                                             // MBC1, 4 banks
    builder.At(0x100).Emit({op::LD_A_n, 0x02, op::LD_nn_A, 0x00, 0x20, op::CALL, 0x00, 0x40});  // bank 2, call into it
    // Bank 2 switches to bank 3 under its own feet; execution continues in bank 3 at the next address.
    builder.At(2 * 0x4000).Emit({op::LD_B_n, 0x22, op::LD_A_n, 0x03, op::LD_nn_A, 0x00, 0x20});
    builder.At(3 * 0x4000 + 7).Emit({op::LD_C_n, 0x33, op::RET});
    builder.At(0x108).Emit({
        op::LD_HL_nn, 0x00,        0xC0,    op::LD_HL_n, op::INC_A,  // C000: INC A
        op::INC_HL,   op::LD_HL_n, op::RET,                          // C001: RET
        op::XOR_A,    op::CALL,    0x00,    0xC0,                    // A = 1
        op::LD_HL_nn, 0x00,        0xC0,    op::LD_HL_n, op::DEC_A,  // rewrite C000 to DEC A
        op::CALL,     0x00,        0xC0,                             // A = 0
        op::LD_B_A,   op::LD_A_n,  op::RET, op::LDH_n_A, 0x81,      op::LD_A_n,
        op::INC_B,    op::LDH_n_A, 0x80,    op::CALL,    0x80,      0xFF,  // high RAM: INC B; RET
    });
    builder.At(0x12B).Label("done").Jr(op::JR, "done");
    X80& x80 = Load(builder);
    x80.SP = 0xDFF0;
    x80.Run(2000);
    EXPECT_EQ(x80.C, 0x33);
    EXPECT_EQ(x80.A, op::INC_B);
    EXPECT_EQ(x80.B, 1);  // 0 from the rewritten routine, + 1 in high RAM
}

TEST_F(EmulatorTest, AnInstructionAcrossTwoBanksTakesItsOperandsFromBoth) {
    RomBuilder builder(0x01, 0x01);  // MBC1, 4 banks: bank 2 at 0x4000 is not next to bank 0 in the image
    builder.At(0x100).Emit({op::LD_A_n, 0x02, op::LD_nn_A, 0x00, 0x20, op::JP, 0xFE, 0x3F});
    builder.At(0x3FFE).Emit({op::LD_BC_nn, 0x34});                        // its high byte comes from bank 2
    builder.At(2 * 0x4000).Emit({0x12, op::LD_D_n, 0x77, op::JR, 0xFE});  // and so does what follows
    builder.At(1 * 0x4000).Emit({0x99, op::LD_D_n, 0x11, op::JR, 0xFE});  // (not bank 1)
    X80& x80 = Load(builder);
    x80.Run(200);
    EXPECT_EQ(x80.B, 0x12);
    EXPECT_EQ(x80.C, 0x34);
    EXPECT_EQ(x80.D, 0x77);
}

// A failure leaves the CPU as it stood: the failing instruction charged and counted when it had
// begun, PC past the bytes it had fetched; an opcode that cannot be fetched charges nothing.
TEST_F(EmulatorTest, AFailureLeavesTheStateWhereTheInstructionStopped) {
    struct Case {
        int opcode;  // at 0x105, after selecting the missing bank 7
        int pc, ticks;
        std::uint64_t instructions;
    } cases[] = {
        {op::LD_A_nn, 0x108, 7 + 13 + 13, 3},  // the read of 0x4000 fails
        {op::JP, 0x4000, 7 + 13 + 10, 3},      // the opcode fetch at 0x4000 fails
    };
    for (const Case& c : cases) {
        RomBuilder builder(0x01, 0x01);
        builder.At(0x100).Emit({op::LD_A_n, 0x07, op::LD_nn_A, 0x00, 0x20, c.opcode, 0x00, 0x40});
        X80& x80 = Load(builder);
        EXPECT_THROW(x80.Run(1000), EmulatorError);
        EXPECT_EQ(x80.PC, c.pc) << c.opcode;
        EXPECT_EQ(x80.ticks, c.ticks) << c.opcode;
        EXPECT_EQ(x80.instructionCount, c.instructions) << c.opcode;
        EXPECT_EQ(x80.A, 0x07) << c.opcode;
    }
}

}  // namespace
}  // namespace emulator::testing
