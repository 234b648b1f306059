#pragma once
// The four flags as the instruction loop keeps them, with the flag rules of every arithmetic,
// logic, rotate and flag instruction. Inside the loop a flag is not a bool: each one is left in
// the form that the instruction producing it computes with the least work, and is only turned
// into the CPU's bool fields (FZ, FC, FH, FN) when the loop stops (Store) or pushes AF (Image):
//
//   Z   zero_'s low byte is 0     (a result is stored as it is: no compare)
//   C   bit 8 of carry_           (a sum or a difference as it is; a shifted-out bit moved there)
//   H   bit 4 of halfSubtract_    (a ^ n ^ result has the nibble carry or borrow in bit 4)
//   N   bit 9 of halfSubtract_    (clear in every a ^ n ^ sum, so additions set H and N at once)
//
//   Load / Store / Image / SetImage     to and from the CPU's fields and the PUSH AF / POP AF byte
//   Z C H N, Carry                      the flags as bools; the carry as 0 or 1
//   Add ... Compare, Increment, Decrement, AddToHL      8- and 16-bit arithmetic and logic
//   RotateALeft ... UnsignedShiftRight, TestBit         rotates, shifts, bit test
//   ComplementA, SetCarry, ComplementCarry, DecimallyAdjust
// Functions that compute a new A or operand return it; the flags are all they change themselves.
#include "emulator/cpu/CpuRegisters.h"
#include "emulator/cpu/ForceInline.h"

namespace emulator {

class Flags {
public:
    EMULATOR_INLINE void Load(const CpuRegisters& r) {
        zero_ = r.FZ ? 0 : 1;
        carry_ = r.FC ? kCarry : 0;
        halfSubtract_ = (r.FH ? kHalf : 0) | (r.FN ? kSubtract : 0);
    }
    EMULATOR_INLINE void Store(CpuRegisters& r) const {
        r.FZ = Z();
        r.FC = C();
        r.FH = H();
        r.FN = N();
    }
    /// The flag byte: Z bit 7, C bit 6, H bit 5, N bit 4 (this CPU's layout, not the published one).
    EMULATOR_INLINE int Image() const {
        return (Z() ? 0x80 : 0) | ((carry_ & kCarry) >> 2) | ((halfSubtract_ & kHalf) << 1) |
               ((halfSubtract_ & kSubtract) >> 5);
    }
    EMULATOR_INLINE void SetImage(int value) {
        zero_ = ~value & 0x80;
        carry_ = (value << 2) & kCarry;
        halfSubtract_ = ((value >> 1) & kHalf) | ((value & 0x10) << 5);
    }

    EMULATOR_INLINE bool Z() const { return (zero_ & 0xFF) == 0; }
    EMULATOR_INLINE bool C() const { return (carry_ & kCarry) != 0; }
    EMULATOR_INLINE bool H() const { return (halfSubtract_ & kHalf) != 0; }
    EMULATOR_INLINE bool N() const { return (halfSubtract_ & kSubtract) != 0; }
    EMULATOR_INLINE int Carry() const { return (carry_ >> 8) & 1; }

    /// ADD A,n: H from the nibble carry, C from the byte carry.
    EMULATOR_INLINE int Add(int a, int n) { return Sum(a, n, a + n); }
    /// ADC A,n.
    EMULATOR_INLINE int AddWithCarry(int a, int n) { return Sum(a, n, a + n + Carry()); }
    /// SUB n: H when the low nibble borrows, C when n > A.
    EMULATOR_INLINE int Sub(int a, int n) { return Difference(a, n); }
    /// SBC A,n: the carry joins n before either compare, so the half borrow looks at (n + carry) AND 0xF.
    EMULATOR_INLINE int SubWithBorrow(int a, int n) { return Difference(a, n + Carry()); }
    /// CP n: the flags of SUB, A unchanged.
    EMULATOR_INLINE void Compare(int a, int n) { Difference(a, n); }
    EMULATOR_INLINE int And(int a, int n) { return Logic(a & n, kHalf); }
    EMULATOR_INLINE int Xor(int a, int n) { return Logic(a ^ n, 0); }
    EMULATOR_INLINE int Or(int a, int n) { return Logic(a | n, 0); }
    /// INC of an 8-bit value (carry unchanged).
    EMULATOR_INLINE int Increment(int value) {
        const int result = (value + 1) & 0xFF;
        halfSubtract_ = value ^ (value + 1);
        zero_ = result;
        return result;
    }
    /// DEC of an 8-bit value (carry unchanged).
    EMULATOR_INLINE int Decrement(int value) {
        const int result = (value - 1) & 0xFF;
        halfSubtract_ = (value ^ (value - 1)) | kSubtract;
        zero_ = result;
        return result;
    }
    /// ADD HL,rr (and ADD HL,SP): Z unchanged, H and C from bits 11 and 15; returns the new HL.
    EMULATOR_INLINE int AddToHL(int hl, int value) {
        const int sum = hl + value;
        halfSubtract_ = (hl ^ value ^ sum) >> 8;
        carry_ = sum >> 8;
        return sum & 0xFFFF;
    }

    // The accumulator rotates leave Z as it was (the published set clears it).
    // The second argument of RotatedA and Shifted holds the bit shifted out in bit 8: v << 1 for
    // bit 7, v << 8 for bit 0.
    EMULATOR_INLINE int RotateALeft(int a) { return RotatedA(((a << 1) | (a >> 7)) & 0xFF, a << 1); }
    EMULATOR_INLINE int RotateARight(int a) { return RotatedA((a >> 1) | ((a & 1) << 7), a << 8); }
    EMULATOR_INLINE int RotateALeftThroughCarry(int a) { return RotatedA(((a << 1) | Carry()) & 0xFF, a << 1); }
    EMULATOR_INLINE int RotateARightThroughCarry(int a) { return RotatedA((a >> 1) | CarryIntoBit7(), a << 8); }

    // The prefixed rotates and shifts: Z from the result, N and H clear, C the bit shifted out.
    EMULATOR_INLINE int RotateLeft(int v) { return Shifted(((v << 1) | (v >> 7)) & 0xFF, v << 1); }
    EMULATOR_INLINE int RotateRight(int v) { return Shifted((v >> 1) | ((v & 1) << 7), v << 8); }
    EMULATOR_INLINE int RotateLeftThroughCarry(int v) { return Shifted(((v << 1) | Carry()) & 0xFF, v << 1); }
    EMULATOR_INLINE int RotateRightThroughCarry(int v) { return Shifted((v >> 1) | CarryIntoBit7(), v << 8); }
    EMULATOR_INLINE int ShiftLeft(int v) { return Shifted((v << 1) & 0xFF, v << 1); }
    EMULATOR_INLINE int SignedShiftRight(int v) { return Shifted((v >> 1) | (v & 0x80), v << 8); }
    EMULATOR_INLINE int UnsignedShiftRight(int v) { return Shifted(v >> 1, v << 8); }
    /// SWAP: exchanges the nibbles and leaves every flag as it was (the published set sets them).
    EMULATOR_INLINE static int Swap(int v) { return ((v & 0x0F) << 4) | (v >> 4); }
    /// BIT b: Z when the bit is clear, N clear, H set, C unchanged.
    EMULATOR_INLINE void TestBit(int bit, int value) {
        zero_ = value & (1 << bit);
        halfSubtract_ = kHalf;
    }

    /// CPL.
    EMULATOR_INLINE int ComplementA(int a) {
        halfSubtract_ = kHalf | kSubtract;
        return a ^ 0xFF;
    }
    /// SCF.
    EMULATOR_INLINE void SetCarry() {
        halfSubtract_ = 0;
        carry_ = kCarry;
    }
    /// CCF: H takes the old carry (the published set clears it).
    EMULATOR_INLINE void ComplementCarry() {
        halfSubtract_ = (carry_ >> 4) & kHalf;
        carry_ ^= kCarry;
    }
    /// DAA; H and N stay as they were.
    EMULATOR_INLINE int DecimallyAdjust(int a) {
        bool carry;
        if (N()) {
            carry = C();
            if (C())
                a -= H() ? 0x66 : 0x60;
            else if (H())
                a -= 6;
        } else if (C()) {
            a += H() || (a & 0xF) > 9 ? 0x66 : 0x60;
            carry = true;
        } else if (!H()) {
            carry = a >= ((a & 0xF) > 9 ? 0x90 : 0xA0);
            a += ((a & 0xF) > 9 ? 6 : 0) + (carry ? 0x60 : 0);
        } else {
            carry = a >= 0xA0;
            a += carry ? 0x66 : 6;
        }
        carry_ = carry ? kCarry : 0;
        zero_ = a & 0xFF;
        return a & 0xFF;
    }

private:
    static constexpr int kHalf = 0x10;
    static constexpr int kCarry = 0x100;
    static constexpr int kSubtract = 0x200;

    EMULATOR_INLINE int CarryIntoBit7() const { return (carry_ >> 1) & 0x80; }

    // Bit 4 of a ^ n ^ result is the carry (or borrow) out of the low nibble. Bit 8 of a sum of
    // two bytes is the byte carry, and bit 8 of a difference between -256 and 255 is set exactly
    // when it is negative, a borrow: both are stored as they are.
    EMULATOR_INLINE int Sum(int a, int n, int sum) {
        halfSubtract_ = a ^ n ^ sum;
        carry_ = sum;
        zero_ = sum;
        return sum & 0xFF;
    }
    EMULATOR_INLINE int Difference(int a, int n) {
        const int difference = a - n;
        halfSubtract_ = (a ^ n ^ difference) | kSubtract;
        carry_ = difference;
        zero_ = difference;
        return difference & 0xFF;
    }
    EMULATOR_INLINE int Logic(int result, int half) {
        zero_ = result;
        halfSubtract_ = half;
        carry_ = 0;
        return result;
    }
    EMULATOR_INLINE int RotatedA(int result, int carryOut) {
        carry_ = carryOut;
        halfSubtract_ = 0;
        return result;
    }
    EMULATOR_INLINE int Shifted(int result, int carryOut) {
        zero_ = result;
        return RotatedA(result, carryOut);
    }

    int zero_ = 1;
    int carry_ = 0;
    int halfSubtract_ = 0;
};

}  // namespace emulator
