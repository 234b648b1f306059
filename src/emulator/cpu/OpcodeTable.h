#pragma once
// What each instruction costs, for the unprefixed opcodes and for those behind the prefix 0xCB,
// and how many bytes each one occupies. The tick tables hold the whole cost of an instruction;
// conditional jumps, calls and returns hold the cost of the branch not taken, and the interpreter
// adds the difference when they branch.
#include <array>
#include <cstdint>

namespace emulator {

class OpcodeTable {
public:
    // clang-format off
    /// Ticks of each unprefixed opcode (a NOP costs 4). 0xCB and 0xED add none of their own.
    static constexpr std::array<std::uint8_t, 256> kTicks{
    //  x0  x1  x2  x3  x4  x5  x6  x7  x8  x9  xA  xB  xC  xD  xE  xF
         4, 10,  7,  6,  4,  4,  7,  4, 20, 11,  7,  6,  4,  4,  7,  4, // 0x
         4, 10,  7,  6,  4,  4,  7,  4, 12, 11,  7,  6,  4,  4,  7,  4, // 1x
         7, 10, 13,  6,  4,  4,  7,  4,  7, 11, 13,  6,  4,  4,  7,  4, // 2x
         7, 10, 13,  6, 11, 11, 10,  4,  7, 11, 13,  6,  4,  4,  7,  4, // 3x
         4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4, // 4x
         4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4, // 5x
         4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4, // 6x
         7,  7,  7,  7,  7,  7,  4,  7,  4,  4,  4,  4,  4,  4,  7,  4, // 7x
         4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4, // 8x
         4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4, // 9x
         4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4, // Ax
         4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4, // Bx
         5, 10,  1, 10,  1, 11,  7, 11,  5, 10,  1,  0,  1, 28,  7, 11, // Cx
         5, 10,  1,  4,  1, 11,  7, 11,  5, 14,  1,  4,  1,  4,  7, 11, // Dx
        19, 10, 19,  4,  4, 11,  7, 11, 20,  4, 13,  4,  4,  0,  7, 11, // Ex
        19, 10, 19,  4,  4, 11,  7, 11, 20,  6, 13,  4,  4,  4,  7, 11, // Fx
    };
    // clang-format on

    /// Ticks of each opcode after 0xCB: 8 on a register, 12 for BIT b,(HL), 15 for the rest on (HL).
    static constexpr std::array<std::uint8_t, 256> kPrefixedTicks = [] {
        std::array<std::uint8_t, 256> ticks{};
        for (int op = 0; op < 256; ++op) ticks[op] = (op & 7) != 6 ? 8 : (op >> 6) == 1 ? 12 : 15;
        return ticks;
    }();

    /// Bytes of each unprefixed opcode with its operands (2 for 0xCB with the opcode after it).
    static constexpr std::array<std::uint8_t, 256> kLength = [] {
        std::array<std::uint8_t, 256> length{};
        for (int op = 0; op < 256; ++op) {
            const int x = op >> 6, y = (op >> 3) & 7, z = op & 7;
            const bool word =
                (x == 0 && ((z == 0 && y == 1) || (z == 1 && y % 2 == 0))) ||
                (x == 3 && ((z == 2 && y != 4 && y != 6) || (z == 3 && y == 0) || (z == 4 && y < 4) || op == 0xCD));
            const bool byte =
                (x == 0 && ((z == 0 && y >= 3) || z == 6)) || (x == 3 && ((z == 0 && y >= 4) || op == 0xCB || z == 6));
            length[op] = word ? 3 : byte ? 2 : 1;
        }
        return length;
    }();

    // What a branch costs beyond the table's not-taken count.
    static constexpr int kJumpRelativeTaken = 12 - 7;
    static constexpr int kJumpTaken = 10 - 1;
    static constexpr int kCallTaken = 28 - 1;
    static constexpr int kReturnTaken = 11 - 5;
};

}  // namespace emulator
