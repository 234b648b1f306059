#pragma once
// Cartridge images assembled in code, for tests, benchmarks and fuzzer seeds: a header, bytes
// placed at addresses, labels with forward jumps, and the two checksums filled in at the end.
//
//   RomBuilder(type, romSizeCode, ramSizeCode)   an image of the size the code gives, all zero
//   Title / At / Emit / Word / Label             header title, cursor, bytes, words, jump targets
//   Jr / Jp / Call                               branches to labels (resolved by Build)
//   Build                                        the finished image
#include <cstdint>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace emulator::testing {

/// Opcode bytes the programs use by name.
namespace op {
inline constexpr int NOP = 0x00, LD_BC_nn = 0x01, INC_B = 0x04, DEC_B = 0x05, LD_B_n = 0x06, LD_C_n = 0x0E,
                     LD_DE_nn = 0x11, LD_D_n = 0x16, INC_DE = 0x13, LD_A_DE = 0x1A, LD_E_n = 0x1E, JR = 0x18,
                     JR_NZ = 0x20, LD_HL_nn = 0x21, LDI_HL_A = 0x22, INC_HL = 0x23, LD_H_n = 0x26, JR_Z = 0x28,
                     LDI_A_HL = 0x2A, LD_L_n = 0x2E, JR_NC = 0x30, LD_SP_nn = 0x31, LDD_HL_A = 0x32, INC_HLm = 0x34,
                     LD_HL_n = 0x36, JR_C = 0x38, INC_A = 0x3C, DEC_A = 0x3D, LD_A_n = 0x3E, LD_B_A = 0x47,
                     LD_HL_A = 0x77, HALT = 0x76, LD_A_B = 0x78, LD_A_HL = 0x7E, ADD_A_B = 0x80, XOR_A = 0xAF,
                     OR_C = 0xB1, CP_n = 0xFE, RET = 0xC9, JP = 0xC3, JP_NZ = 0xC2, CALL = 0xCD, PUSH_BC = 0xC5,
                     POP_BC = 0xC1, PUSH_AF = 0xF5, POP_AF = 0xF1, RETI = 0xD9, LDH_n_A = 0xE0, LDH_A_n = 0xF0,
                     LD_nn_A = 0xEA, LD_A_nn = 0xFA, DI = 0xF3, EI = 0xFB, PREFIX = 0xCB;
}  // namespace op

class RomBuilder {
public:
    /// An all-zero image of the size that romSizeCode names (codes 0-6; others give 32 KiB).
    explicit RomBuilder(int cartridgeType = 0, int romSizeCode = 0, int ramSizeCode = 0)
        : image_(static_cast<std::size_t>(romSizeCode >= 0 && romSizeCode <= 6 ? 0x8000 << romSizeCode : 0x8000)) {
        image_[0x147] = static_cast<std::uint8_t>(cartridgeType);
        image_[0x148] = static_cast<std::uint8_t>(romSizeCode);
        image_[0x149] = static_cast<std::uint8_t>(ramSizeCode);
    }

    /// Writes the title bytes at 0x134 (at most 15 characters are meant to be read back).
    RomBuilder& Title(const std::string& title) {
        for (std::size_t i = 0; i < title.size() && 0x134 + i < 0x144; ++i)
            image_[0x134 + i] = static_cast<std::uint8_t>(title[i]);
        return *this;
    }
    /// Moves the cursor to an image offset.
    RomBuilder& At(int address) {
        at_ = address;
        return *this;
    }
    /// Writes bytes at the cursor and moves past them.
    RomBuilder& Emit(std::initializer_list<int> bytes) {
        for (int b : bytes) image_.at(static_cast<std::size_t>(at_++)) = static_cast<std::uint8_t>(b);
        return *this;
    }
    /// Writes a little-endian word at the cursor.
    RomBuilder& Word(int value) { return Emit({value & 0xFF, (value >> 8) & 0xFF}); }
    /// Names the cursor's address as a branch target.
    RomBuilder& Label(const std::string& name) {
        labels_[name] = at_;
        return *this;
    }
    /// A relative jump (JR, JR cc) to a label.
    RomBuilder& Jr(int opcode, const std::string& label) { return Branch(opcode, label, true); }
    /// An absolute jump (JP, JP cc) to a label.
    RomBuilder& Jp(int opcode, const std::string& label) { return Branch(opcode, label, false); }
    /// A call (CALL, CALL cc) to a label.
    RomBuilder& Call(const std::string& label) { return Branch(op::CALL, label, false); }
    /// The image with branches resolved and the header and global checksums filled in.
    std::vector<std::uint8_t> Build() {
        for (const Fixup& fixup : fixups_) {
            const int target = labels_.at(fixup.label);
            if (fixup.relative) {
                const int offset = target - (fixup.at + 1);
                if (offset < -128 || offset > 127) throw std::out_of_range("relative jump too far: " + fixup.label);
                image_[static_cast<std::size_t>(fixup.at)] = static_cast<std::uint8_t>(offset & 0xFF);
            } else {
                image_[static_cast<std::size_t>(fixup.at)] = static_cast<std::uint8_t>(target & 0xFF);
                image_[static_cast<std::size_t>(fixup.at + 1)] = static_cast<std::uint8_t>(target >> 8);
            }
        }
        int x = 0;
        for (int i = 0x134; i <= 0x14C; ++i) x = x - image_[static_cast<std::size_t>(i)] - 1;
        image_[0x14D] = static_cast<std::uint8_t>(x & 0xFF);
        int sum = 0;
        for (std::size_t i = 0; i < image_.size(); ++i)
            if (i != 0x14E && i != 0x14F) sum = (sum + image_[i]) & 0xFFFF;
        image_[0x14E] = static_cast<std::uint8_t>(sum >> 8);
        image_[0x14F] = static_cast<std::uint8_t>(sum & 0xFF);
        return image_;
    }

private:
    struct Fixup {
        int at;
        std::string label;
        bool relative;
    };

    RomBuilder& Branch(int opcode, const std::string& label, bool relative) {
        Emit({opcode});
        fixups_.push_back({at_, label, relative});
        return relative ? Emit({0}) : Emit({0, 0});
    }

    std::vector<std::uint8_t> image_;
    int at_ = 0x100;
    std::map<std::string, int> labels_;
    std::vector<Fixup> fixups_;
};

}  // namespace emulator::testing
