#pragma once
// The state of one Interpreter::Run and the operations its instructions are built from. Only
// Interpreter.cpp includes it.
//
//   InterpreterCore / Store / StoreAfterFailure   take the CPU's state; put it back
//   Byte / SetByte / Word / SetWord               BC, DE, HL and SP, kept in the frame
//   ConditionHolds                                NZ, Z, NC, C
//   Begin / Finish / SetTicks                     instruction accounting
//   Read / Write / ReadUnmapped / WriteUnmapped   the bus
//   Sp / SetSp / PushWord / PushPair / PopWord / PopPair   the stack
//   Fetch / FetchWord / Pc / Jump / JumpBy / Skip / SkipWord   the instruction stream
//   Event / StartRun / EnterPendingInterrupt / LeaveWindow / Fail   runs of instructions
//
// Where the state lives is chosen on purpose. There are too few machine registers for all of it,
// and in a function of the loop's size the compiler, left to choose, keeps the wrong part in them
// and moves the rest in and out around every instruction. So PC (as a host pointer into the
// code), the packed tick budget, A and the flags are locals, and the register pairs live as bytes
// in the loop's stack frame, which x86 reads and writes in place, a byte or a pair at a time. The
// code window, which only jumps read, lives there too. Calls out of the loop (the bus's slow path,
// an error) first spill the locals to the frame: so no guest register has to survive a call in a
// machine register, and an exception finds the whole state in memory.
//
// Code windows. Instructions are read straight from host memory through a window on the code
// area PC is in (MemoryMap::CodeAreaAt), with no bounds test per byte. That is safe for a whole
// run of the tick budget because sequential code moves slowly: apart from the conditional jumps
// and calls not taken, no instruction occupies more than half its ticks in bytes, so a run of R
// ticks that starts at offset p reads no byte past p + (R - 1) / 2 + 2. A run is therefore cut
// short where it could leave the window, a jump lands inside the window only where that bound
// still holds (otherwise the run ends there), and what no window can show (the last bytes of an
// area, pages without host memory) runs one instruction at a time, its bytes fetched through the
// bus into a small buffer.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "emulator/cpu/Flags.h"
#include "emulator/cpu/ForceInline.h"
#include "emulator/cpu/OpcodeTable.h"
#include "emulator/cpu/TickBudget.h"
#include "emulator/cpu/X80.h"

namespace emulator {

class InterpreterCore {
public:
    /// The longest instruction: a window must show this many bytes from any start it allows.
    static constexpr int kMaxLength = 3;

    /// What the loop keeps in its stack frame.
    struct Frame {
        // BC, DE, HL and SP, low byte first; a pair is named by its low byte's index.
        static constexpr int kC = 0, kB = 1, kE = 2, kD = 3, kL = 4, kH = 5, kSp = 6;
        std::array<std::uint8_t, 8> registers;
        // The locals while a call is out, with the ticks of the instruction under way, if any.
        int a, inFlight;
        bool underWay;
        Flags flags;
        TickBudget::Origin ticks;
        // The code window: host address of guest address windowFirst, and the offsets from it a
        // jump may land on during this run.
        const std::uint8_t* window;
        int windowFirst;
        std::size_t jumpLimit;
        std::array<std::uint8_t, kMaxLength> busFetched;  // an instruction fetched through the bus
    };

    /// Takes the CPU's state. (The frame is not a member: the address of any member would keep
    /// the whole core out of machine registers.)
    EMULATOR_INLINE InterpreterCore(X80& cpu, Frame& frame) : cpu(cpu), budget(frame.ticks), m(frame) {
        a = cpu.A;
        SetByte(Frame::kB, cpu.B), SetByte(Frame::kC, cpu.C);
        SetByte(Frame::kD, cpu.D), SetByte(Frame::kE, cpu.E);
        SetByte(Frame::kH, cpu.H), SetByte(Frame::kL, cpu.L);
        SetSp(cpu.SP);
        f.Load(cpu);
        budget.Start(cpu.ticks, 1);
        LeaveWindow(cpu.PC);
    }

    /// Puts the guest state back into the CPU: registers, flags, PC and the two counts.
    EMULATOR_INLINE void Store() { StoreFrom(a, f, runningTicks, running); }
    /// As Store, after an exception, from the spilled locals. An instruction that failed half-way
    /// counts as executed and charged, as it would have been had it finished; one whose opcode
    /// could not be read does not.
    EMULATOR_INLINE void StoreAfterFailure() { StoreFrom(m.a, m.flags, m.inFlight, m.underWay); }

    // ---- Register pairs in the frame ----
    EMULATOR_INLINE int Byte(int index) const { return m.registers[static_cast<std::size_t>(index)]; }
    EMULATOR_INLINE void SetByte(int index, int value) {
        m.registers[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(value);
    }
    /// The pair whose low byte is at index (high x 256 + low).
    EMULATOR_INLINE int Word(int index) const { return Byte(index) | (Byte(index + 1) << 8); }
    EMULATOR_INLINE void SetWord(int index, int value) {
        SetByte(index, value & 0xFF);
        SetByte(index + 1, (value >> 8) & 0xFF);
    }

    /// Condition cc: 0 NZ, 1 Z, 2 NC, 3 C.
    EMULATOR_INLINE bool ConditionHolds(int cc) const { return (cc < 2 ? f.Z() : f.C()) == ((cc & 1) != 0); }

    // ---- Instruction accounting ----
    // An instruction is charged when it is done, where the subtraction's sign is the run's test.
    // Until then the tick count the bus sees (DIV) must already include it: Begin records what is
    // under way. These are compile-time constants in every handler, so they cost nothing.
    EMULATOR_INLINE void Begin(int ticks) {
        running = true;
        runningTicks = ticks;
    }
    /// Charges the instruction begun; true when the run is over.
    EMULATOR_INLINE bool Finish() {
        budget.Charge(runningTicks);
        running = false;
        runningTicks = 0;
        return budget.Over();
    }
    EMULATOR_INLINE void SetTicks(int ticks) { budget.Start(ticks, 1); }

    // ---- Bus ----
    /// The byte at address (0-0xFFFF).
    EMULATOR_INLINE int Read(int address) {
        if (const std::uint8_t* page = cpu.memory.readPages[static_cast<unsigned>(address) >> 8]) [[likely]]
            return page[address & 0xFF];
        return ReadUnmapped(address);
    }
    /// Read of an address whose page has no host memory (always so for 0xFF00-0xFFFF).
    EMULATOR_INLINE int ReadUnmapped(int address) {
        if (IsHighRam(address)) [[likely]]
            return cpu.memory.highRam[static_cast<std::size_t>(address & 0xFF)];
        Spill();
        const int value = cpu.ReadSlow(address);
        Unspill();
        return value;
    }
    /// Writes the byte value at address (0-0xFFFF).
    EMULATOR_INLINE void Write(int address, int value) {
        if (std::uint8_t* page = cpu.memory.writePages[static_cast<unsigned>(address) >> 8]) [[likely]] {
            page[address & 0xFF] = static_cast<std::uint8_t>(value);
            return;
        }
        WriteUnmapped(address, value);
    }
    EMULATOR_INLINE void WriteUnmapped(int address, int value) {
        if (IsHighRam(address)) [[likely]] {
            cpu.memory.highRam[static_cast<std::size_t>(address & 0xFF)] = static_cast<std::uint8_t>(value);
            return;
        }
        Spill();
        const bool changed = cpu.WriteSlow(address, value);
        Unspill();
        if (changed) Event();
    }

    // ---- Stack (wraps at 16 bits) ----
    // A word on one directly mapped page is two plain accesses whose order nothing can see; any
    // other word goes byte by byte in the order of the instruction's own sequence.
    EMULATOR_INLINE int Sp() const { return Word(Frame::kSp); }
    EMULATOR_INLINE void SetSp(int value) { SetWord(Frame::kSp, value); }
    /// Pushes a word the way CALL, RST and interrupts do: SP - 2 first, then low byte, high byte.
    EMULATOR_INLINE void PushWord(int value) {
        const int sp = (Sp() - 2) & 0xFFFF;
        if (PushOnOnePage(sp, value)) return;
        SetSp(sp);
        Write(sp, value & 0xFF);
        Write((sp + 1) & 0xFFFF, (value >> 8) & 0xFF);
    }
    /// Pushes a register pair the way PUSH does: high byte at SP - 1, then low byte at SP - 2.
    EMULATOR_INLINE void PushPair(int pair) {
        if (PushOnOnePage((Sp() - 2) & 0xFFFF, pair)) return;
        SetSp((Sp() - 1) & 0xFFFF);
        Write(Sp(), pair >> 8);
        SetSp((Sp() - 1) & 0xFFFF);
        Write(Sp(), pair & 0xFF);
    }
    /// Pops a word the way RET does: both bytes read, then SP + 2.
    EMULATOR_INLINE int PopWord() {
        if (const int word = PopFromOnePage(); word >= 0) return word;
        const int sp = Sp();
        const int value = Read(sp) | (Read((sp + 1) & 0xFFFF) << 8);
        SetSp((sp + 2) & 0xFFFF);
        return value;
    }
    /// Pops a register pair the way POP does: low byte, SP + 1, high byte, SP + 1.
    EMULATOR_INLINE int PopPair() {
        if (const int word = PopFromOnePage(); word >= 0) return word;
        const int low = Read(Sp());
        SetSp((Sp() + 1) & 0xFFFF);
        const int high = Read(Sp());
        SetSp((Sp() + 1) & 0xFFFF);
        return (high << 8) | low;
    }

    // ---- Instruction stream ----
    /// The next instruction byte. No bounds test: the run guarantees it is inside the window.
    EMULATOR_INLINE int Fetch() { return *ip++; }
    EMULATOR_INLINE int FetchWord() {
        const int low = Fetch();
        return low | (Fetch() << 8);
    }
    /// PC as the guest sees it: the address of the next instruction byte.
    EMULATOR_INLINE int Pc() const { return m.windowFirst + static_cast<int>(ip - m.window); }
    /// Continues at target.
    EMULATOR_INLINE void Jump(int target) { JumpToOffset(static_cast<std::ptrdiff_t>(target - m.windowFirst)); }
    /// Continues `distance` bytes after the next instruction byte.
    EMULATOR_INLINE void JumpBy(int distance) { JumpToOffset((ip - m.window) + distance); }
    /// Skips the operand of JR cc not taken.
    EMULATOR_INLINE void Skip() { ++ip; }
    /// Skips the operands of a conditional jump or call not taken (3 bytes for 1 tick: the one
    /// instruction that moves faster than a run's bound assumes).
    EMULATOR_INLINE void SkipWord() { JumpBy(2); }

    // ---- Runs ----
    /// Something changed that the next step must look at (interrupts, HALT, the memory map):
    /// leave the instruction loop after this instruction.
    EMULATOR_INLINE void Event() {
        event = true;
        budget.End();
    }
    /// Starts a run of at most maxLength ticks (1 or more) at pc (0-0xFFFF) and returns its first
    /// opcode. `advance` false is HALT's latch: the opcode byte is also the first operand byte.
    EMULATOR_INLINE unsigned StartRun(int pc, int maxLength, bool advance) {
        const MemoryMap::CodeArea area = cpu.memory.CodeAreaAt(pc);
        const int offset = pc - area.first;
        const int room = area.size - kMaxLength - offset;  // bytes the run may move on past its first instruction
        if (room < 0) return StepThroughBus(pc, advance);
        const int length = std::min(std::min(maxLength, 2 * room + 2), TickBudget::kMaxRun);
        budget.Start(budget.Ticks(), length);
        m.window = area.memory;
        m.windowFirst = area.first;
        m.jumpLimit = static_cast<std::size_t>(area.size - kMaxLength - (length - 1) / 2);
        ip = m.window + offset;
        return advance ? *ip++ : *ip;
    }
    /// Enters the first interrupt both requested and enabled, if any.
    EMULATOR_INLINE void EnterPendingInterrupt() {
        if (!cpu.InterruptPending()) return;
        Spill();
        const int vector = cpu.TakePendingInterrupt();
        Unspill();
        cpu.interruptsEnabled = false;
        cpu.halted = false;
        PushWord(Pc());
        LeaveWindow(vector);
        budget.AddTicks(11);
    }
    /// PC = pc, with no window on it yet.
    EMULATOR_INLINE void LeaveWindow(int pc) {
        m.window = ip = m.busFetched.data();
        m.windowFirst = pc;
        m.jumpLimit = 0;
    }
    /// Opcode 0xED: the run ends with the error.
    [[noreturn]] EMULATOR_INLINE void Fail(int opcode) {
        Spill();
        UnknownInstruction(opcode, Pc());
    }

    /// Whether every instruction but JP cc and CALL cc not taken, and 0xED, occupies at most half
    /// its ticks in bytes: the bound a run relies on.
    static constexpr bool EveryInstructionAdvancesAtMostHalfItsTicks() {
        for (unsigned op = 0; op < 256; ++op) {
            const int ticks = op == 0xCB ? OpcodeTable::kPrefixedTicks[0] : OpcodeTable::kTicks[op];
            if (!IsConditionalJumpOrCall(op) && op != 0xED && 2 * OpcodeTable::kLength[op] > ticks) return false;
        }
        return true;
    }

    X80& cpu;
    int a;
    Flags f;
    TickBudget budget;
    bool event = false;

private:
    // The conditional jumps and calls skip their operands unread when not taken.
    static constexpr bool IsConditionalJumpOrCall(unsigned op) { return (op & 0xE7) == 0xC2 || (op & 0xE7) == 0xC4; }
    static constexpr bool IsConditionalRelativeJump(unsigned op) { return (op & 0xE7) == 0x20; }

    /// High RAM shares its page with the I/O registers, so the page table cannot map it; games use
    /// it as their fastest variables, so the loop reaches it before the slow path.
    EMULATOR_INLINE static bool IsHighRam(int address) { return address >= 0xFF80 && address < 0xFFFF; }
    [[noreturn, gnu::noinline, gnu::cold]] static void UnknownInstruction(int opcode, int pc);

    EMULATOR_INLINE int Ticks() const { return budget.Ticks() + runningTicks; }
    EMULATOR_INLINE void StoreFrom(int accumulator, const Flags& flags, int inFlight, bool underWay) {
        cpu.A = accumulator;
        cpu.B = Byte(Frame::kB), cpu.C = Byte(Frame::kC);
        cpu.D = Byte(Frame::kD), cpu.E = Byte(Frame::kE);
        cpu.H = Byte(Frame::kH), cpu.L = Byte(Frame::kL);
        cpu.SP = Sp();
        flags.Store(cpu);
        cpu.PC = Pc();
        cpu.ticks = budget.Ticks() + inFlight;
        cpu.instructionCount += budget.Executed() + (underWay ? 1 : 0);
    }
    /// Before a call: the locals to the frame, and the tick count to the CPU for DIV.
    EMULATOR_INLINE void Spill() {
        m.a = a;
        m.flags = f;
        m.inFlight = runningTicks;
        m.underWay = running;
        cpu.ticks = Ticks();
    }
    EMULATOR_INLINE void Unspill() {
        a = m.a;
        f = m.flags;
    }

    /// Inside the window while the run's bound allows; otherwise the run ends after this
    /// instruction and the next one starts from the target.
    EMULATOR_INLINE void JumpToOffset(std::ptrdiff_t offset) {
        if (static_cast<std::size_t>(offset) <= m.jumpLimit) [[likely]] {
            ip = m.window + offset;
        } else {
            LeaveWindow(m.windowFirst + static_cast<int>(offset));
            budget.End();
        }
    }
    /// Pops the word at SP when both bytes share a directly mapped page; -1 otherwise.
    EMULATOR_INLINE int PopFromOnePage() {
        const int sp = Sp();
        const std::size_t offset = static_cast<std::size_t>(sp & 0xFF);
        const std::uint8_t* page = cpu.memory.readPages[static_cast<unsigned>(sp) >> 8];
        if (offset == 0xFF || !page) return -1;
        SetSp((sp + 2) & 0xFFFF);
        return page[offset] | (page[offset + 1] << 8);
    }
    /// Stores a word at address (SP after the push) when both bytes share a directly mapped page.
    EMULATOR_INLINE bool PushOnOnePage(int address, int value) {
        const std::size_t offset = static_cast<std::size_t>(address & 0xFF);
        std::uint8_t* page = cpu.memory.writePages[static_cast<unsigned>(address) >> 8];
        if (offset == 0xFF || !page) return false;
        page[offset] = static_cast<std::uint8_t>(value & 0xFF);
        page[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
        SetSp(address);
        return true;
    }
    /// The instruction at pc, when no window can show it: its bytes come through the bus, exactly
    /// those the instruction reads, in the same order and at the same tick count as fetches would,
    /// and it runs from a copy as a run of its own.
    EMULATOR_INLINE unsigned StepThroughBus(int pc, bool advance) {
        LeaveWindow(pc);
        budget.Start(budget.Ticks(), 1);
        const unsigned opcode = static_cast<unsigned>(Read(pc));
        const int first = advance ? pc + 1 : pc;
        const int count = OperandBytes(opcode);
        // Operand bytes are fetched once the instruction has begun, as DIV and an error would show.
        Begin(OpcodeTable::kTicks[opcode]);
        for (int i = 0; i < count; ++i) {
            m.windowFirst = first + i;  // the PC an error leaves
            m.busFetched[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(Read((first + i) & 0xFFFF));
        }
        running = false;
        runningTicks = 0;
        m.windowFirst = first;
        return opcode;
    }
    EMULATOR_INLINE int OperandBytes(unsigned opcode) const {
        const bool conditional = IsConditionalRelativeJump(opcode) || IsConditionalJumpOrCall(opcode);
        if (opcode == 0xED || (conditional && !ConditionHolds((opcode >> 3) & 3))) return 0;
        return OpcodeTable::kLength[opcode] - 1;
    }

    Frame& m;
    const std::uint8_t* ip = nullptr;
    bool running = false;
    int runningTicks = 0;
};

}  // namespace emulator
