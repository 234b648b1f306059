#include "emulator/cpu/Interpreter.h"

#include <fmt/format.h>

#include <climits>

#include "emulator/EmulatorError.h"
#include "emulator/cpu/OpcodeTable.h"
#include "emulator/cpu/X80.h"

// Everything the instruction loop calls is forced inline: one call that takes the Core's address
// out of line would make the compiler keep PC and the tick count in memory.
#define EMULATOR_INLINE [[gnu::always_inline]] inline

// The two dispatch tables: the label table of Interpreter::Run for the unprefixed opcodes, and the
// 256-way switch after the prefix 0xCB. Each entry runs one instantiation of an instruction
// template whose opcode fields (x = bits 7-6, y = bits 5-3, z = bits 2-0) pick its operation at
// compile time. EACH_OPCODE lists the 256 opcodes as hexadecimal digit pairs.
// clang-format off
#define EACH_OPCODE(X) \
    X(00) X(01) X(02) X(03) X(04) X(05) X(06) X(07) X(08) X(09) X(0A) X(0B) X(0C) X(0D) X(0E) X(0F) \
    X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18) X(19) X(1A) X(1B) X(1C) X(1D) X(1E) X(1F) \
    X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(2A) X(2B) X(2C) X(2D) X(2E) X(2F) \
    X(30) X(31) X(32) X(33) X(34) X(35) X(36) X(37) X(38) X(39) X(3A) X(3B) X(3C) X(3D) X(3E) X(3F) \
    X(40) X(41) X(42) X(43) X(44) X(45) X(46) X(47) X(48) X(49) X(4A) X(4B) X(4C) X(4D) X(4E) X(4F) \
    X(50) X(51) X(52) X(53) X(54) X(55) X(56) X(57) X(58) X(59) X(5A) X(5B) X(5C) X(5D) X(5E) X(5F) \
    X(60) X(61) X(62) X(63) X(64) X(65) X(66) X(67) X(68) X(69) X(6A) X(6B) X(6C) X(6D) X(6E) X(6F) \
    X(70) X(71) X(72) X(73) X(74) X(75) X(76) X(77) X(78) X(79) X(7A) X(7B) X(7C) X(7D) X(7E) X(7F) \
    X(80) X(81) X(82) X(83) X(84) X(85) X(86) X(87) X(88) X(89) X(8A) X(8B) X(8C) X(8D) X(8E) X(8F) \
    X(90) X(91) X(92) X(93) X(94) X(95) X(96) X(97) X(98) X(99) X(9A) X(9B) X(9C) X(9D) X(9E) X(9F) \
    X(A0) X(A1) X(A2) X(A3) X(A4) X(A5) X(A6) X(A7) X(A8) X(A9) X(AA) X(AB) X(AC) X(AD) X(AE) X(AF) \
    X(B0) X(B1) X(B2) X(B3) X(B4) X(B5) X(B6) X(B7) X(B8) X(B9) X(BA) X(BB) X(BC) X(BD) X(BE) X(BF) \
    X(C0) X(C1) X(C2) X(C3) X(C4) X(C5) X(C6) X(C7) X(C8) X(C9) X(CA) X(CB) X(CC) X(CD) X(CE) X(CF) \
    X(D0) X(D1) X(D2) X(D3) X(D4) X(D5) X(D6) X(D7) X(D8) X(D9) X(DA) X(DB) X(DC) X(DD) X(DE) X(DF) \
    X(E0) X(E1) X(E2) X(E3) X(E4) X(E5) X(E6) X(E7) X(E8) X(E9) X(EA) X(EB) X(EC) X(ED) X(EE) X(EF) \
    X(F0) X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) X(FA) X(FB) X(FC) X(FD) X(FE) X(FF)
// clang-format on

namespace emulator {
namespace {

[[noreturn, gnu::noinline]] void UnknownInstruction(int opcode, int pc) {
    throw EmulatorError(fmt::format("Unknown instruction: {0:X} at PC={1:X}", opcode, pc));
}

/// High RAM shares its page with the I/O registers, so the page table cannot map it; games use it
/// as their fastest variables, so the interpreter reaches it before the slow path.
EMULATOR_INLINE bool IsHighRam(int address) { return address >= 0xFF80 && address < 0xFFFF; }

class Core {
public:
    explicit Core(X80& cpu) : cpu(cpu), r(cpu), pc(cpu.PC), ticks(cpu.ticks) {}

    /// Puts the local state back into the CPU.
    void Store() {
        cpu.PC = pc;
        cpu.ticks = ticks;
    }

    EMULATOR_INLINE int Read(int address) {
        address &= 0xFFFF;
        if (const std::uint8_t* page = cpu.memory.readPages[static_cast<unsigned>(address) >> 8])
            return page[address & 0xFF];
        if (IsHighRam(address)) return cpu.memory.highRam[address & 0xFF];
        cpu.ticks = ticks;  // DIV reads the tick counter
        return cpu.ReadSlow(address);
    }
    EMULATOR_INLINE void Write(int address, int value) {
        address &= 0xFFFF;
        if (std::uint8_t* page = cpu.memory.writePages[static_cast<unsigned>(address) >> 8]) {
            page[address & 0xFF] = static_cast<std::uint8_t>(value);
            return;
        }
        if (IsHighRam(address)) {
            cpu.memory.highRam[address & 0xFF] = static_cast<std::uint8_t>(value);
            return;
        }
        cpu.ticks = ticks;
        if (cpu.WriteSlow(address, value)) Event();
    }
    /// The byte at PC, then PC + 1. Instruction bytes come through a window on the 256-byte page
    /// that PC is in, so that a fetch is one compare and one load.
    EMULATOR_INLINE int Fetch() {
        const unsigned offset = static_cast<unsigned>(pc) - windowStart;
        const int value = offset < 0x100 ? window[offset] : FetchOutsideWindow();
        pc += 1;
        return value;
    }
    /// Fetch at the start of a step, which reduces PC to 16 bits first. A PC past 0xFFFF is never
    /// inside the window, so the reduction costs nothing on the common path.
    EMULATOR_INLINE unsigned FetchOpcode() {
        const unsigned offset = static_cast<unsigned>(pc) - windowStart;
        unsigned value;
        if (offset < 0x100) [[likely]] {
            value = window[offset];
        } else {
            pc &= 0xFFFF;
            value = static_cast<unsigned>(FetchOutsideWindow());
        }
        pc += 1;
        return value;
    }
    EMULATOR_INLINE int FetchWord() {
        const int low = Fetch();
        return low | (Fetch() << 8);
    }
    // The stack wraps at 16 bits.
    EMULATOR_INLINE void PushWord(int value) {
        r.SP = (r.SP - 2) & 0xFFFF;
        Write(r.SP, value & 0xFF);
        Write(r.SP + 1, (value >> 8) & 0xFF);
    }
    EMULATOR_INLINE int PopWord() {
        const int value = Read(r.SP) | (Read(r.SP + 1) << 8);
        r.SP = (r.SP + 2) & 0xFFFF;
        return value;
    }
    EMULATOR_INLINE void PushPair(int high, int low) {
        r.SP = (r.SP - 1) & 0xFFFF;
        Write(r.SP, high);
        r.SP = (r.SP - 1) & 0xFFFF;
        Write(r.SP, low);
    }
    EMULATOR_INLINE int PopByte() {
        const int value = Read(r.SP);
        r.SP = (r.SP + 1) & 0xFFFF;
        return value;
    }
    /// Something changed that the next step must look at (interrupts, HALT, the memory map):
    /// leave the lean loop after this instruction.
    EMULATOR_INLINE void Event() { limit = INT_MIN; }

    // Only PC, the tick count and the window live in locals: few enough for the host's callee-saved
    // registers, so they stay there across the bus's slow calls. The other registers are the CPU's.
    X80& cpu;
    CpuRegisters& r;
    int pc;
    int ticks;
    int limit = INT_MAX;

    /// Reads the byte at PC (reduced to 16 bits) and moves the window onto its page when the page is mapped directly.
    EMULATOR_INLINE int FetchOutsideWindow() {
        const int address = pc & 0xFFFF;
        if (const std::uint8_t* page = cpu.memory.readPages[static_cast<unsigned>(address) >> 8]) {
            window = page;
            windowStart = static_cast<unsigned>(address & 0xFF00);
            return page[address & 0xFF];
        }
        return Read(address);
    }
    EMULATOR_INLINE void CloseWindow() { windowStart = 0x80000000u; }
    EMULATOR_INLINE void EnterPendingInterrupt() {
        const int vector = cpu.TakePendingInterrupt();
        if (vector == 0) return;
        cpu.interruptsEnabled = false;
        cpu.halted = false;
        PushWord(pc);
        pc = vector;
        ticks += 11;
    }

    const std::uint8_t* window = nullptr;
    unsigned windowStart = 0x80000000u;  // no PC is ever this far from it
};

// ---- Operands ----------------------------------------------------------------------------------
// Register index r: 0 B, 1 C, 2 D, 3 E, 4 H, 5 L, 6 (HL), 7 A. Pairs p: 0 BC, 1 DE, 2 HL, 3 SP.
// Conditions: 0 NZ, 1 Z, 2 NC, 3 C.

template <int R>
EMULATOR_INLINE int Get(Core& c) {
    if constexpr (R == 0) return c.r.B;
    if constexpr (R == 1) return c.r.C;
    if constexpr (R == 2) return c.r.D;
    if constexpr (R == 3) return c.r.E;
    if constexpr (R == 4) return c.r.H;
    if constexpr (R == 5) return c.r.L;
    if constexpr (R == 6) return c.Read(c.r.HL());
    if constexpr (R == 7) return c.r.A;
}

template <int R>
EMULATOR_INLINE void Set(Core& c, int value) {
    if constexpr (R == 0) c.r.B = value;
    if constexpr (R == 1) c.r.C = value;
    if constexpr (R == 2) c.r.D = value;
    if constexpr (R == 3) c.r.E = value;
    if constexpr (R == 4) c.r.H = value;
    if constexpr (R == 5) c.r.L = value;
    if constexpr (R == 6) c.Write(c.r.HL(), value);
    if constexpr (R == 7) c.r.A = value;
}

template <int P>
EMULATOR_INLINE int GetPair(Core& c) {
    if constexpr (P == 0) return (c.r.B << 8) | c.r.C;
    if constexpr (P == 1) return (c.r.D << 8) | c.r.E;
    if constexpr (P == 2) return c.r.HL();
    if constexpr (P == 3) return c.r.SP;
}

template <int P>
EMULATOR_INLINE void SetPair(Core& c, int value) {
    value &= 0xFFFF;
    if constexpr (P == 0) c.r.B = value >> 8, c.r.C = value & 0xFF;
    if constexpr (P == 1) c.r.D = value >> 8, c.r.E = value & 0xFF;
    if constexpr (P == 2) c.r.SetHL(value);
    if constexpr (P == 3) c.r.SP = value;
}

template <int Cc>
EMULATOR_INLINE bool Condition(const Core& c) {
    if constexpr (Cc == 0) return !c.r.FZ;
    if constexpr (Cc == 1) return c.r.FZ;
    if constexpr (Cc == 2) return !c.r.FC;
    if constexpr (Cc == 3) return c.r.FC;
}

template <int Y>
EMULATOR_INLINE void Alu(Core& c, int n) {
    if constexpr (Y == 0) c.r.Add(n);
    if constexpr (Y == 1) c.r.AddWithCarry(n);
    if constexpr (Y == 2) c.r.Sub(n);
    if constexpr (Y == 3) c.r.SubWithBorrow(n);
    if constexpr (Y == 4) c.r.And(n);
    if constexpr (Y == 5) c.r.Xor(n);
    if constexpr (Y == 6) c.r.Or(n);
    if constexpr (Y == 7) c.r.Compare(n);
}

EMULATOR_INLINE int SignedByte(int value) { return value < 128 ? value : value - 256; }

EMULATOR_INLINE void JumpRelative(Core& c) {
    const int offset = SignedByte(c.Fetch());
    c.pc += offset;
}

EMULATOR_INLINE void Call(Core& c) {
    const int returnAddress = (c.pc + 2) & 0xFFFF;
    const int target = c.FetchWord();
    c.PushWord(returnAddress);
    c.pc = target;
}

// ---- Unprefixed instructions -------------------------------------------------------------------

// x = 0: loads of immediates and through pairs, 16-bit arithmetic, INC/DEC, accumulator rotates, flags.
template <int Op>
EMULATOR_INLINE void Block0(Core& c) {
    constexpr int y = (Op >> 3) & 7, z = Op & 7, p = y >> 1, q = y & 1;
    if constexpr (z == 0) {
        if constexpr (y == 1) {
            const int address = c.FetchWord();
            c.Write(address, c.r.SP & 0xFF);
            c.Write(address + 1, c.r.SP >> 8);
        } else if constexpr (y == 3) {
            JumpRelative(c);
        } else if constexpr (y >= 4) {
            if (Condition<y - 4>(c)) {
                JumpRelative(c);
                c.ticks += OpcodeTable::kJumpRelativeTaken;
            } else {
                c.pc += 1;
            }
        }
        // y = 0 NOP, y = 2 STOP: nothing to do
    } else if constexpr (z == 1) {
        if constexpr (q == 0)
            SetPair<p>(c, c.FetchWord());
        else
            c.r.AddToHL(GetPair<p>(c));
    } else if constexpr (z == 2) {
        const int address = GetPair < p < 2 ? p : 2 > (c);
        if constexpr (q == 0)
            c.Write(address, c.r.A);
        else
            c.r.A = c.Read(address);
        if constexpr (p == 2) c.r.SetHL(address + 1);
        if constexpr (p == 3) c.r.SetHL(address - 1);
    } else if constexpr (z == 3) {
        SetPair<p>(c, GetPair<p>(c) + (q == 0 ? 1 : -1));
    } else if constexpr (z == 4) {
        Set<y>(c, c.r.Increment(Get<y>(c)));
    } else if constexpr (z == 5) {
        Set<y>(c, c.r.Decrement(Get<y>(c)));
    } else if constexpr (z == 6) {
        Set<y>(c, c.Fetch());
    } else {
        if constexpr (y == 0) c.r.RotateALeft();
        if constexpr (y == 1) c.r.RotateARight();
        if constexpr (y == 2) c.r.RotateALeftThroughCarry();
        if constexpr (y == 3) c.r.RotateARightThroughCarry();
        if constexpr (y == 4) c.r.DecimallyAdjustA();
        if constexpr (y == 5) c.r.ComplementA();
        if constexpr (y == 6) c.r.SetCarryFlag();
        if constexpr (y == 7) c.r.ComplementCarryFlag();
    }
}

template <int Op>
EMULATOR_INLINE void ExecutePrefixed(Core& c) {
    constexpr int x = Op >> 6, y = (Op >> 3) & 7, z = Op & 7;
    if constexpr (x == 0) {
        const int value = Get<z>(c);
        if constexpr (y == 0) Set<z>(c, c.r.RotateLeft(value));
        if constexpr (y == 1) Set<z>(c, c.r.RotateRight(value));
        if constexpr (y == 2) Set<z>(c, c.r.RotateLeftThroughCarry(value));
        if constexpr (y == 3) Set<z>(c, c.r.RotateRightThroughCarry(value));
        if constexpr (y == 4) Set<z>(c, c.r.ShiftLeft(value));
        if constexpr (y == 5) Set<z>(c, c.r.SignedShiftRight(value));
        if constexpr (y == 6) Set<z>(c, CpuRegisters::Swap(value));
        if constexpr (y == 7) Set<z>(c, c.r.UnsignedShiftRight(value));
    }
    if constexpr (x == 1) c.r.TestBit(y, Get<z>(c));
    if constexpr (x == 2) Set<z>(c, Get<z>(c) & ~(1 << y));
    if constexpr (x == 3) Set<z>(c, Get<z>(c) | (1 << y));
}

EMULATOR_INLINE void Prefixed(Core& c) {
    const unsigned opcode = static_cast<unsigned>(c.Fetch());
    c.ticks += OpcodeTable::kPrefixedTicks[opcode];
    switch (opcode) {
#define PREFIXED_CASE(n)           \
    case 0x##n:                    \
        ExecutePrefixed<0x##n>(c); \
        break;
        EACH_OPCODE(PREFIXED_CASE)
#undef PREFIXED_CASE
        default:
            __builtin_unreachable();
    }
}

// x = 3: returns, pops and pushes, jumps and calls, high-page loads, stack arithmetic, ALU with
// immediates, restarts, interrupt control and the undefined opcodes.
template <int Op>
EMULATOR_INLINE void Block3(Core& c) {
    constexpr int y = (Op >> 3) & 7, z = Op & 7, p = y >> 1, q = y & 1;
    if constexpr (z == 0) {
        if constexpr (y < 4) {
            if (Condition<y>(c)) {
                c.pc = c.PopWord();
                c.ticks += OpcodeTable::kReturnTaken;
            }
        } else if constexpr (y == 4) {
            c.Write(0xFF00 + c.Fetch(), c.r.A);
        } else if constexpr (y == 6) {
            c.r.A = c.Read(0xFF00 + c.Fetch());
        } else {
            const int sum = (c.r.SP + SignedByte(c.Fetch())) & 0xFFFF;
            if constexpr (y == 5)
                c.r.SP = sum;
            else
                c.r.SetHL(sum);
        }
    } else if constexpr (z == 1) {
        if constexpr (q == 0) {
            const int low = c.PopByte();
            const int high = c.PopByte();
            if constexpr (p == 3) {
                c.r.SetFlagImage(low);
                c.r.A = high;
            } else {
                SetPair<p>(c, (high << 8) | low);
            }
        } else {
            if constexpr (p == 0) c.pc = c.PopWord();
            if constexpr (p == 1) {
                c.cpu.interruptsEnabled = true;
                c.cpu.halted = false;
                c.pc = c.PopWord();
                c.Event();
            }
            if constexpr (p == 2) c.pc = c.r.HL();
            if constexpr (p == 3) c.r.SP = c.r.HL();
        }
    } else if constexpr (z == 2) {
        if constexpr (y < 4) {
            if (Condition<y>(c)) {
                c.pc = c.FetchWord();
                c.ticks += OpcodeTable::kJumpTaken;
            } else {
                c.pc += 2;
            }
        }
        if constexpr (y == 4) c.Write(0xFF00 + c.r.C, c.r.A);
        if constexpr (y == 5) c.Write(c.FetchWord(), c.r.A);
        if constexpr (y == 6) c.r.A = c.Read(0xFF00 + c.r.C);
        if constexpr (y == 7) c.r.A = c.Read(c.FetchWord());
    } else if constexpr (z == 3) {
        if constexpr (y == 0) c.pc = c.FetchWord();
        if constexpr (y == 1) Prefixed(c);
        if constexpr (y == 6) c.cpu.interruptsEnabled = false;
        if constexpr (y == 7) {
            c.cpu.interruptsEnabled = true;  // at once: no one-instruction delay
            c.Event();
        }
        // y = 2 to 5 (0xD3, 0xDB, 0xE3, 0xEB): undefined, executed as no-operations
    } else if constexpr (z == 4) {
        if constexpr (y < 4) {
            if (Condition<y>(c)) {
                Call(c);
                c.ticks += OpcodeTable::kCallTaken;
            } else {
                c.pc += 2;
            }
        }
        // y = 4 to 7 (0xE4, 0xEC, 0xF4, 0xFC): undefined, executed as no-operations
    } else if constexpr (z == 5) {
        if constexpr (q == 0) {
            if constexpr (p == 3)
                c.PushPair(c.r.A, c.r.FlagImage());
            else
                c.PushPair(GetPair<p>(c) >> 8, GetPair<p>(c) & 0xFF);
        }
        if constexpr (Op == 0xCD) Call(c);
        if constexpr (Op == 0xED) UnknownInstruction(Op, c.pc + 0);
        // 0xDD and 0xFD: undefined, executed as no-operations
    } else if constexpr (z == 6) {
        Alu<y>(c, c.Fetch());
    } else {
        c.PushWord(c.pc);
        c.pc = y * 8;
    }
}

template <int Op>
EMULATOR_INLINE void ExecuteOpcode(Core& c) {
    constexpr int x = Op >> 6, y = (Op >> 3) & 7, z = Op & 7;
    if constexpr (x == 0) Block0<Op>(c);
    if constexpr (x == 1) {
        if constexpr (Op == 0x76) {
            // HALT halts only with interrupts on; otherwise the next fetch does not advance PC.
            if (c.cpu.interruptsEnabled)
                c.cpu.halted = true;
            else
                c.cpu.stopCounting = true;
            c.Event();
        } else if constexpr (y != z) {
            Set<y>(c, Get<z>(c));
        }
    }
    if constexpr (x == 2) Alu<y>(c, Get<z>(c));
    if constexpr (x == 3) Block3<Op>(c);
}

}  // namespace

void Interpreter::Run(X80& cpu, int maxTicks, bool singleStep) {
    // Threaded dispatch: every instruction ends with its own budget check, fetch and jump to the
    // next, so the host's branch predictor sees one indirect jump per instruction kind. The loop
    // lives in this function itself because the label table keeps it from being inlined, and the
    // Core must stay local to keep PC and the tick count in machine registers.
#define OPCODE_LABEL(n) &&opcode##n,
    static const void* const kDispatch[256] = {EACH_OPCODE(OPCODE_LABEL)};
#undef OPCODE_LABEL
    Core core(cpu);
    try {
        unsigned opcode;
    fullStep:
        core.limit = singleStep ? INT_MIN : maxTicks;
        core.CloseWindow();  // the memory map may have changed
        if (cpu.interruptsEnabled) core.EnterPendingInterrupt();
        core.pc &= 0xFFFF;
        if (cpu.halted) {
            core.ticks += 4;
            if (!singleStep) core.ticks = (maxTicks - core.ticks) & 3;  // a halted CPU skips the rest of the budget
            goto done;
        }
        if (cpu.stopCounting) {
            cpu.stopCounting = false;
            opcode = static_cast<unsigned>(core.Read(core.pc));
        } else {
            opcode = static_cast<unsigned>(core.Fetch());
        }
        ++cpu.instructionCount;
        goto* kDispatch[opcode];

#define OPCODE_HANDLER(n)                                 \
    opcode##n : core.ticks += OpcodeTable::kTicks[0x##n]; \
    ExecuteOpcode<0x##n>(core);                           \
    if (core.ticks >= core.limit) goto leave;             \
    opcode = core.FetchOpcode();                          \
    ++cpu.instructionCount;                               \
    goto* kDispatch[opcode];
        EACH_OPCODE(OPCODE_HANDLER)
#undef OPCODE_HANDLER

    leave:
        if (singleStep) goto done;
        if (cpu.halted) {
            core.ticks = (maxTicks - core.ticks) & 3;
            goto done;
        }
        if (core.ticks >= maxTicks) {
            core.ticks -= maxTicks;
            goto done;
        }
        goto fullStep;  // an event
    done:;
    } catch (...) {
        core.Store();
        throw;
    }
    core.Store();
}

}  // namespace emulator
