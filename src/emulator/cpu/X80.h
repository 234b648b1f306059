#pragma once
// The console CPU with everything on its bus: registers and flags, the instruction set, interrupt
// entry, the memory map, the I/O registers and the picture's tile caches.
//
//   X80 / PowerUp          a new CPU for a cartridge; the power-up register and I/O values
//   Step / Run             one instruction; instructions until a tick budget is spent or the CPU halts
//   Interrupt              the interrupt entry sequence, to a given vector
//   KeyChanged             a console button changed (joypad interrupt)
//   ReadByte / WriteByte / ReadWord / WriteWord   the bus
//   ToString               one-line register dump
//   Add ... DecimallyAdjustA and friends           the instruction operations the dispatch tables call
#include "emulator/ICartridge.h"
#include "emulator/cpu/IoRegisters.h"
#include "emulator/cpu/MemoryMap.h"
#include "emulator/video/TileCache.h"

#include <climits>
#include <cstdint>
#include <string>

namespace emulator {

class X80 {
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
    /// Enters an interrupt handler at `address` as an interrupt would.
    void Interrupt(int address);
    /// Sets one button ('a', 'b', 'c' Select, 'd', 'l', 'r', 's' Start, 'u'); requests the joypad interrupt if enabled.
    void KeyChanged(char keyCode, bool pressed);
    /// The one-line register dump.
    std::string ToString() const;

    /// Reads the byte at address (reduced to 16 bits).
    int ReadByte(int address)
    {
        address &= 0xFFFF;
        if (const std::uint8_t* page = memory.readPages[static_cast<unsigned>(address) >> 8]) return page[address & 0xFF];
        return ReadSlow(address);
    }
    /// Writes the byte value (0-255) at address (reduced to 16 bits).
    void WriteByte(int address, int value)
    {
        address &= 0xFFFF;
        if (std::uint8_t* page = memory.writePages[static_cast<unsigned>(address) >> 8]) {
            page[address & 0xFF] = static_cast<std::uint8_t>(value);
            return;
        }
        WriteSlow(address, value);
    }
    /// Writes at high x 256 + low and adds 7 ticks.
    void WriteByte(int high, int low, int value);
    /// Little-endian word at address.
    int ReadWord(int address) { return ReadByte(address) | (ReadByte(address + 1) << 8); }
    /// Writes a little-endian word at address.
    void WriteWord(int address, int value);

    // Instruction operations (flag rules of the instruction set; ticks come from the tick tables).
    void Add(int n);
    void AddWithCarry(int n);
    void Sub(int n);
    void SubWithBorrow(int n);
    void Compare(int n);
    void And(int n);
    void Xor(int n);
    void Or(int n);
    int Increment(int value);
    int Decrement(int value);
    void AddToHL(int value);
    void RotateALeft();
    void RotateARight();
    void RotateALeftThroughCarry();
    void RotateARightThroughCarry();
    int RotateLeft(int value);
    int RotateRight(int value);
    int RotateLeftThroughCarry(int value);
    int RotateRightThroughCarry(int value);
    int ShiftLeft(int value);
    int SignedShiftRight(int value);
    int UnsignedShiftRight(int value);
    static int Swap(int value) { return ((value & 0x0F) << 4) | (value >> 4); }
    void TestBit(int bit, int value);
    void ComplementA();
    void SetCarryFlag();
    void ComplementCarryFlag();
    void DecimallyAdjustA();
    void Halt();
    void EnableInterrupts();
    void ReturnFromInterrupt();
    void PushWord(int value);
    int PopWord();
    void Push(int high, int low);
    void PopAF();
    int FlagImage() const { return (FZ << 7) | (FC << 6) | (FH << 5) | (FN << 4); }
    /// Reads the byte at PC and advances PC.
    int FetchByte() { return ReadByte(PC++); }
    /// Reads the little-endian word at PC and advances PC by two.
    int FetchWord()
    {
        const int low = FetchByte();
        return low | (FetchByte() << 8);
    }
    /// Makes the running loop re-examine interrupts and halting before the next instruction.
    void RequestEventCheck() { eventLimit_ = INT_MIN; }

    // Registers (always 0-255; pairs are high x 256 + low), flags and state.
    int A = 0, B = 0, C = 0, D = 0, E = 0, H = 0, L = 0;
    int PC = 0;
    int SP = 0;
    bool FZ = false, FC = false, FH = false, FN = false;
    bool halted = false;
    bool interruptsEnabled = true;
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
    IoRegisters io;
    TileCache tileCache;

    int HL() const { return (H << 8) | L; }
    void SetHL(int value)
    {
        H = (value >> 8) & 0xFF;
        L = value & 0xFF;
    }

private:
    bool EnterPendingInterrupt();
    void Execute(int opcode);
    int ReadSlow(int address);
    void WriteSlow(int address, int value);
    int ReadInterruptFlags(bool requests) const;
    void WriteInterruptFlags(bool requests, int value);
    [[noreturn]] void InvalidCartridgeAccess(const char* kind, int address) const;

    friend class IoRegisters;

    int eventLimit_ = INT_MAX;
};

} // namespace emulator
