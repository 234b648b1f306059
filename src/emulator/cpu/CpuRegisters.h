#pragma once
// The CPU's registers and flags, with the arithmetic, logic, rotate and flag instructions that
// work on nothing else. X80 carries them as its own fields; the interpreter runs these methods as
// the bodies of its instructions.
//
//   A ... L, PC, SP, FZ FC FH FN      the registers and the four flags
//   HL / SetHL, FlagImage / SetFlagImage   register pair HL; the flag byte of PUSH AF / POP AF
//   Add ... Or, Increment, Decrement, AddToHL           8- and 16-bit arithmetic and logic
//   RotateALeft ... UnsignedShiftRight, Swap, TestBit   rotates, shifts, bit test
//   ComplementA, SetCarryFlag, ComplementCarryFlag, DecimallyAdjustA
// Forced inline: they are instruction bodies inside the interpreter's one large loop, where the
// compiler's inliner would otherwise give up and leave a call per instruction.
#define EMULATOR_CPU_INLINE __attribute__((always_inline)) inline

namespace emulator {

struct CpuRegisters {
    // Registers (always 0-255; pairs are high x 256 + low) and flags.
    int A = 0, B = 0, C = 0, D = 0, E = 0, H = 0, L = 0;
    int PC = 0;
    int SP = 0;
    bool FZ = false, FC = false, FH = false, FN = false;

    EMULATOR_CPU_INLINE int HL() const { return (H << 8) | L; }
    EMULATOR_CPU_INLINE void SetHL(int value) {
        H = (value >> 8) & 0xFF;
        L = value & 0xFF;
    }
    /// The flag byte: Z bit 7, C bit 6, H bit 5, N bit 4 (this CPU's layout, not the published one).
    EMULATOR_CPU_INLINE int FlagImage() const {
        return (FZ ? 0x80 : 0) | (FC ? 0x40 : 0) | (FH ? 0x20 : 0) | (FN ? 0x10 : 0);
    }
    EMULATOR_CPU_INLINE void SetFlagImage(int value) {
        FZ = (value & 0x80) != 0;
        FC = (value & 0x40) != 0;
        FH = (value & 0x20) != 0;
        FN = (value & 0x10) != 0;
    }

    /// ADD A,n.
    EMULATOR_CPU_INLINE void Add(int n) {
        const int result = A + n;
        FN = false;
        FH = (A & 0xF) + (n & 0xF) > 15;
        FC = result > 255;
        A = result & 0xFF;
        FZ = A == 0;
    }
    /// ADC A,n.
    EMULATOR_CPU_INLINE void AddWithCarry(int n) {
        const int carry = FC ? 1 : 0;
        const int result = A + n + carry;
        FN = false;
        FH = (A & 0xF) + (n & 0xF) + carry > 15;
        FC = result > 255;
        A = result & 0xFF;
        FZ = A == 0;
    }
    /// CP n: the flags of A - n, A unchanged.
    EMULATOR_CPU_INLINE void Compare(int n) {
        FZ = A == n;
        FN = true;
        FH = (A & 0xF) < (n & 0xF);
        FC = A < n;
    }
    /// SUB n.
    EMULATOR_CPU_INLINE void Sub(int n) {
        Compare(n);
        A = (A - n) & 0xFF;
    }
    /// SBC A,n; the half borrow compares with (n + carry) AND 0xF.
    EMULATOR_CPU_INLINE void SubWithBorrow(int n) {
        const int carry = FC ? 1 : 0;
        FN = true;
        FH = (A & 0xF) < ((n + carry) & 0xF);
        FC = A < n + carry;
        A = (A - n - carry) & 0xFF;
        FZ = A == 0;
    }
    /// AND n.
    EMULATOR_CPU_INLINE void And(int n) {
        A &= n;
        FZ = A == 0;
        FN = FC = false;
        FH = true;
    }
    /// XOR n.
    EMULATOR_CPU_INLINE void Xor(int n) {
        A ^= n;
        FZ = A == 0;
        FN = FH = FC = false;
    }
    /// OR n.
    EMULATOR_CPU_INLINE void Or(int n) {
        A |= n;
        FZ = A == 0;
        FN = FH = FC = false;
    }
    /// INC of an 8-bit value (carry unchanged); returns the result.
    EMULATOR_CPU_INLINE int Increment(int value) {
        FH = (value & 0xF) == 0xF;
        value = (value + 1) & 0xFF;
        FZ = value == 0;
        FN = false;
        return value;
    }
    /// DEC of an 8-bit value (carry unchanged); returns the result.
    EMULATOR_CPU_INLINE int Decrement(int value) {
        FH = (value & 0xF) == 0;
        value = (value - 1) & 0xFF;
        FZ = value == 0;
        FN = true;
        return value;
    }
    /// ADD HL,rr (and ADD HL,SP): Z unchanged, H and C from bits 11 and 15.
    EMULATOR_CPU_INLINE void AddToHL(int value) {
        const int hl = HL();
        FN = false;
        FH = (hl & 0xFFF) + (value & 0xFFF) > 0xFFF;
        FC = hl + value > 0xFFFF;
        SetHL((hl + value) & 0xFFFF);
    }

    // The accumulator rotates leave Z as it was (the published set clears it).
    EMULATOR_CPU_INLINE void RotateALeft() {
        FC = (A & 0x80) != 0;
        A = ((A << 1) | (A >> 7)) & 0xFF;
        FN = FH = false;
    }
    EMULATOR_CPU_INLINE void RotateARight() {
        FC = (A & 1) != 0;
        A = (A >> 1) | ((A & 1) << 7);
        FN = FH = false;
    }
    EMULATOR_CPU_INLINE void RotateALeftThroughCarry() {
        const int carry = FC ? 1 : 0;
        FC = (A & 0x80) != 0;
        A = ((A << 1) | carry) & 0xFF;
        FN = FH = false;
    }
    EMULATOR_CPU_INLINE void RotateARightThroughCarry() {
        const int carry = FC ? 0x80 : 0;
        FC = (A & 1) != 0;
        A = (A >> 1) | carry;
        FN = FH = false;
    }

    // The prefixed rotates and shifts: Z from the result, N and H clear, C the bit shifted out.
    EMULATOR_CPU_INLINE int RotateLeft(int v) { return Shifted(((v << 1) | (v >> 7)) & 0xFF, v & 0x80); }
    EMULATOR_CPU_INLINE int RotateRight(int v) { return Shifted((v >> 1) | ((v & 1) << 7), v & 1); }
    EMULATOR_CPU_INLINE int RotateLeftThroughCarry(int v) {
        return Shifted(((v << 1) | (FC ? 1 : 0)) & 0xFF, v & 0x80);
    }
    EMULATOR_CPU_INLINE int RotateRightThroughCarry(int v) { return Shifted((v >> 1) | (FC ? 0x80 : 0), v & 1); }
    EMULATOR_CPU_INLINE int ShiftLeft(int v) { return Shifted((v << 1) & 0xFF, v & 0x80); }
    EMULATOR_CPU_INLINE int SignedShiftRight(int v) { return Shifted((v >> 1) | (v & 0x80), v & 1); }
    EMULATOR_CPU_INLINE int UnsignedShiftRight(int v) { return Shifted(v >> 1, v & 1); }
    /// SWAP: exchanges the nibbles and leaves every flag as it was (the published set sets them).
    static EMULATOR_CPU_INLINE int Swap(int v) { return ((v & 0x0F) << 4) | (v >> 4); }
    /// BIT b: Z when the bit is clear, N clear, H set, C unchanged.
    EMULATOR_CPU_INLINE void TestBit(int bit, int value) {
        FZ = ((value >> bit) & 1) == 0;
        FN = false;
        FH = true;
    }

    /// CPL.
    EMULATOR_CPU_INLINE void ComplementA() {
        A ^= 0xFF;
        FN = FH = true;
    }
    /// SCF.
    EMULATOR_CPU_INLINE void SetCarryFlag() {
        FN = FH = false;
        FC = true;
    }
    /// CCF: H takes the old carry (the published set clears it).
    EMULATOR_CPU_INLINE void ComplementCarryFlag() {
        FN = false;
        FH = FC;
        FC = !FC;
    }
    /// DAA; H and N stay as they were.
    EMULATOR_CPU_INLINE void DecimallyAdjustA() {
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
            carry = a >= ((a & 0xF) > 9 ? 0x90 : 0xA0);
            a += ((a & 0xF) > 9 ? 6 : 0) + (carry ? 0x60 : 0);
        } else {
            carry = a >= 0xA0;
            a += carry ? 0x66 : 6;
        }
        A = a & 0xFF;
        FC = carry;
        FZ = A == 0;
    }

private:
    EMULATOR_CPU_INLINE int Shifted(int result, int carryOut) {
        FZ = result == 0;
        FN = FH = false;
        FC = carryOut != 0;
        return result;
    }
};

}  // namespace emulator
