#include "emulator/cpu/X80.h"

#include "emulator/EmulatorError.h"
#include "emulator/cpu/OpcodeTable.h"

#include <fmt/format.h>

namespace emulator {
namespace {

const char* Bool(bool value) { return value ? "True" : "False"; }

bool IsCartridgeArea(int address) { return address < 0x8000 || (address >= 0xA000 && address < 0xC000); }

struct InterruptSource {
    bool X80::*requested;
    bool X80::*enabled;
    int vector;
};

// Examined in this order: the first source both enabled and requested wins.
constexpr InterruptSource kInterruptSources[] = {
    {&X80::vBlankInterruptRequested, &X80::vBlankInterruptEnabled, 0x40},
    {&X80::lcdcInterruptRequested, &X80::lcdcInterruptEnabled, 0x48},
    {&X80::timerOverflowInterruptRequested, &X80::timerOverflowInterruptEnabled, 0x50},
    {&X80::serialIOTransferCompleteInterruptRequested, &X80::serialIOTransferCompleteInterruptEnabled, 0x58},
    {&X80::keyPressedInterruptRequested, &X80::keyPressedInterruptEnabled, 0x60},
};

} // namespace

X80::X80(ICartridge* cartridge) : cartridge(cartridge) { memory.MapCartridge(cartridge); }

void X80::PowerUp()
{
    A = 0x01;
    B = 0x00;
    C = 0x13;
    D = 0x00;
    E = 0xD8;
    H = 0x01;
    L = 0x4D;
    SP = 0xFFFE;
    PC = 0x0100;
    FZ = true;
    FC = false;
    FH = true;
    FN = true;
    io.timerModulo = 0;
    io.timerFrequency = TimerFrequencyType::hz4096;
    io.timerCounter = 0;
    io.timerRunning = false;
    constexpr std::pair<int, int> kSoundAndLcd[] = {{0xFF10, 0x80}, {0xFF11, 0xBF}, {0xFF12, 0xF3}, {0xFF14, 0xBF}, {0xFF16, 0x3F},
                                                    {0xFF17, 0x00}, {0xFF19, 0xBF}, {0xFF1A, 0x7F}, {0xFF1B, 0xFF}, {0xFF1C, 0x9F},
                                                    {0xFF1E, 0xBF}, {0xFF20, 0xFF}, {0xFF21, 0x00}, {0xFF22, 0x00}, {0xFF23, 0xBF},
                                                    {0xFF25, 0xF3}, {0xFF26, 0xF1}, {0xFF40, 0x91}};
    for (const auto& [address, value] : kSoundAndLcd) WriteByte(address, value);
    io.scrollX = io.scrollY = io.lyCompare = 0;
    WriteByte(0xFF47, 0xFC);
    WriteByte(0xFF48, 0xFF);
    WriteByte(0xFF49, 0xFF);
    io.windowX = io.windowY = 0;
    vBlankInterruptEnabled = lcdcInterruptEnabled = timerOverflowInterruptEnabled = false;
    serialIOTransferCompleteInterruptEnabled = keyPressedInterruptEnabled = false;
}

bool X80::EnterPendingInterrupt()
{
    for (const InterruptSource& source : kInterruptSources) {
        if (this->*source.enabled && this->*source.requested) {
            this->*source.requested = false;
            Interrupt(source.vector);
            ticks += 11;
            return true;
        }
    }
    return false;
}

void X80::Interrupt(int address)
{
    interruptsEnabled = false;
    halted = false;
    PushWord(PC);
    PC = address;
}

void X80::Step()
{
    if (interruptsEnabled) EnterPendingInterrupt();
    PC &= 0xFFFF;
    if (halted) {
        ticks += 4;
        return;
    }
    const int opcode = ReadByte(PC);
    if (stopCounting)
        stopCounting = false;
    else
        PC += 1;
    Execute(opcode);
}

// Between two events (EI, RETI, HALT, a write to IF or IE) nothing can make an interrupt takeable
// or the CPU halted, so the loop runs the lean form of Step and only events send it back to the
// full one. That keeps the per-instruction overhead to a fetch and a table dispatch.
void X80::Run(int maxTicks)
{
    for (;;) {
        eventLimit_ = INT_MAX;
        Step();
        if (halted) {
            ticks = (maxTicks - ticks) & 3;
            return;
        }
        const int limit = maxTicks < eventLimit_ ? maxTicks : eventLimit_;
        eventLimit_ = limit;
        while (ticks < eventLimit_) {
            PC &= 0xFFFF;
            const int opcode = ReadByte(PC);
            PC += 1;
            Execute(opcode);
        }
        if (halted) {
            ticks = (maxTicks - ticks) & 3;
            return;
        }
        if (ticks >= maxTicks) break;
    }
    ticks -= maxTicks;
}

void X80::Execute(int opcode)
{
    ++instructionCount;
    ticks += OpcodeTable::kTicks[static_cast<std::size_t>(opcode)];
    OpcodeTable::kOperations[static_cast<std::size_t>(opcode)](*this);
}

void X80::KeyChanged(char keyCode, bool pressed)
{
    switch (keyCode) {
    case 'a': io.aButtonPressed = pressed; break;
    case 'b': io.bButtonPressed = pressed; break;
    case 'c': io.selectButtonPressed = pressed; break;
    case 'd': io.downKeyPressed = pressed; break;
    case 'l': io.leftKeyPressed = pressed; break;
    case 'r': io.rightKeyPressed = pressed; break;
    case 's': io.startButtonPressed = pressed; break;
    case 'u': io.upKeyPressed = pressed; break;
    default: break;
    }
    if (keyPressedInterruptEnabled) keyPressedInterruptRequested = true;
}

std::string X80::ToString() const
{
    return fmt::format("PC={8:X} A={0:X} B={1:X} C={2:X} D={3:X} E={4:X} H={5:X} L={6:X} halted={7} SP={9:X} FZ={10} FH={11} FC={12} "
                       "FN={13} IV={14} IL={15} IK={16} IT={17} INT={18} scrollX={19} scrollY={20} ly={21} lyCompare={22} LHIE={23} "
                       "LYIE={24} LOIE={25}",
                       A, B, C, D, E, H, L, Bool(halted), PC, SP, Bool(FZ), Bool(FH), Bool(FC), Bool(FN), Bool(vBlankInterruptEnabled),
                       Bool(lcdcInterruptEnabled), Bool(keyPressedInterruptEnabled), Bool(timerOverflowInterruptEnabled),
                       Bool(interruptsEnabled), io.scrollX, io.scrollY, io.ly, io.lyCompare, Bool(io.lcdcHBlankInterruptEnabled),
                       Bool(io.lcdcLycLyCoincidenceInterruptEnabled), Bool(io.lcdcOamInterruptEnabled));
}

// ---- Bus ---------------------------------------------------------------------------------------

void X80::WriteByte(int high, int low, int value)
{
    WriteByte(high * 256 + low, value);
    ticks += 7;
}

void X80::WriteWord(int address, int value)
{
    WriteByte(address, value & 0xFF);
    WriteByte(address + 1, (value >> 8) & 0xFF);
}

int X80::ReadSlow(int address)
{
    if (IsCartridgeArea(address)) {
        if (!cartridge) InvalidCartridgeAccess("read", address);
        return cartridge->ReadByte(address);
    }
    if (address == 0xFFFF) return ReadInterruptFlags(false);
    if (address >= 0xFF80) return memory.highRam[static_cast<std::size_t>(address & 0xFF)];
    if (address >= 0xFF00) return io.Read(*this, address);
    return 0; // every other page is mapped directly
}

void X80::WriteSlow(int address, int value)
{
    if (IsCartridgeArea(address)) {
        if (!cartridge) InvalidCartridgeAccess("write", address);
        cartridge->WriteByte(address, value);
        if (address < 0x8000) memory.MapCartridge(cartridge);
    } else if (address < 0xA000) {
        memory.videoRam[static_cast<std::size_t>(address - 0x8000)] = static_cast<std::uint8_t>(value);
        tileCache.InvalidateVideoRam(address);
    } else if (address == 0xFFFF) {
        WriteInterruptFlags(false, value);
    } else if (address >= 0xFF80) {
        memory.highRam[static_cast<std::size_t>(address & 0xFF)] = static_cast<std::uint8_t>(value);
    } else if (address >= 0xFF00) {
        io.Write(*this, address, value);
    }
}

void X80::InvalidCartridgeAccess(const char* kind, int address) const
{
    throw EmulatorError(fmt::format("Invalid cartridge {0}: {1:X}", kind, address));
}

int X80::ReadInterruptFlags(bool requests) const
{
    if (requests)
        return (keyPressedInterruptRequested << 4) | (serialIOTransferCompleteInterruptRequested << 3) |
               (timerOverflowInterruptRequested << 2) | (lcdcInterruptRequested << 1) | static_cast<int>(vBlankInterruptRequested);
    return (keyPressedInterruptEnabled << 4) | (serialIOTransferCompleteInterruptEnabled << 3) | (timerOverflowInterruptEnabled << 2) |
           (lcdcInterruptEnabled << 1) | static_cast<int>(vBlankInterruptEnabled);
}

void X80::WriteInterruptFlags(bool requests, int value)
{
    bool* flags[] = {&vBlankInterruptEnabled, &lcdcInterruptEnabled, &timerOverflowInterruptEnabled, &serialIOTransferCompleteInterruptEnabled,
                     &keyPressedInterruptEnabled};
    if (requests) {
        flags[0] = &vBlankInterruptRequested;
        flags[1] = &lcdcInterruptRequested;
        flags[2] = &timerOverflowInterruptRequested;
        flags[3] = &serialIOTransferCompleteInterruptRequested;
        flags[4] = &keyPressedInterruptRequested;
    }
    for (int bit = 0; bit < 5; ++bit) *flags[bit] = ((value >> bit) & 1) != 0;
    RequestEventCheck();
}

// ---- Arithmetic and logic ----------------------------------------------------------------------

void X80::Add(int n)
{
    const int result = A + n;
    FZ = (result & 0xFF) == 0;
    FN = false;
    FH = (A & 0xF) + (n & 0xF) > 15;
    FC = result > 255;
    A = result & 0xFF;
}

void X80::AddWithCarry(int n)
{
    const int carry = FC ? 1 : 0;
    const int result = A + n + carry;
    FZ = (result & 0xFF) == 0;
    FN = false;
    FH = (A & 0xF) + (n & 0xF) + carry > 15;
    FC = result > 255;
    A = result & 0xFF;
}

void X80::Compare(int n)
{
    FZ = A == n;
    FN = true;
    FH = (A & 0xF) < (n & 0xF);
    FC = A < n;
}

void X80::Sub(int n)
{
    Compare(n);
    A = (A - n) & 0xFF;
}

void X80::SubWithBorrow(int n)
{
    const int carry = FC ? 1 : 0;
    const int result = (A - n - carry) & 0xFF;
    FN = true;
    FH = (A & 0xF) < ((n + carry) & 0xF);
    FC = A < n + carry;
    A = result;
    FZ = A == 0;
}

void X80::And(int n)
{
    A &= n;
    FZ = A == 0;
    FN = false;
    FH = true;
    FC = false;
}

void X80::Xor(int n)
{
    A ^= n;
    FZ = A == 0;
    FN = FH = FC = false;
}

void X80::Or(int n)
{
    A |= n;
    FZ = A == 0;
    FN = FH = FC = false;
}

int X80::Increment(int value)
{
    FH = (value & 0xF) == 0xF;
    value = (value + 1) & 0xFF;
    FZ = value == 0;
    FN = false;
    return value;
}

int X80::Decrement(int value)
{
    FH = (value & 0xF) == 0;
    value = (value - 1) & 0xFF;
    FZ = value == 0;
    FN = true;
    return value;
}

void X80::AddToHL(int value)
{
    const int hl = HL();
    FN = false;
    FH = (hl & 0xFFF) + (value & 0xFFF) > 0xFFF;
    FC = hl + value > 0xFFFF;
    SetHL((hl + value) & 0xFFFF);
}

void X80::ComplementA()
{
    A ^= 0xFF;
    FN = FH = true;
}

void X80::SetCarryFlag()
{
    FN = FH = false;
    FC = true;
}

void X80::ComplementCarryFlag()
{
    FN = false;
    FH = FC;
    FC = !FC;
}

void X80::DecimallyAdjustA()
{
    int a = A;
    bool carry;
    if (FN) {
        carry = FC;
        if (FC)
            a -= FH ? 0x66 : 0x60;
        else if (FH)
            a -= 6;
    } else if (FC) {
        a += FH || (a & 0xF) > 9 ? 0x66 : 0x60;
        carry = true;
    } else if (!FH) {
        if ((a & 0xF) > 9) {
            carry = a >= 0x90;
            a += carry ? 0x66 : 6;
        } else {
            carry = a >= 0xA0;
            a += carry ? 0x60 : 0;
        }
    } else {
        carry = a >= 0xA0;
        a += carry ? 0x66 : 6;
    }
    A = a & 0xFF;
    FC = carry;
    FZ = A == 0;
}

// ---- Rotates and shifts ------------------------------------------------------------------------

void X80::RotateALeft()
{
    FC = (A & 0x80) != 0;
    A = ((A << 1) | (A >> 7)) & 0xFF;
    FN = FH = false;
}

void X80::RotateARight()
{
    FC = (A & 1) != 0;
    A = (A >> 1) | ((A & 1) << 7);
    FN = FH = false;
}

void X80::RotateALeftThroughCarry()
{
    const int carry = FC ? 1 : 0;
    FC = (A & 0x80) != 0;
    A = ((A << 1) | carry) & 0xFF;
    FN = FH = false;
}

void X80::RotateARightThroughCarry()
{
    const int carry = FC ? 0x80 : 0;
    FC = (A & 1) != 0;
    A = (A >> 1) | carry;
    FN = FH = false;
}

namespace {

/// Flags of the prefixed rotates and shifts: Z from the result, N and H cleared, C the bit shifted out.
int ShiftResult(X80& cpu, int result, bool carry)
{
    cpu.FZ = result == 0;
    cpu.FN = cpu.FH = false;
    cpu.FC = carry;
    return result;
}

} // namespace

int X80::RotateLeft(int value) { return ShiftResult(*this, ((value << 1) | (value >> 7)) & 0xFF, (value & 0x80) != 0); }
int X80::RotateRight(int value) { return ShiftResult(*this, (value >> 1) | ((value & 1) << 7), (value & 1) != 0); }
int X80::RotateLeftThroughCarry(int value) { return ShiftResult(*this, ((value << 1) | (FC ? 1 : 0)) & 0xFF, (value & 0x80) != 0); }
int X80::RotateRightThroughCarry(int value) { return ShiftResult(*this, (value >> 1) | (FC ? 0x80 : 0), (value & 1) != 0); }
int X80::ShiftLeft(int value) { return ShiftResult(*this, (value << 1) & 0xFF, (value & 0x80) != 0); }
int X80::SignedShiftRight(int value) { return ShiftResult(*this, (value >> 1) | (value & 0x80), (value & 1) != 0); }
int X80::UnsignedShiftRight(int value) { return ShiftResult(*this, value >> 1, (value & 1) != 0); }

void X80::TestBit(int bit, int value)
{
    FZ = ((value >> bit) & 1) == 0;
    FN = false;
    FH = true;
}

// ---- Control -----------------------------------------------------------------------------------

void X80::Halt()
{
    if (interruptsEnabled)
        halted = true;
    else
        stopCounting = true; // no halt: the next fetch reads the byte after HALT without moving on
    RequestEventCheck();
}

void X80::EnableInterrupts()
{
    interruptsEnabled = true;
    RequestEventCheck();
}

void X80::ReturnFromInterrupt()
{
    interruptsEnabled = true;
    halted = false;
    PC = PopWord();
    RequestEventCheck();
}

// ---- Stack (wrapped at 16 bits) ----------------------------------------------------------------

void X80::PushWord(int value)
{
    SP = (SP - 2) & 0xFFFF;
    WriteByte(SP, value & 0xFF);
    WriteByte(SP + 1, (value >> 8) & 0xFF);
}

int X80::PopWord()
{
    const int value = ReadByte(SP) | (ReadByte(SP + 1) << 8);
    SP = (SP + 2) & 0xFFFF;
    return value;
}

void X80::Push(int high, int low)
{
    SP = (SP - 1) & 0xFFFF;
    WriteByte(SP, high);
    SP = (SP - 1) & 0xFFFF;
    WriteByte(SP, low);
}

void X80::PopAF()
{
    const int flags = ReadByte(SP);
    SP = (SP + 1) & 0xFFFF;
    A = ReadByte(SP);
    SP = (SP + 1) & 0xFFFF;
    FZ = (flags & 0x80) != 0;
    FC = (flags & 0x40) != 0;
    FH = (flags & 0x20) != 0;
    FN = (flags & 0x10) != 0;
}

} // namespace emulator
