#pragma once
// The console CPU with everything on its bus: registers and flags (CpuRegisters), interrupt
// state, the memory map, the I/O registers and the picture's tile caches. The instructions
// themselves run in Interpreter.
//
//   X80 / PowerUp          a new CPU for a cartridge; the power-up register and I/O values
//   Step / Run             one instruction; instructions until a tick budget is spent or the CPU halts
//   Interrupt              the interrupt entry sequence, to a given vector
//   KeyChanged             a console button changed (joypad interrupt)
//   ReadByte / WriteByte / ReadWord / WriteWord   the bus
//   ToString               one-line register dump
#include <array>
#include <cstdint>
#include <string>

#include "emulator/ICartridge.h"
#include "emulator/cpu/CpuRegisters.h"
#include "emulator/cpu/IoRegisters.h"
#include "emulator/cpu/MemoryMap.h"
#include "emulator/video/TileCache.h"

namespace emulator {

class X80 : public CpuRegisters {
public:
    /// A CPU for one cartridge (null: nothing answers behind the cartridge area); PowerUp comes next.
    explicit X80(ICartridge* cartridge);
    X80(const X80&) = delete;
    X80& operator=(const X80&) = delete;

    /// Sets the power-up registers and I/O values; execution starts at 0x0100.
    void PowerUp();
    /// Executes one instruction, after taking a pending interrupt; adds its ticks to `ticks`.
    void Step();
    /// Steps until `ticks` reaches maxTicks (the overshoot is carried) or the CPU halts (the rest is skipped).
    void Run(int maxTicks);
    /// Enters an interrupt handler at `address` as an interrupt would: IME and HALT off, PC pushed (11 ticks).
    void Interrupt(int address);
    /// Sets one button ('a', 'b', 'c' Select, 'd', 'l', 'r', 's' Start, 'u'); requests the joypad interrupt if enabled.
    void KeyChanged(char keyCode, bool pressed);
    /// The one-line register dump.
    std::string ToString() const;

    /// Reads the byte at address (reduced to 16 bits).
    int ReadByte(int address) {
        address &= 0xFFFF;
        if (const std::uint8_t* page = memory.readPages[static_cast<unsigned>(address) >> 8])
            return page[address & 0xFF];
        return ReadSlow(address);
    }
    /// Writes the byte value (0-255) at address (reduced to 16 bits).
    void WriteByte(int address, int value) {
        address &= 0xFFFF;
        if (std::uint8_t* page = memory.writePages[static_cast<unsigned>(address) >> 8])
            page[address & 0xFF] = static_cast<std::uint8_t>(value);
        else
            WriteSlow(address, value);
    }
    /// Writes at high x 256 + low and adds 7 ticks.
    void WriteByte(int high, int low, int value);
    /// Little-endian word at address.
    int ReadWord(int address) { return ReadByte(address) | (ReadByte(address + 1) << 8); }
    /// Writes a little-endian word at address.
    void WriteWord(int address, int value);

    bool halted = false;
    bool interruptsEnabled = true;
    /// One-shot latch of HALT with interrupts off: the next opcode fetch does not advance PC.
    bool stopCounting = false;
    int ticks = 0;
    /// Instructions executed since creation (a diagnostic figure; halted steps are not counted).
    std::uint64_t instructionCount = 0;

    // Interrupt requests (IF) and enables (IE).
    bool vBlankInterruptRequested = false, lcdcInterruptRequested = false, timerOverflowInterruptRequested = false;
    bool serialIOTransferCompleteInterruptRequested = false, keyPressedInterruptRequested = false;
    bool vBlankInterruptEnabled = false, lcdcInterruptEnabled = false, timerOverflowInterruptEnabled = false;
    bool serialIOTransferCompleteInterruptEnabled = false, keyPressedInterruptEnabled = false;

    ICartridge* cartridge;
    MemoryMap memory;
    /// The instruction loop's jump table (addresses of its own code, for the unprefixed opcodes
    /// and then those after 0xCB), filled by its first run. It lives here because the CPU's
    /// address is what the loop always keeps in a machine register: a table reached through it
    /// costs no register and no address arithmetic per instruction.
    std::array<const void*, 512> dispatch{};
    IoRegisters io;
    TileCache tileCache;

    // The interpreter's way into the bus and the interrupt sources.
    /// Whether an interrupt is both requested and enabled.
    bool InterruptPending() const {
        return (vBlankInterruptRequested && vBlankInterruptEnabled) ||
               (lcdcInterruptRequested && lcdcInterruptEnabled) ||
               (timerOverflowInterruptRequested && timerOverflowInterruptEnabled) ||
               (serialIOTransferCompleteInterruptRequested && serialIOTransferCompleteInterruptEnabled) ||
               (keyPressedInterruptRequested && keyPressedInterruptEnabled);
    }
    /// The vector of the first interrupt both enabled and requested (its request cleared), or 0 for none.
    int TakePendingInterrupt();
    /// Everything the page tables do not map directly; may throw EmulatorError.
    int ReadSlow(int address);
    /// As ReadSlow; returns true when the write may have made an interrupt takeable (IF, IE) or changed the memory map.
    bool WriteSlow(int address, int value);

private:
    friend class IoRegisters;

    int ReadInterruptFlags(bool requests) const;
    void WriteInterruptFlags(bool requests, int value);
};

}  // namespace emulator
