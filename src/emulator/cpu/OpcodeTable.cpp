/*
 * Carries out the processor's instructions through two tables of 256 function pointers, one for
 * plain opcodes and one for those behind 0xCB. Execute splits on the top two opcode bits: register
 * copies and ALU operations are handled in place, while Block0 and Block3 take the two irregular
 * quarters. Operands pass through Get, Set and the pair helpers, so forms on (HL) share the code
 * of the register forms. An entry expects PC to stand just past its opcode; it consumes its own
 * operands and adds only the ticks that the main tick table leaves out.
 */
#include "emulator/cpu/OpcodeTable.h"

#include "emulator/EmulatorError.h"
#include "emulator/cpu/X80.h"

#include <fmt/format.h>

#include <utility>

// Each table entry is one instantiation of Execute<opcode>: the opcode's fields (x = bits 7-6,
// y = bits 5-3, z = bits 2-0) pick the operation at compile time, so a table entry does only its
// own instruction's work. Register index r: 0 B, 1 C, 2 D, 3 E, 4 H, 5 L, 6 (HL), 7 A.
namespace emulator {
namespace {

// Index 6 goes over the bus, so each call with it is a real memory read that may reach an I/O
// register; callers that need the value twice keep it in a local.
template <int R> int Get(X80& c)
{
    if constexpr (R == 0) return c.B;
    if constexpr (R == 1) return c.C;
    if constexpr (R == 2) return c.D;
    if constexpr (R == 3) return c.E;
    if constexpr (R == 4) return c.H;
    if constexpr (R == 5) return c.L;
    if constexpr (R == 6) return c.ReadByte(c.HL());
    if constexpr (R == 7) return c.A;
}

template <int R> void Set(X80& c, int value)
{
    if constexpr (R == 0) c.B = value;
    if constexpr (R == 1) c.C = value;
    if constexpr (R == 2) c.D = value;
    if constexpr (R == 3) c.E = value;
    if constexpr (R == 4) c.H = value;
    if constexpr (R == 5) c.L = value;
    if constexpr (R == 6) c.WriteByte(c.HL(), value);
    if constexpr (R == 7) c.A = value;
}

// Register pairs by p: 0 BC, 1 DE, 2 HL, 3 SP.
template <int P> int GetPair(X80& c)
{
    if constexpr (P == 0) return (c.B << 8) | c.C;
    if constexpr (P == 1) return (c.D << 8) | c.E;
    if constexpr (P == 2) return c.HL();
    if constexpr (P == 3) return c.SP;
}

// The mask lets callers pass an unwrapped result: 0xFFFF + 1 stores 0x0000 and 0 - 1 stores
// 0xFFFF. The high and low registers therefore stay within 0-255.
template <int P> void SetPair(X80& c, int value)
{
    value &= 0xFFFF;
    if constexpr (P == 0) c.B = value >> 8, c.C = value & 0xFF;
    if constexpr (P == 1) c.D = value >> 8, c.E = value & 0xFF;
    if constexpr (P == 2) c.SetHL(value);
    if constexpr (P == 3) c.SP = value;
}

// Conditions by index: 0 NZ, 1 Z, 2 NC, 3 C.
template <int Cc> bool Condition(const X80& c)
{
    if constexpr (Cc == 0) return !c.FZ;
    if constexpr (Cc == 1) return c.FZ;
    if constexpr (Cc == 2) return !c.FC;
    if constexpr (Cc == 3) return c.FC;
}

// The same y order serves the register forms (x = 2) and the immediate forms (x = 3, z = 6), so a
// change here affects both.
template <int Y> void Alu(X80& c, int n)
{
    if constexpr (Y == 0) c.Add(n);
    if constexpr (Y == 1) c.AddWithCarry(n);
    if constexpr (Y == 2) c.Sub(n);
    if constexpr (Y == 3) c.SubWithBorrow(n);
    if constexpr (Y == 4) c.And(n);
    if constexpr (Y == 5) c.Xor(n);
    if constexpr (Y == 6) c.Or(n);
    if constexpr (Y == 7) c.Compare(n);
}

// Reads a byte as two's complement: 0x7F stays 127, 0x80 becomes -128 and 0xFE becomes -2.
int SignedByte(int value) { return value < 128 ? value : value - 256; }

// The offset counts from the byte after the operand, so the fetch has to move PC first. With the
// opcode at 0x0150 and operand 0xFE, PC is 0x0152 after the fetch and the jump lands on 0x0150
// again.
void JumpRelative(X80& c)
{
    const int offset = SignedByte(c.FetchByte());
    c.PC += offset;
}

void Call(X80& c)
{
    // Worked out before the fetch moves PC, which still points at the two operand bytes. For a
    // call at 0x0200, PC is 0x0201 here and 0x0203 is pushed.
    const int returnAddress = (c.PC + 2) & 0xFFFF;
    const int target = c.FetchWord();
    c.PushWord(returnAddress);
    c.PC = target;
}

void UnknownInstruction(X80& c, int opcode)
{
    throw EmulatorError(fmt::format("Unknown instruction: {0:X} at PC={1:X}", opcode, c.PC));
}

// x = 0: loads of immediates and through pairs, 16-bit arithmetic, INC/DEC, accumulator rotates, flags.
template <int Op> void Block0(X80& c)
{
    // For 0x2A (00 101 010) this gives y = 5, z = 2, p = 2, q = 1: load A from (HL), then
    // increment HL.
    constexpr int y = (Op >> 3) & 7, z = Op & 7, p = y >> 1, q = y & 1;
    if constexpr (z == 0) {
        if constexpr (y == 1) {
            const int address = c.FetchWord();
            c.WriteWord(address, c.SP);
        } else if constexpr (y == 3) {
            JumpRelative(c);
        } else if constexpr (y >= 4) {
            // y = 4 to 7 become conditions 0 to 3. The table already charged 7 ticks for the
            // branch not taken, so a taken one adds 5 to reach 12.
            if (Condition<y - 4>(c)) {
                JumpRelative(c);
                c.ticks += OpcodeTable::kJumpRelativeTaken;
            } else {
                // The operand byte has to be stepped over even when unused, or it would run as the
                // next opcode.
                c.PC += 1;
            }
        }
        // y = 0 NOP, y = 2 STOP: nothing to do
    } else if constexpr (z == 1) {
        if constexpr (q == 0)
            SetPair<p>(c, c.FetchWord());
        else
            c.AddToHL(GetPair<p>(c));
    } else if constexpr (z == 2) {
        // Here p = 3 means HL again and not SP: p = 2 and p = 3 differ only in whether HL goes up
        // or down after the access.
        constexpr int pairs[] = {0, 1, 2, 2};
        const int address = GetPair<pairs[p]>(c);
        if constexpr (q == 0)
            c.WriteByte(address, c.A);
        else
            c.A = c.ReadByte(address);
        if constexpr (p == 2) c.SetHL(address + 1);
        if constexpr (p == 3) c.SetHL(address - 1);
    } else if constexpr (z == 3) {
        SetPair<p>(c, GetPair<p>(c) + (q == 0 ? 1 : -1));
    } else if constexpr (z == 4) {
        // With y = 6 this reads (HL), changes the value and writes it back, two bus accesses in
        // that order.
        Set<y>(c, c.Increment(Get<y>(c)));
    } else if constexpr (z == 5) {
        Set<y>(c, c.Decrement(Get<y>(c)));
    } else if constexpr (z == 6) {
        Set<y>(c, c.FetchByte());
    } else {
        if constexpr (y == 0) c.RotateALeft();
        if constexpr (y == 1) c.RotateARight();
        if constexpr (y == 2) c.RotateALeftThroughCarry();
        if constexpr (y == 3) c.RotateARightThroughCarry();
        if constexpr (y == 4) c.DecimallyAdjustA();
        if constexpr (y == 5) c.ComplementA();
        if constexpr (y == 6) c.SetCarryFlag();
        if constexpr (y == 7) c.ComplementCarryFlag();
    }
}

void Prefixed(X80& c)
{
    const int opcode = c.FetchByte();
    // The main table holds 0 ticks for 0xCB, so this entry is the whole cost of the prefixed
    // instruction.
    c.ticks += OpcodeTable::kPrefixedTicks[opcode];
    OpcodeTable::kPrefixedOperations[opcode](c);
}

// x = 3: returns, pops and pushes, jumps and calls, high-page loads, stack arithmetic, ALU with
// immediates, restarts, interrupt control and the undefined opcodes.
template <int Op> void Block3(X80& c)
{
    constexpr int y = (Op >> 3) & 7, z = Op & 7, p = y >> 1, q = y & 1;
    if constexpr (z == 0) {
        if constexpr (y < 4) {
            if (Condition<y>(c)) {
                c.PC = c.PopWord();
                // 5 ticks were charged for the return not taken; adding 6 makes 11.
                c.ticks += OpcodeTable::kReturnTaken;
            }
        } else if constexpr (y == 4) {
            c.WriteByte(0xFF00 + c.FetchByte(), c.A);
        } else if constexpr (y == 6) {
            c.A = c.ReadByte(0xFF00 + c.FetchByte());
        } else {
            const int sum = (c.SP + SignedByte(c.FetchByte())) & 0xFFFF;
            if constexpr (y == 5)
                c.SP = sum;
            else
                c.SetHL(sum);
        }
    } else if constexpr (z == 1) {
        if constexpr (q == 0) {
            if constexpr (p == 3) {
                c.PopAF();
            } else {
                // The low byte lies at the lower address, as WriteWord stores it. SP wraps after
                // each read, so a pop that starts at 0xFFFF takes its high byte from 0x0000.
                const int low = c.ReadByte(c.SP);
                c.SP = (c.SP + 1) & 0xFFFF;
                const int high = c.ReadByte(c.SP);
                c.SP = (c.SP + 1) & 0xFFFF;
                SetPair<p>(c, (high << 8) | low);
            }
        } else {
            if constexpr (p == 0) c.PC = c.PopWord();
            if constexpr (p == 1) c.ReturnFromInterrupt();
            if constexpr (p == 2) c.PC = c.HL();
            if constexpr (p == 3) c.SP = c.HL();
        }
    } else if constexpr (z == 2) {
        if constexpr (y < 4) {
            if (Condition<y>(c)) {
                c.PC = c.FetchWord();
                c.ticks += OpcodeTable::kJumpTaken;
            } else {
                // Skips the two bytes of the unused target address.
                c.PC += 2;
            }
        }
        if constexpr (y == 4) c.WriteByte(0xFF00 + c.C, c.A);
        if constexpr (y == 5) c.WriteByte(c.FetchWord(), c.A);
        if constexpr (y == 6) c.A = c.ReadByte(0xFF00 + c.C);
        if constexpr (y == 7) c.A = c.ReadByte(c.FetchWord());
    } else if constexpr (z == 3) {
        if constexpr (y == 0) c.PC = c.FetchWord();
        if constexpr (y == 1) Prefixed(c);
        if constexpr (y == 6) c.interruptsEnabled = false;
        if constexpr (y == 7) c.EnableInterrupts();
        // y = 2 to 5 (0xD3, 0xDB, 0xE3, 0xEB): undefined, executed as no-operations
    } else if constexpr (z == 4) {
        if constexpr (y < 4) {
            if (Condition<y>(c)) {
                Call(c);
                c.ticks += OpcodeTable::kCallTaken;
            } else {
                c.PC += 2;
            }
        }
        // y = 4 to 7 (0xE4, 0xEC, 0xF4, 0xFC): undefined, executed as no-operations
    } else if constexpr (z == 5) {
        if constexpr (q == 0) {
            // A is the high byte and the flags, packed into one byte, are the low one, the order
            // that PopAF has to undo.
            if constexpr (p == 3)
                c.Push(c.A, c.FlagImage());
            else
                c.Push(GetPair<p>(c) >> 8, GetPair<p>(c) & 0xFF);
        }
        if constexpr (Op == 0xCD) Call(c);
        // 0xED is the one undefined opcode that stops emulation with an exception.
        if constexpr (Op == 0xED) UnknownInstruction(c, Op);
        // 0xDD and 0xFD: undefined, executed as no-operations
    } else if constexpr (z == 6) {
        Alu<y>(c, c.FetchByte());
    } else {
        // PC is already past this one-byte opcode, so it is the return address as it stands. The
        // target is eight times y: 0xEF has y = 5 and goes to 0x0028.
        c.PushWord(c.PC);
        c.PC = y * 8;
    }
}

template <int Op> void Execute(X80& c)
{
    constexpr int x = Op >> 6, y = (Op >> 3) & 7, z = Op & 7;
    if constexpr (x == 0) Block0<Op>(c);
    if constexpr (x == 1) {
        // By the pattern 0x76 would copy (HL) to itself; the encoding is used for HALT instead.
        // The remaining cases with y equal to z copy a register to itself and need no code.
        if constexpr (Op == 0x76)
            c.Halt();
        else if constexpr (y != z)
            Set<y>(c, Get<z>(c));
    }
    // 0x96 (10 010 110) has y = 2 and z = 6, so it subtracts the byte at HL from A.
    if constexpr (x == 2) Alu<y>(c, Get<z>(c));
    if constexpr (x == 3) Block3<Op>(c);
}

template <int Op> void ExecutePrefixed(X80& c)
{
    constexpr int x = Op >> 6, y = (Op >> 3) & 7, z = Op & 7;
    if constexpr (x == 0) {
        // Read once up front, so a rotate or shift on (HL) makes exactly one bus read and one
        // write.
        const int value = Get<z>(c);
        if constexpr (y == 0) Set<z>(c, c.RotateLeft(value));
        if constexpr (y == 1) Set<z>(c, c.RotateRight(value));
        if constexpr (y == 2) Set<z>(c, c.RotateLeftThroughCarry(value));
        if constexpr (y == 3) Set<z>(c, c.RotateRightThroughCarry(value));
        if constexpr (y == 4) Set<z>(c, c.ShiftLeft(value));
        if constexpr (y == 5) Set<z>(c, c.SignedShiftRight(value));
        if constexpr (y == 6) Set<z>(c, X80::Swap(value));
        if constexpr (y == 7) Set<z>(c, c.UnsignedShiftRight(value));
    }
    // Testing a bit writes nothing back, which is why its (HL) form costs 12 ticks and not 15.
    if constexpr (x == 1) c.TestBit(y, Get<z>(c));
    // 0x9E has y = 3 and z = 6: the byte at HL is read, ANDed with ~0x08 and written back, leaving
    // its other bits alone.
    if constexpr (x == 2) Set<z>(c, Get<z>(c) & ~(1 << y));
    if constexpr (x == 3) Set<z>(c, Get<z>(c) | (1 << y));
}

// Expands the sequence 0 to 255 in order, so the entry at index i is the instantiation for opcode
// i.
template <std::size_t... I> constexpr std::array<OpcodeTable::Operation, 256> MakeTable(std::index_sequence<I...>)
{
    return {&Execute<static_cast<int>(I)>...};
}

template <std::size_t... I> constexpr std::array<OpcodeTable::Operation, 256> MakePrefixedTable(std::index_sequence<I...>)
{
    return {&ExecutePrefixed<static_cast<int>(I)>...};
}

} // namespace

const std::array<OpcodeTable::Operation, 256> OpcodeTable::kOperations = MakeTable(std::make_index_sequence<256>());
const std::array<OpcodeTable::Operation, 256> OpcodeTable::kPrefixedOperations = MakePrefixedTable(std::make_index_sequence<256>());

} // namespace emulator
