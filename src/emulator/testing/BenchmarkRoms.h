#pragma once
// Two cartridge images for measuring the emulator, built with RomBuilder:
//
//   CpuBoundRom      never halts: every tick of the frame goes to register, memory, stack and
//                    prefixed instructions, with a high-RAM access per round
//   DisplayHeavyRom  scrolls the background, shows the window and 40 tall sprites that move every
//                    frame (OAM DMA from work RAM, a map write per frame); idles in HALT otherwise
#include "emulator/testing/RomBuilder.h"

namespace emulator::testing {

inline std::vector<std::uint8_t> CpuBoundRom() {
    RomBuilder rom;
    rom.Title("CPUBOUND");
    rom.At(0x100).Emit({op::NOP}).Jp(op::JP, "start");
    rom.At(0x150).Label("start").Emit({op::DI, op::LD_SP_nn, 0xFF, 0xDF});
    rom.Label("outer").Emit({op::LD_HL_nn, 0x00, 0xC0, op::LD_DE_nn, 0x00, 0xC8, op::LD_B_n, 0x00});
    rom.Label("inner").Emit({
        op::LDI_A_HL,       // LD A,(HL+)
        op::ADD_A_B,        // ADD A,B
        0x4F,               // LD C,A
        0xEE, 0x5A,         // XOR 0x5A
        0x12,               // LD (DE),A
        op::INC_DE,         // INC DE
        0x07,               // RLCA
        op::PUSH_BC,        // PUSH BC
        op::POP_BC,         // POP BC
        op::PREFIX, 0x31,   // SWAP C
        0xA1,               // AND C
        op::LDH_n_A, 0x81,  // LDH (0x81),A
        0x83,               // ADD A,E
        0x1F,               // RRA
        op::DEC_B,          // DEC B
    });
    rom.Jr(op::JR_NZ, "inner").Call("count").Jr(op::JR, "outer");
    rom.Label("count").Emit({op::LDH_A_n, 0x80, op::INC_A, op::LDH_n_A, 0x80, op::RET});
    return rom.Build();
}

inline std::vector<std::uint8_t> DisplayHeavyRom() {
    RomBuilder rom;
    rom.Title("DISPLAY");
    rom.At(0x40).Jp(op::JP, "vblank");
    rom.At(0x100).Emit({op::NOP}).Jp(op::JP, "start");
    rom.At(0x150).Label("start").Emit({op::DI, op::LD_SP_nn, 0xFF, 0xDF});
    // 4 KiB of tile data at 0x8000: 256 tiles of a repeating pattern.
    rom.Emit({op::LD_HL_nn, 0x00, 0x80, op::LD_BC_nn, 0x00, 0x10});
    rom.Label("tiles")
        .Emit({0x7D, 0xAC, op::LDI_HL_A, 0x0B, 0x78, op::OR_C})
        .Jr(op::JR_NZ, "tiles");  // LD A,L; XOR H; LD (HL+),A; DEC BC
    // Both maps (0x9800-0x9FFF): tile number = low byte of the address.
    rom.Emit({op::LD_HL_nn, 0x00, 0x98, op::LD_BC_nn, 0x00, 0x08});
    rom.Label("maps").Emit({0x7D, op::LDI_HL_A, 0x0B, 0x78, op::OR_C}).Jr(op::JR_NZ, "maps");
    // 40 sprites in work RAM at 0xC100: Y = 16 + 3e, X = 8 + 4e, tile 2e, attributes cycling flips and palettes.
    rom.Emit({op::LD_HL_nn, 0x00, 0xC1, op::LD_B_n, 0x00});
    rom.Label("sprites").Emit({
        0x78,         0x87, 0x80,         0xC6, 16,   op::LDI_HL_A,  // Y: A = 3B + 16
        0x78,         0x87, 0x87,         0xC6, 8,    op::LDI_HL_A,  // X: A = 4B + 8
        0x78,         0x87, op::LDI_HL_A,                            // tile: 2B
        0x78,         0x0F, 0x0F,         0x0F, 0xE6, 0xF0,
        op::LDI_HL_A,  // attributes: B << 5 (rotated), upper nibble
        op::INC_B,    0x78, op::CP_n,     40,
    });
    rom.Jr(op::JR_NZ, "sprites");
    rom.Emit({op::LD_A_n, 0xE4, op::LDH_n_A, 0x47, op::LD_A_n, 0xD2, op::LDH_n_A, 0x48, op::LD_A_n, 0x1B, op::LDH_n_A,
              0x49});
    rom.Emit({op::LD_A_n, 80, op::LDH_n_A, 0x4B, op::LD_A_n, 90, op::LDH_n_A, 0x4A});
    rom.Emit({op::LD_A_n, 0xF7, op::LDH_n_A,
              0x40});  // window map 0x9C00, window, 0x8000 tiles, tall sprites, sprites, background
    rom.Emit({op::LD_A_n, 0x01, op::LDH_n_A, 0xFF, op::EI});
    rom.Label("idle").Emit({op::HALT}).Jr(op::JR, "idle");
    // Every V-blank: scroll, move every sprite one column, copy them to OAM, rewrite one map cell.
    rom.Label("vblank").Emit(
        {op::LDH_A_n, 0x43, op::INC_A, op::LDH_n_A, 0x43, op::LDH_A_n, 0x42, op::DEC_A, op::LDH_n_A, 0x42});
    rom.Emit({op::LD_HL_nn, 0x01, 0xC1, op::LD_B_n, 40});
    rom.Label("move")
        .Emit({op::INC_HLm, op::INC_HL, op::INC_HL, op::INC_HL, op::INC_HL, op::DEC_B})
        .Jr(op::JR_NZ, "move");
    rom.Emit({op::LD_A_n, 0xC1, op::LDH_n_A, 0x46});
    rom.Emit(
        {op::LDH_A_n, 0x80, op::INC_A, op::LDH_n_A, 0x80, 0x6F, op::LD_H_n, 0x98, op::LD_HL_A});  // (0x9800 + n) = n
    rom.Emit({op::RETI});
    return rom.Build();
}

}  // namespace emulator::testing
