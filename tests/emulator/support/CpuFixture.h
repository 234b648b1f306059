#pragma once
// A CPU on a plain 32 KiB cartridge whose bytes a test places, powered up and with the tick
// counter at zero; the program starts at 0x0100 unless the test moves PC.
#include <gtest/gtest.h>

#include <memory>

#include "emulator/cartridge/ROM.h"
#include "emulator/cpu/X80.h"
#include "emulator/testing/RomBuilder.h"

namespace emulator::testing {

class CpuFixture : public ::testing::Test {
protected:
    /// Powers up a CPU whose cartridge holds `program` at `address`.
    X80& Load(std::initializer_list<int> program, int address = 0x100) {
        RomBuilder builder;
        builder.At(address).Emit(program);
        return Load(builder);
    }
    /// Powers up a CPU on the image the builder makes.
    X80& Load(RomBuilder& builder) {
        cpu.reset();
        rom = std::make_unique<ROM>(builder.Build());
        cpu = std::make_unique<X80>(rom.get());
        cpu->PowerUp();
        cpu->ticks = 0;
        return *cpu;
    }
    /// Runs one step and returns the ticks it added.
    int StepTicks() {
        const int before = cpu->ticks;
        cpu->Step();
        return cpu->ticks - before;
    }

    std::unique_ptr<ROM> rom;
    std::unique_ptr<X80> cpu;
};

}  // namespace emulator::testing
