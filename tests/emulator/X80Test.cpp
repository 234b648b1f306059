// The CPU's state machine: HALT, interrupt entry and priority, EI/RETI, PC wrap, the failing
// opcode and the register dump.
#include "emulator/EmulatorError.h"
#include "support/CpuFixture.h"

namespace emulator::testing {
namespace {

using X80Test = CpuFixture;

TEST_F(X80Test, HaltWithInterruptsOffExecutesTheNextByteTwice) {
    X80& x80 = Load({op::DI, op::HALT, op::INC_A, op::NOP});
    x80.A = 0;
    for (int i = 0; i < 4; ++i) x80.Step();
    EXPECT_EQ(x80.A, 2);
    EXPECT_FALSE(x80.halted);
    EXPECT_EQ(x80.PC, 0x103);
}

TEST_F(X80Test, HaltBeforeATwoByteInstructionReadsItsOpcodeAsOperand) {
    X80& x80 = Load({op::DI, op::HALT, op::LD_A_n, 0x42});
    for (int i = 0; i < 4; ++i) x80.Step();
    EXPECT_EQ(x80.A, op::LD_A_n);  // LD A,n took its own opcode byte as n
    EXPECT_EQ(x80.PC, 0x104);      // and then 0x42 (LD B,D) ran as an instruction
}

TEST_F(X80Test, HaltWithInterruptsOnStaysHaltedCountingFourTicks) {
    X80& x80 = Load({op::EI, op::HALT, op::INC_A});
    x80.Step();
    x80.Step();
    ASSERT_TRUE(x80.halted);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(StepTicks(), 4);
    EXPECT_TRUE(x80.halted);
    EXPECT_EQ(x80.PC, 0x102);
}

TEST_F(X80Test, EiTakesAPendingInterruptAtTheVeryNextStep) {
    RomBuilder builder;
    builder.At(0x40).Emit({op::INC_B, op::RETI});
    builder.At(0x100).Emit({op::EI, op::NOP});
    X80& x80 = Load(builder);
    x80.vBlankInterruptEnabled = x80.vBlankInterruptRequested = true;
    x80.interruptsEnabled = false;
    x80.B = 0;
    x80.SP = 0xD000;
    x80.Step();                      // EI
    EXPECT_EQ(StepTicks(), 11 + 4);  // the entry's push, then INC B of the handler in the same step
    EXPECT_EQ(x80.B, 1);
    EXPECT_EQ(x80.PC, 0x41);
    EXPECT_FALSE(x80.interruptsEnabled);
    EXPECT_FALSE(x80.vBlankInterruptRequested);
    EXPECT_EQ(x80.ReadWord(0xCFFE), 0x101);
}

TEST_F(X80Test, VBlankIsTakenFirstAndTheTimerAfterReti) {
    RomBuilder builder;
    builder.At(0x40).Emit({op::INC_B, op::RETI});
    builder.At(0x50).Emit({op::INC_A, op::RETI});
    builder.At(0x100).Emit({op::NOP, op::NOP});
    X80& x80 = Load(builder);
    x80.SP = 0xD000;
    x80.A = x80.B = 0;
    x80.vBlankInterruptEnabled = x80.timerOverflowInterruptEnabled = true;
    x80.vBlankInterruptRequested = x80.timerOverflowInterruptRequested = true;
    x80.Step();
    EXPECT_EQ(x80.B, 1);
    EXPECT_TRUE(x80.timerOverflowInterruptRequested);
    x80.Step();  // RETI
    EXPECT_TRUE(x80.interruptsEnabled);
    x80.Step();  // timer handler's INC A, entered from 0x100
    EXPECT_EQ(x80.A, 1);
    EXPECT_EQ(x80.ReadWord(x80.SP), 0x100);
}

TEST_F(X80Test, ARequestWithoutItsEnableIsNotTaken) {
    X80& x80 = Load({op::NOP});
    x80.lcdcInterruptRequested = true;
    x80.Step();
    EXPECT_EQ(x80.PC, 0x101);
    EXPECT_TRUE(x80.lcdcInterruptRequested);
}

TEST_F(X80Test, AnInterruptWakesAHaltedCpu) {
    RomBuilder builder;
    builder.At(0x48).Emit({op::INC_B, op::RETI});
    builder.At(0x100).Emit({op::EI, op::HALT, op::INC_A});
    X80& x80 = Load(builder);
    x80.SP = 0xD000;
    x80.A = x80.B = 0;
    x80.Step();
    x80.Step();
    ASSERT_TRUE(x80.halted);
    x80.lcdcInterruptEnabled = x80.lcdcInterruptRequested = true;
    x80.Step();
    EXPECT_FALSE(x80.halted);
    EXPECT_EQ(x80.B, 1);
    x80.Step();  // RETI back to the byte after HALT
    x80.Step();
    EXPECT_EQ(x80.A, 1);
}

TEST_F(X80Test, RunStopsAtTheBudgetAndCarriesTheOvershoot) {
    X80& x80 = Load({op::JR, 0xFE});  // 12 ticks forever
    x80.Run(100);                     // 9 jumps = 108 ticks
    EXPECT_EQ(x80.ticks, 8);
    EXPECT_EQ(x80.instructionCount, 9u);
}

TEST_F(X80Test, RunReturnsWhenTheCpuHaltsAndSkipsTheRest) {
    X80& x80 = Load({op::EI, op::HALT});
    x80.Run(1000);  // EI 4 + HALT 4 = 8 ticks, then (1000 - 8) AND 3
    EXPECT_TRUE(x80.halted);
    EXPECT_EQ(x80.ticks, (1000 - 8) & 3);
}

TEST_F(X80Test, RunNoticesAnInterruptEnabledMidBudget) {
    RomBuilder builder;
    builder.At(0x60).Emit({op::INC_B, op::JR, 0xFE});
    builder.At(0x100).Emit({op::LD_A_n, 0x10, op::LDH_n_A, 0xFF, op::JR, 0xFE});  // IE = joypad
    X80& x80 = Load(builder);
    x80.SP = 0xD000;
    x80.B = 0;
    x80.keyPressedInterruptRequested = true;
    x80.Run(200);
    EXPECT_EQ(x80.B, 1);
    EXPECT_GE(x80.PC, 0x61);
}

TEST_F(X80Test, PushAfThenPopBcShowsTheFlagImage) {
    const std::pair<const char*, int> cases[] = {{"Z", 0x80}, {"C", 0x40}, {"H", 0x20}, {"N", 0x10}, {"ZCHN", 0xF0}};
    for (const auto& [flags, image] : cases) {
        X80& x80 = Load({op::PUSH_AF, op::POP_BC});
        x80.SP = 0xD000;
        const std::string f = flags;
        x80.FZ = f.find('Z') != std::string::npos;
        x80.FC = f.find('C') != std::string::npos;
        x80.FH = f.find('H') != std::string::npos;
        x80.FN = f.find('N') != std::string::npos;
        x80.Step();
        x80.Step();
        EXPECT_EQ(x80.C, image) << flags;
        EXPECT_EQ(x80.B, x80.A) << flags;
    }
}

TEST_F(X80Test, PcWrapsFromFFFFToZero) {
    RomBuilder builder;
    builder.At(0x0000).Emit({op::INC_A});
    X80& x80 = Load(builder);
    x80.WriteByte(0xFFFF, 0x00);  // IE reads as NOP
    x80.PC = 0xFFFF;
    x80.A = 0;
    x80.Step();
    EXPECT_EQ(x80.PC, 0x10000);  // reduced at the start of the next step
    x80.Step();
    EXPECT_EQ(x80.A, 1);
    EXPECT_EQ(x80.PC, 1);
}

TEST_F(X80Test, OpcodeEdEndsTheRunWithItsMessage) {
    X80& x80 = Load({op::NOP, 0xED});
    x80.Step();
    try {
        x80.Step();
        FAIL() << "0xED executed";
    } catch (const EmulatorError& e) {
        EXPECT_STREQ(e.what(), "Unknown instruction: ED at PC=102");
    }
}

// The instruction loop reads code through windows on host memory and runs it in stretches; these
// programs run off the end of one and run long (more in EmulatorTest, on bank controllers).

TEST_F(X80Test, CodeRunsOnFromTheCartridgeIntoVideoRam) {
    const struct {
        const char* how;
        int pc;
    } cases[] = {{"straight on", 0x7000}, {"by a jump", 0x7FFF}};
    for (const auto& c : cases) {
        RomBuilder builder;
        // The densest code there is, LD BC,0x0101 over and over, up to 0x7FFE.
        for (int address = 0x7000; address < 0x7FFF; ++address) builder.At(address).Emit({op::LD_BC_nn});
        builder.At(0x7FFF).Emit({op::LD_A_n});
        X80& x80 = Load(builder);
        const int program[] = {0x41, op::INC_A, op::JR, 0xFE};  // n of LD A,n, then INC A and a loop
        for (int i = 0; i < 4; ++i) x80.WriteByte(0x8000 + i, program[i]);
        x80.PC = c.pc;
        x80.Run(20000);
        EXPECT_EQ(x80.A, 0x42) << c.how;
        EXPECT_EQ(x80.PC, 0x8002) << c.how;
    }
}

TEST_F(X80Test, ALongBudgetRunsStraightCodeToTheTick) {
    X80& x80 = Load({});  // NOPs all the way to 0x7FFF
    x80.PC = 0x150;
    x80.Run(100000);
    EXPECT_EQ(x80.instructionCount, 25000u);
    EXPECT_EQ(x80.ticks, 0);
    EXPECT_EQ(x80.PC, 0x150 + 25000);
}

TEST_F(X80Test, ToStringDumpsRegistersInHexAndFlagsAsWords) {
    X80& x80 = Load({op::NOP});
    x80.io.scrollX = 12;
    EXPECT_EQ(
        x80.ToString(),
        "PC=100 A=1 B=0 C=13 D=0 E=D8 H=1 L=4D halted=False SP=FFFE FZ=True FH=True FC=False FN=True IV=False "
        "IL=False IK=False IT=False INT=True scrollX=12 scrollY=0 ly=0 lyCompare=0 LHIE=False LYIE=False LOIE=False");
}

}  // namespace
}  // namespace emulator::testing
