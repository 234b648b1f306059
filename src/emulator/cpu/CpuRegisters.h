#pragma once
// The CPU's registers and flags as the rest of the console sees them: plain fields of X80. The
// instruction loop keeps its own copies while it runs (pairs packed, flags in the form of
// Flags) and writes them back here whenever it stops.
namespace emulator {

struct CpuRegisters {
    // Registers (always 0-255; pairs are high x 256 + low) and flags.
    int A = 0, B = 0, C = 0, D = 0, E = 0, H = 0, L = 0;
    int PC = 0;
    int SP = 0;
    bool FZ = false, FC = false, FH = false, FN = false;
};

}  // namespace emulator
