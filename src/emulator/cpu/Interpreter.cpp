#include "emulator/cpu/Interpreter.h"

#include <fmt/format.h>

#include "emulator/EmulatorError.h"
#include "emulator/cpu/InterpreterCore.h"

// The two dispatch tables of Interpreter::Run are label tables, one for the unprefixed opcodes and
// one for those after the prefix 0xCB. Each entry runs one instantiation of an instruction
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

void InterpreterCore::UnknownInstruction(int opcode, int pc) {
    throw EmulatorError(fmt::format("Unknown instruction: {0:X} at PC={1:X}", opcode, pc));
}

namespace {

using Core = InterpreterCore;
using Frame = InterpreterCore::Frame;

// The bound that code windows rely on (see InterpreterCore.h), and the lengths it is checked with.
static_assert(Core::EveryInstructionAdvancesAtMostHalfItsTicks());
static_assert(OpcodeTable::kLength[0x08] == 3 && OpcodeTable::kLength[0xCB] == 2 && OpcodeTable::kLength[0xE2] == 1);

// ---- Operands ----------------------------------------------------------------------------------
// Register index r: 0 B, 1 C, 2 D, 3 E, 4 H, 5 L, 6 (HL), 7 A. Pairs p: 0 BC, 1 DE, 2 HL, 3 SP.
// Conditions: 0 NZ, 1 Z, 2 NC, 3 C.

/// Frame index of registers 0-5 and of the low byte of each pair.
constexpr int kRegisterIndex[] = {Frame::kB, Frame::kC, Frame::kD, Frame::kE, Frame::kH, Frame::kL};
constexpr int kPairIndex[] = {Frame::kC, Frame::kE, Frame::kL, Frame::kSp};

template <int P>
EMULATOR_INLINE int GetPair(const Core& c) {
    return c.Word(kPairIndex[P]);
}

/// Sets pair P to value (0-0xFFFF).
template <int P>
EMULATOR_INLINE void SetPair(Core& c, int value) {
    c.SetWord(kPairIndex[P], value);
}

template <int R>
EMULATOR_INLINE int Get(Core& c) {
    if constexpr (R < 6) return c.Byte(kRegisterIndex[R]);
    if constexpr (R == 6) return c.Read(GetPair<2>(c));
    if constexpr (R == 7) return c.a;
}

template <int R>
EMULATOR_INLINE void Set(Core& c, int value) {
    if constexpr (R < 6) c.SetByte(kRegisterIndex[R], value);
    if constexpr (R == 6) c.Write(GetPair<2>(c), value);
    if constexpr (R == 7) c.a = value;
}

template <int Cc>
EMULATOR_INLINE bool Condition(const Core& c) {
    if constexpr (Cc == 0) return !c.f.Z();
    if constexpr (Cc == 1) return c.f.Z();
    if constexpr (Cc == 2) return !c.f.C();
    if constexpr (Cc == 3) return c.f.C();
}

template <int Y>
EMULATOR_INLINE void Alu(Core& c, int n) {
    if constexpr (Y == 0) c.a = c.f.Add(c.a, n);
    if constexpr (Y == 1) c.a = c.f.AddWithCarry(c.a, n);
    if constexpr (Y == 2) c.a = c.f.Sub(c.a, n);
    if constexpr (Y == 3) c.a = c.f.SubWithBorrow(c.a, n);
    if constexpr (Y == 4) c.a = c.f.And(c.a, n);
    if constexpr (Y == 5) c.a = c.f.Xor(c.a, n);
    if constexpr (Y == 6) c.a = c.f.Or(c.a, n);
    if constexpr (Y == 7) c.f.Compare(c.a, n);
}

EMULATOR_INLINE int SignedByte(int value) { return static_cast<std::int8_t>(value); }

EMULATOR_INLINE void JumpRelative(Core& c) {
    const int offset = SignedByte(c.Fetch());
    c.JumpBy(offset);
}

EMULATOR_INLINE void Call(Core& c) {
    const int returnAddress = (c.Pc() + 2) & 0xFFFF;
    const int target = c.FetchWord();
    c.PushWord(returnAddress);
    c.Jump(target);
}

// ---- Unprefixed instructions -------------------------------------------------------------------

// x = 0: loads of immediates and through pairs, 16-bit arithmetic, INC/DEC, accumulator rotates, flags.
template <int Op>
EMULATOR_INLINE void Block0(Core& c) {
    constexpr int y = (Op >> 3) & 7, z = Op & 7, p = y >> 1, q = y & 1;
    if constexpr (z == 0) {
        if constexpr (y == 1) {
            const int address = c.FetchWord();
            const int sp = c.Sp();
            c.Write(address, sp & 0xFF);
            c.Write((address + 1) & 0xFFFF, sp >> 8);
        } else if constexpr (y == 3) {
            JumpRelative(c);
        } else if constexpr (y >= 4) {
            if (Condition<y - 4>(c)) {
                JumpRelative(c);
                c.budget.AddTicks(OpcodeTable::kJumpRelativeTaken);
            } else {
                c.Skip();
            }
        }
        // y = 0 NOP, y = 2 STOP: nothing to do
    } else if constexpr (z == 1) {
        if constexpr (q == 0)
            SetPair<p>(c, c.FetchWord());
        else
            SetPair<2>(c, c.f.AddToHL(GetPair<2>(c), GetPair<p>(c)));
    } else if constexpr (z == 2) {
        const int address = GetPair<(p < 2 ? p : 2)>(c);
        if constexpr (q == 0)
            c.Write(address, c.a);
        else
            c.a = c.Read(address);
        if constexpr (p == 2) SetPair<2>(c, (address + 1) & 0xFFFF);
        if constexpr (p == 3) SetPair<2>(c, (address - 1) & 0xFFFF);
    } else if constexpr (z == 3) {
        SetPair<p>(c, (GetPair<p>(c) + (q == 0 ? 1 : -1)) & 0xFFFF);
    } else if constexpr (z == 4) {
        Set<y>(c, c.f.Increment(Get<y>(c)));
    } else if constexpr (z == 5) {
        Set<y>(c, c.f.Decrement(Get<y>(c)));
    } else if constexpr (z == 6) {
        Set<y>(c, c.Fetch());
    } else {
        if constexpr (y == 0) c.a = c.f.RotateALeft(c.a);
        if constexpr (y == 1) c.a = c.f.RotateARight(c.a);
        if constexpr (y == 2) c.a = c.f.RotateALeftThroughCarry(c.a);
        if constexpr (y == 3) c.a = c.f.RotateARightThroughCarry(c.a);
        if constexpr (y == 4) c.a = c.f.DecimallyAdjust(c.a);
        if constexpr (y == 5) c.a = c.f.ComplementA(c.a);
        if constexpr (y == 6) c.f.SetCarry();
        if constexpr (y == 7) c.f.ComplementCarry();
    }
}

template <int Op>
EMULATOR_INLINE void ExecutePrefixed(Core& c) {
    constexpr int x = Op >> 6, y = (Op >> 3) & 7, z = Op & 7;
    if constexpr (x == 0) {
        const int value = Get<z>(c);
        if constexpr (y == 0) Set<z>(c, c.f.RotateLeft(value));
        if constexpr (y == 1) Set<z>(c, c.f.RotateRight(value));
        if constexpr (y == 2) Set<z>(c, c.f.RotateLeftThroughCarry(value));
        if constexpr (y == 3) Set<z>(c, c.f.RotateRightThroughCarry(value));
        if constexpr (y == 4) Set<z>(c, c.f.ShiftLeft(value));
        if constexpr (y == 5) Set<z>(c, c.f.SignedShiftRight(value));
        if constexpr (y == 6) Set<z>(c, Flags::Swap(value));
        if constexpr (y == 7) Set<z>(c, c.f.UnsignedShiftRight(value));
    }
    if constexpr (x == 1) c.f.TestBit(y, Get<z>(c));
    if constexpr (x == 2) Set<z>(c, Get<z>(c) & ~(1 << y));
    if constexpr (x == 3) Set<z>(c, Get<z>(c) | (1 << y));
}

// x = 3: returns, pops and pushes, jumps and calls, high-page loads, stack arithmetic, ALU with
// immediates, restarts, interrupt control and the undefined opcodes.
template <int Op>
EMULATOR_INLINE void Block3(Core& c) {
    constexpr int y = (Op >> 3) & 7, z = Op & 7, p = y >> 1, q = y & 1;
    if constexpr (z == 0) {
        if constexpr (y < 4) {
            if (Condition<y>(c)) {
                c.Jump(c.PopWord());
                c.budget.AddTicks(OpcodeTable::kReturnTaken);
            }
        } else if constexpr (y == 4) {
            c.WriteUnmapped(0xFF00 + c.Fetch(), c.a);
        } else if constexpr (y == 6) {
            c.a = c.ReadUnmapped(0xFF00 + c.Fetch());
        } else {
            const int sum = (c.Sp() + SignedByte(c.Fetch())) & 0xFFFF;
            SetPair<y == 5 ? 3 : 2>(c, sum);
        }
    } else if constexpr (z == 1) {
        if constexpr (q == 0) {
            const int word = c.PopPair();
            if constexpr (p == 3) {
                c.f.SetImage(word & 0xFF);
                c.a = word >> 8;
            } else {
                SetPair<p>(c, word);
            }
        } else {
            if constexpr (p == 0) c.Jump(c.PopWord());
            if constexpr (p == 1) {
                c.cpu.interruptsEnabled = true;
                c.cpu.halted = false;
                c.Jump(c.PopWord());
                c.Event();
            }
            if constexpr (p == 2) c.Jump(GetPair<2>(c));
            if constexpr (p == 3) c.SetSp(GetPair<2>(c));
        }
    } else if constexpr (z == 2) {
        if constexpr (y < 4) {
            if (Condition<y>(c)) {
                c.Jump(c.FetchWord());
                c.budget.AddTicks(OpcodeTable::kJumpTaken);
            } else {
                c.SkipWord();
            }
        }
        if constexpr (y == 4) c.WriteUnmapped(0xFF00 + Get<1>(c), c.a);
        if constexpr (y == 5) c.Write(c.FetchWord(), c.a);
        if constexpr (y == 6) c.a = c.ReadUnmapped(0xFF00 + Get<1>(c));
        if constexpr (y == 7) c.a = c.Read(c.FetchWord());
    } else if constexpr (z == 3) {
        if constexpr (y == 0) c.Jump(c.FetchWord());
        // y = 1 (0xCB): the loop dispatches the opcode after it through its own table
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
                c.budget.AddTicks(OpcodeTable::kCallTaken);
            } else {
                c.SkipWord();
            }
        }
        // y = 4 to 7 (0xE4, 0xEC, 0xF4, 0xFC): undefined, executed as no-operations
    } else if constexpr (z == 5) {
        if constexpr (q == 0) {
            if constexpr (p == 3)
                c.PushPair((c.a << 8) | c.f.Image());
            else
                c.PushPair(GetPair<p>(c));
        }
        if constexpr (Op == 0xCD) Call(c);
        if constexpr (Op == 0xED) c.Fail(Op);
        // 0xDD and 0xFD: undefined, executed as no-operations
    } else if constexpr (z == 6) {
        Alu<y>(c, c.Fetch());
    } else {
        c.PushWord(c.Pc());
        c.Jump(y * 8);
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

// GCC's instruction scheduling before register allocation is off by default on x86. In this
// function it makes every handler end in one jump through the table (`jmp *table(,op,8)`, where
// it would otherwise load the target and jump through a register) and leaves the allocator with
// more of the guest state in registers: about one host instruction fewer per guest instruction.
#if defined(__GNUC__) && !defined(__clang__)
#define EMULATOR_LOOP_OPTIMIZE __attribute__((optimize("schedule-insns")))
#else
#define EMULATOR_LOOP_OPTIMIZE
#endif

EMULATOR_LOOP_OPTIMIZE void Interpreter::Run(X80& cpu, int maxTicks, bool singleStep) {
    // Threaded dispatch: every instruction ends with its own charge, budget test, fetch and jump
    // to the next, so the host's branch predictor sees one indirect jump per instruction kind.
    // The loop lives in this function itself because the label table keeps it from being inlined,
    // and the core must stay local to keep its state in machine registers.
#define OPCODE_LABEL(n) &&opcode##n,
#define PREFIXED_LABEL(n) &&prefixed##n,
    static const void* const kDispatch[512] = {EACH_OPCODE(OPCODE_LABEL) EACH_OPCODE(PREFIXED_LABEL)};
#undef OPCODE_LABEL
#undef PREFIXED_LABEL
    // A halted CPU that nothing wakes only counts its step and skips the rest of the budget. Most
    // runs of a game that waits for the next frame end here, without taking the state into the
    // loop and back; so a CPU that gets past this point is awake once the interrupt is entered.
    if (cpu.halted && !(cpu.interruptsEnabled && cpu.InterruptPending())) {
        cpu.PC &= 0xFFFF;
        cpu.ticks += 4;
        if (!singleStep) cpu.ticks = (maxTicks - cpu.ticks) & 3;
        return;
    }
    if (!cpu.dispatch[0]) std::copy(std::begin(kDispatch), std::end(kDispatch), cpu.dispatch.begin());
    Frame frame;  // (every field is set before it is read)
    Core core(cpu, frame);
    try {
        unsigned opcode;
    fullStep:
        // Interrupt entry and HALT's latch; then runs of instructions until the budget is spent or
        // an event sends the loop back here, since nothing else can change what a step must check.
        core.event = false;
        if (cpu.interruptsEnabled) core.EnterPendingInterrupt();
        {
            const bool advance = !cpu.stopCounting;
            cpu.stopCounting = false;
            const int length = singleStep || core.event ? 1 : std::max(1, maxTicks - core.budget.Ticks());
            opcode = core.StartRun(core.Pc() & 0xFFFF, length, advance);
        }
        goto* cpu.dispatch[opcode];

        // 0xCB costs nothing of its own: the prefixed instruction is begun and charged as a whole.
#define OPCODE_HANDLER(n)                                      \
    opcode##n : core.Begin(OpcodeTable::kTicks[0x##n]);        \
    if (0x##n == 0xCB) goto* cpu.dispatch[256 + core.Fetch()]; \
    ExecuteOpcode<0x##n>(core);                                \
    if (core.Finish()) goto runOver;                           \
    goto* cpu.dispatch[core.Fetch()];
        EACH_OPCODE(OPCODE_HANDLER)
#undef OPCODE_HANDLER
#define PREFIXED_HANDLER(n)                                       \
    prefixed##n : core.Begin(OpcodeTable::kPrefixedTicks[0x##n]); \
    ExecutePrefixed<0x##n>(core);                                 \
    if (core.Finish()) goto runOver;                              \
    goto* cpu.dispatch[core.Fetch()];
        EACH_OPCODE(PREFIXED_HANDLER)
#undef PREFIXED_HANDLER

    runOver:
        // The budget is spent, an event happened, or the run reached the end of its window.
        if (singleStep || core.event || core.budget.Ticks() >= maxTicks) goto leave;
        opcode = core.StartRun(core.Pc() & 0xFFFF, maxTicks - core.budget.Ticks(), true);
        goto* cpu.dispatch[opcode];

    leave:
        if (singleStep) goto done;
        if (cpu.halted) {
            core.SetTicks((maxTicks - core.budget.Ticks()) & 3);  // the rest of the budget is skipped
            goto done;
        }
        if (core.budget.Ticks() >= maxTicks) {
            core.SetTicks(core.budget.Ticks() - maxTicks);  // the overshoot is carried
            goto done;
        }
        goto fullStep;  // an event
    done:;
    } catch (...) {
        core.StoreAfterFailure();
        throw;
    }
    core.Store();
}

}  // namespace emulator
