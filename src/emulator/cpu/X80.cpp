/*
 * Holds the processor's start-up state, its interrupt entry and the slow side of its bus, while
 * the instruction loop itself is left to Interpreter. Accesses that the page tables cannot serve
 * arrive in ReadSlow and WriteSlow, which choose between cartridge, video RAM, I/O registers, high
 * RAM and the interrupt enable byte. One table of interrupt sources sets both the priority order
 * and the bit layout of IF and IE, so the dispatch and the register access cannot disagree.
 */
#include "emulator/cpu/X80.h"

#include <fmt/format.h>

#include "emulator/EmulatorError.h"
#include "emulator/cpu/Interpreter.h"

namespace emulator {
namespace {

const char* Bool(bool value) { return value ? "True" : "False"; }

bool IsCartridgeArea(int address) { return address < 0x8000 || (address >= 0xA000 && address < 0xC000); }

// Member pointers let one row name the flags of a source on whichever X80 is at hand.
struct InterruptSource {
    bool X80::*requested;
    bool X80::*enabled;
    int vector;
};

// Examined in this order: the first source both enabled and requested wins. Source i is also bit i
// of IF and IE.
constexpr InterruptSource kInterruptSources[] = {
    {&X80::vBlankInterruptRequested, &X80::vBlankInterruptEnabled, 0x40},
    {&X80::lcdcInterruptRequested, &X80::lcdcInterruptEnabled, 0x48},
    {&X80::timerOverflowInterruptRequested, &X80::timerOverflowInterruptEnabled, 0x50},
    {&X80::serialIOTransferCompleteInterruptRequested, &X80::serialIOTransferCompleteInterruptEnabled, 0x58},
    {&X80::keyPressedInterruptRequested, &X80::keyPressedInterruptEnabled, 0x60},
};

}  // namespace

// The memory map has already set up the console's own pages. Without a cartridge its pages stay
// null, so accesses there reach the slow path and throw.
X80::X80(ICartridge* cartridge) : cartridge(cartridge) { memory.MapCartridge(cartridge); }

void X80::PowerUp() {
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
    constexpr std::pair<int, int> kSoundAndLcd[] = {
        {0xFF10, 0x80}, {0xFF11, 0xBF}, {0xFF12, 0xF3}, {0xFF14, 0xBF}, {0xFF16, 0x3F}, {0xFF17, 0x00},
        {0xFF19, 0xBF}, {0xFF1A, 0x7F}, {0xFF1B, 0xFF}, {0xFF1C, 0x9F}, {0xFF1E, 0xBF}, {0xFF20, 0xFF},
        {0xFF21, 0x00}, {0xFF22, 0x00}, {0xFF23, 0xBF}, {0xFF25, 0xF3}, {0xFF26, 0xF1}, {0xFF40, 0x91}};
    // Goes over the bus and not into the fields, so that each register's write side effects take
    // place, such as splitting the LCD control byte into its separate flags.
    for (const auto& [address, value] : kSoundAndLcd) WriteByte(address, value);
    io.scrollX = io.scrollY = io.lyCompare = 0;
    WriteByte(0xFF47, 0xFC);
    WriteByte(0xFF48, 0xFF);
    WriteByte(0xFF49, 0xFF);
    io.windowX = io.windowY = 0;
    vBlankInterruptEnabled = lcdcInterruptEnabled = timerOverflowInterruptEnabled = false;
    serialIOTransferCompleteInterruptEnabled = keyPressedInterruptEnabled = false;
}

// Clears the request of the winner only. With vertical blank and timer both pending and enabled,
// this call returns 0x40 and the timer waits for a later one. The master flag interruptsEnabled is
// not tested here, so that is up to the caller. No vector is 0, which leaves 0 free to mean none.
int X80::TakePendingInterrupt() {
    for (const InterruptSource& source : kInterruptSources) {
        if (this->*source.enabled && this->*source.requested) {
            this->*source.requested = false;
            return source.vector;
        }
    }
    return 0;
}

// Clearing the master flag keeps further interrupts out until the program enables them again. With
// SP at 0xFFFE, the low byte of PC goes to 0xFFFC and the high byte to 0xFFFD.
void X80::Interrupt(int address) {
    interruptsEnabled = false;
    halted = false;
    SP = (SP - 2) & 0xFFFF;
    WriteWord(SP, PC);
    ticks += 11;  // the push
    PC = address;
}

void X80::Step() { Interpreter::Run(*this, 0, true); }

void X80::Run(int maxTicks) { Interpreter::Run(*this, maxTicks, false); }

void X80::KeyChanged(char keyCode, bool pressed) {
    switch (keyCode) {
        case 'a':
            io.aButtonPressed = pressed;
            break;
        case 'b':
            io.bButtonPressed = pressed;
            break;
        case 'c':
            io.selectButtonPressed = pressed;
            break;
        case 'd':
            io.downKeyPressed = pressed;
            break;
        case 'l':
            io.leftKeyPressed = pressed;
            break;
        case 'r':
            io.rightKeyPressed = pressed;
            break;
        case 's':
            io.startButtonPressed = pressed;
            break;
        case 'u':
            io.upKeyPressed = pressed;
            break;
        default:
            break;
    }
    if (keyPressedInterruptEnabled) keyPressedInterruptRequested = true;
}

// The placeholders are numbered because the text order differs from the argument order: PC is
// printed first but is argument 8. Inserting an argument shifts every index after it.
std::string X80::ToString() const {
    return fmt::format(
        "PC={8:X} A={0:X} B={1:X} C={2:X} D={3:X} E={4:X} H={5:X} L={6:X} halted={7} SP={9:X} FZ={10} FH={11} FC={12} "
        "FN={13} IV={14} IL={15} IK={16} IT={17} INT={18} scrollX={19} scrollY={20} ly={21} lyCompare={22} LHIE={23} "
        "LYIE={24} LOIE={25}",
        A, B, C, D, E, H, L, Bool(halted), PC, SP, Bool(FZ), Bool(FH), Bool(FC), Bool(FN), Bool(vBlankInterruptEnabled),
        Bool(lcdcInterruptEnabled), Bool(keyPressedInterruptEnabled), Bool(timerOverflowInterruptEnabled),
        Bool(interruptsEnabled), io.scrollX, io.scrollY, io.ly, io.lyCompare, Bool(io.lcdcHBlankInterruptEnabled),
        Bool(io.lcdcLycLyCoincidenceInterruptEnabled), Bool(io.lcdcOamInterruptEnabled));
}

// ---- Bus ---------------------------------------------------------------------------------------

void X80::WriteByte(int high, int low, int value) {
    WriteByte(high * 256 + low, value);
    ticks += 7;
}

// Low byte first: 0x1234 puts 0x34 at address and 0x12 after it. Each byte is a bus write of its
// own, so the word may straddle two pages that are mapped differently.
void X80::WriteWord(int address, int value) {
    WriteByte(address, value & 0xFF);
    WriteByte(address + 1, (value >> 8) & 0xFF);
}

int X80::ReadSlow(int address) {
    if (IsCartridgeArea(address)) {
        if (!cartridge) throw EmulatorError(fmt::format("Invalid cartridge read: {0:X}", address));
        return cartridge->ReadByte(address);
    }
    // The tests run from the top address down, so 0xFFFF must be caught before the high RAM range
    // that would include it.
    if (address == 0xFFFF) return ReadInterruptFlags(false);
    if (address >= 0xFF80) return memory.highRam[static_cast<std::size_t>(address & 0xFF)];
    if (address >= 0xFF00) return io.Read(*this, address);
    return 0;  // every other page is mapped directly
}

// Returns true after a write to bank control, IE or IF, which can change the memory map or which
// interrupts are pending; other writes return false.
bool X80::WriteSlow(int address, int value) {
    if (IsCartridgeArea(address)) {
        if (!cartridge) throw EmulatorError(fmt::format("Invalid cartridge write: {0:X}", address));
        cartridge->WriteByte(address, value);
        if (address < 0x8000) {
            // Must follow the cartridge's own handling of the write, or the old banks would be
            // mapped again.
            memory.MapCartridge(cartridge);
            return true;
        }
    } else if (address < 0xA000) {
        memory.videoRam[static_cast<std::size_t>(address - 0x8000)] = static_cast<std::uint8_t>(value);
        // Tiles cached from this address no longer match the byte just stored.
        tileCache.InvalidateVideoRam(address);
    } else if (address == 0xFFFF) {
        WriteInterruptFlags(false, value);
        return true;
    } else if (address >= 0xFF80) {
        memory.highRam[static_cast<std::size_t>(address & 0xFF)] = static_cast<std::uint8_t>(value);
    } else if (address >= 0xFF00) {
        io.Write(*this, address, value);
        return address == 0xFF0F;
    }
    return false;
}

// With requests true this builds IF, otherwise IE. Vertical blank and timer are sources 0 and 2,
// so those two alone give 0x05.
int X80::ReadInterruptFlags(bool requests) const {
    int value = 0;
    for (int bit = 0; bit < 5; ++bit) {
        const InterruptSource& source = kInterruptSources[bit];
        if (this->*(requests ? source.requested : source.enabled)) value |= 1 << bit;
    }
    return value;
}

// Replaces all five flags at once: 0x05 sets sources 0 and 2 and clears the other three. Bits 5 to
// 7 are ignored.
void X80::WriteInterruptFlags(bool requests, int value) {
    for (int bit = 0; bit < 5; ++bit) {
        const InterruptSource& source = kInterruptSources[bit];
        this->*(requests ? source.requested : source.enabled) = ((value >> bit) & 1) != 0;
    }
}

}  // namespace emulator
