// One step of each instruction group from a given state: the registers, flags, memory and PC
// it leaves and the ticks it charges. Flags are written "ZNHC" with '-' for a clear flag.
#include <optional>
#include <string>
#include <vector>

#include "support/CpuFixture.h"

namespace emulator::testing {
namespace {

// Runs tables of single-instruction cases through one parameterised test. A row gives the code
// bytes, the registers to set, the registers to expect, the tick count and, where needed, memory
// before and after. The test loads the code, applies the starting state, executes one step, then
// compares ticks, registers and memory in that order. Both register states use this same sparse
// record: a field left out is not set beforehand and not checked afterwards, so a row names only
// what its instruction is about. A new case is one more row in a table.
struct Registers {
    // -1 marks a field as left out, which works because zero and up are the real register values;
    // .a = 0x00 therefore sets or checks a zero. The rows name these members in declaration order,
    // as C++ demands, so reordering them breaks the tables.
    int a = -1, b = -1, c = -1, d = -1, e = -1, h = -1, l = -1, sp = -1, pc = -1;
    // Null leaves the flags alone. Otherwise the string needs four characters, and it covers all
    // four flags at once: "Z---" also demands that N, H and C are clear.
    const char* flags = nullptr;
};

// Rows fill this by position up to the tick count, so a new member belongs at the end, with a
// default.
struct InstructionCase {
    // Shown when a case fails, so it says what is special about the row.
    const char* name;
    std::vector<int> code;  // placed at 0x0100
    Registers before;
    Registers after;
    // The total for the one step, including the operand fetches and memory accesses.
    int ticks;
    // Pairs of address and value, written through the CPU's own memory map before the step. Rows
    // that need no memory omit both lists.
    std::vector<std::pair<int, int>> memoryBefore = {};
    // Read back through the same map after the step. Listing an address in both lists with the
    // same value proves that it was not changed, as the BIT 3,(HL) row does.
    std::vector<std::pair<int, int>> memoryAfter = {};
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct. It has to stay in the namespace of InstructionCase to be found.
void PrintTo(const InstructionCase& c, std::ostream* os) { *os << c.name; }

// Gives the flags in the order the rows use, so a mismatch prints as two comparable strings. This
// is not the order in which PUSH AF stores them.
std::string Flags(const X80& cpu) {
    return {cpu.FZ ? 'Z' : '-', cpu.FN ? 'N' : '-', cpu.FH ? 'H' : '-', cpu.FC ? 'C' : '-'};
}

// Writes straight into the CPU's registers, so it must run after the program is loaded and before
// the step.
void Apply(X80& cpu, const Registers& r) {
    // The first entry spells out std::pair because the element type of the list is deduced from
    // it; the bare braces after it could not supply one.
    for (auto [value, field] : {std::pair{r.a, &cpu.A},
                                {r.b, &cpu.B},
                                {r.c, &cpu.C},
                                {r.d, &cpu.D},
                                {r.e, &cpu.E},
                                {r.h, &cpu.H},
                                {r.l, &cpu.L},
                                {r.sp, &cpu.SP},
                                {r.pc, &cpu.PC}})
        if (value >= 0) *field = value;
    if (r.flags) {
        const std::string f = r.flags;
        // Any character other than the expected letter clears the flag, so a starting state with
        // flags leaves none of them from before.
        cpu.FZ = f[0] == 'Z', cpu.FN = f[1] == 'N', cpu.FH = f[2] == 'H', cpu.FC = f[3] == 'C';
    }
}

// Uses EXPECT checks throughout, so one run reports each register that differs rather than
// stopping at the first.
void ExpectState(const X80& cpu, const Registers& r) {
    // The order here must match the names below, since the two arrays are paired by index and a
    // swap would blame the wrong register.
    const std::pair<int, int> fields[] = {{r.a, cpu.A}, {r.b, cpu.B}, {r.c, cpu.C},   {r.d, cpu.D},  {r.e, cpu.E},
                                          {r.h, cpu.H}, {r.l, cpu.L}, {r.sp, cpu.SP}, {r.pc, cpu.PC}};
    const char* names[] = {"A", "B", "C", "D", "E", "H", "L", "SP", "PC"};
    // Nine is the length of both arrays; a register added to them needs this bound raised too.
    for (int i = 0; i < 9; ++i) {
        if (fields[i].first >= 0) {
            EXPECT_EQ(fields[i].second, fields[i].first) << names[i];
        }
    }
    // Flags are compared as text, so a failure shows all four, for example "Z-HC" against "Z--C".
    if (r.flags) {
        EXPECT_EQ(Flags(cpu), r.flags);
    }
}

// The fixture brings Load and StepTicks, and the parameter interface brings GetParam; TEST_P needs
// both in one class.
class InstructionTest : public CpuFixture, public ::testing::WithParamInterface<InstructionCase> {};

TEST_P(InstructionTest, LeavesStateAndChargesTicks) {
    const InstructionCase& c = GetParam();
    RomBuilder builder;
    builder.At(0x100);
    // The bytes are known only at run time, so they are emitted one by one, each at the address
    // after the last.
    for (int byte : c.code) builder.Emit({byte});
    X80& x80 = Load(builder);
    // Gives every case a stack in work RAM. It comes before Apply so that a row with its own SP
    // replaces it.
    x80.SP = 0xD000;
    Apply(x80, c.before);
    // Done after loading, so that the values go into the memory of the game that is about to run.
    for (auto [address, value] : c.memoryBefore) x80.WriteByte(address, value);
    // This call executes the instruction, so the checks of registers and memory have to come after
    // it.
    EXPECT_EQ(StepTicks(), c.ticks);
    ExpectState(x80, c.after);
    // The address is printed in hexadecimal to match the way the rows write it.
    for (auto [address, value] : c.memoryAfter) EXPECT_EQ(x80.ReadByte(address), value) << std::hex << address;
}

// clang-format off
const InstructionCase kArithmetic[] = {
    {"ADD A,B carries out of both nibbles", {0x80}, {.a = 0x3A, .b = 0xC6, .flags = "-N--"}, {.a = 0x00, .flags = "Z-HC"}, 4},
    {"ADD A,n half carry", {0xC6, 0x0F}, {.a = 0x01, .flags = "----"}, {.a = 0x10, .pc = 0x102, .flags = "--H-"}, 7},
    {"ADD A,(HL)", {0x86}, {.a = 0x01, .h = 0xC0, .l = 0x00}, {.a = 0x81, .flags = "----"}, 7, {{0xC000, 0x80}}},
    {"ADC A,B adds the carry", {0x88}, {.a = 0x0E, .b = 0x01, .flags = "---C"}, {.a = 0x10, .flags = "--H-"}, 4},
    {"ADC A,n wraps to zero", {0xCE, 0x00}, {.a = 0xFF, .flags = "---C"}, {.a = 0x00, .flags = "Z-HC"}, 7},
    {"SUB B to zero", {0x90}, {.a = 0x3E, .b = 0x3E, .flags = "---C"}, {.a = 0x00, .flags = "ZN--"}, 4},
    {"SUB n borrows", {0xD6, 0x40}, {.a = 0x3E}, {.a = 0xFE, .flags = "-N-C"}, 7},
    {"SUB B half borrow", {0x90}, {.a = 0x10, .b = 0x01}, {.a = 0x0F, .flags = "-NH-"}, 4},
    {"SBC A,B half borrow taken from (n + C) AND 0xF", {0x98}, {.a = 0x10, .b = 0x0F, .flags = "---C"}, {.a = 0x00, .flags = "ZN--"}, 4},
    {"SBC A,n borrows", {0xDE, 0x01}, {.a = 0x00, .flags = "---C"}, {.a = 0xFE, .flags = "-NHC"}, 7},
    {"CP n equal keeps A", {0xFE, 0x3C}, {.a = 0x3C}, {.a = 0x3C, .flags = "ZN--"}, 7},
    {"CP (HL) below", {0xBE}, {.a = 0x10, .h = 0x01, .l = 0x00}, {.a = 0x10, .flags = "-NHC"}, 7},
    {"AND B sets H", {0xA0}, {.a = 0x5A, .b = 0x3F, .flags = "-N-C"}, {.a = 0x1A, .flags = "--H-"}, 4},
    {"AND n to zero", {0xE6, 0x0F}, {.a = 0xF0}, {.a = 0x00, .flags = "Z-H-"}, 7},
    {"XOR A clears A", {0xAF}, {.a = 0xFF, .flags = "-NHC"}, {.a = 0x00, .flags = "Z---"}, 4},
    {"OR C", {0xB1}, {.a = 0x50, .c = 0x05, .flags = "-NHC"}, {.a = 0x55, .flags = "----"}, 4},
    {"OR n with zero", {0xF6, 0x00}, {.a = 0x00}, {.a = 0x00, .flags = "Z---"}, 7},
    {"INC B half carry, C unchanged", {0x04}, {.b = 0x0F, .flags = "-N-C"}, {.b = 0x10, .flags = "--HC"}, 4},
    {"INC A wraps to zero", {0x3C}, {.a = 0xFF, .flags = "----"}, {.a = 0x00, .flags = "Z-H-"}, 4},
    {"DEC B half borrow", {0x05}, {.b = 0x10, .flags = "---C"}, {.b = 0x0F, .flags = "-NHC"}, 4},
    {"DEC C to zero", {0x0D}, {.c = 0x01, .flags = "----"}, {.c = 0x00, .flags = "ZN--"}, 4},
    {"INC (HL)", {0x34}, {.h = 0xC0, .l = 0x10, .flags = "----"}, {.flags = "Z-H-"}, 11, {{0xC010, 0xFF}}, {{0xC010, 0x00}}},
    {"DEC (HL)", {0x35}, {.h = 0xC0, .l = 0x10, .flags = "----"}, {.flags = "-NH-"}, 11, {{0xC010, 0x00}}, {{0xC010, 0xFF}}},
    {"ADD HL,BC carries out of bit 11, Z unchanged", {0x09}, {.b = 0x00, .c = 0x01, .h = 0x0F, .l = 0xFF, .flags = "ZN--"}, {.h = 0x10, .l = 0x00, .flags = "Z-H-"}, 11},
    {"ADD HL,HL carries out of bit 15", {0x29}, {.h = 0x80, .l = 0x00, .flags = "----"}, {.h = 0x00, .l = 0x00, .flags = "---C"}, 11},
    {"ADD HL,SP", {0x39}, {.h = 0x00, .l = 0x01, .sp = 0xFFFF, .flags = "----"}, {.h = 0x00, .l = 0x00, .flags = "--HC"}, 11},
    {"DAA after 09 + 01", {0x27}, {.a = 0x0A, .flags = "----"}, {.a = 0x10, .flags = "----"}, 4},
    {"DAA after 99 + 01 carries", {0x27}, {.a = 0x9A, .flags = "----"}, {.a = 0x00, .flags = "Z--C"}, 4},
    {"DAA with half carry keeps H", {0x27}, {.a = 0x0F, .flags = "--H-"}, {.a = 0x15, .flags = "--H-"}, 4},
    {"DAA with carry adds 60", {0x27}, {.a = 0x00, .flags = "---C"}, {.a = 0x60, .flags = "---C"}, 4},
    {"DAA with carry and a high low nibble adds 66", {0x27}, {.a = 0x3B, .flags = "---C"}, {.a = 0xA1, .flags = "---C"}, 4},
    {"DAA with half carry at A0 adds 66", {0x27}, {.a = 0xA0, .flags = "--H-"}, {.a = 0x06, .flags = "--HC"}, 4},
    {"DAA above 9F adds 60", {0x27}, {.a = 0xA5, .flags = "----"}, {.a = 0x05, .flags = "---C"}, 4},
    {"DAA after a subtraction with half borrow", {0x27}, {.a = 0x0F, .flags = "-NH-"}, {.a = 0x09, .flags = "-NH-"}, 4},
    {"DAA after a subtraction with borrow", {0x27}, {.a = 0xF0, .flags = "-N-C"}, {.a = 0x90, .flags = "-N-C"}, 4},
    {"DAA after a subtraction with both", {0x27}, {.a = 0xFF, .flags = "-NHC"}, {.a = 0x99, .flags = "-NHC"}, 4},
    {"CPL", {0x2F}, {.a = 0x35, .flags = "Z--C"}, {.a = 0xCA, .flags = "ZNHC"}, 4},
    {"SCF", {0x37}, {.flags = "ZNH-"}, {.flags = "Z--C"}, 4},
    {"CCF with carry moves it into H", {0x3F}, {.flags = "-N-C"}, {.flags = "--H-"}, 4},
    {"CCF without carry", {0x3F}, {.flags = "Z-H-"}, {.flags = "Z--C"}, 4},
};

// The one-byte forms on A take 4 ticks and do not set Z for a zero result: RLA turns 0x80 into
// 0x00 with Z still clear. The CB forms do set Z, take 8 ticks on a register and 15 on (HL), where
// the result is written back; BIT only reads and takes 12. RR E shows the path through the carry:
// 0x02 shifts to 0x01, the old carry enters as bit 7 to give 0x81, and the 0 shifted out clears C.
// SWAP is expected to leave all flags as they were.
const InstructionCase kRotates[] = {
    {"RLCA keeps Z", {0x07}, {.a = 0x80, .flags = "Z-H-"}, {.a = 0x01, .flags = "Z--C"}, 4},
    {"RRCA", {0x0F}, {.a = 0x01, .flags = "-N--"}, {.a = 0x80, .flags = "---C"}, 4},
    {"RLA to zero leaves Z clear", {0x17}, {.a = 0x80, .flags = "----"}, {.a = 0x00, .flags = "---C"}, 4},
    {"RRA takes the carry", {0x1F}, {.a = 0x01, .flags = "---C"}, {.a = 0x80, .flags = "---C"}, 4},
    {"RLC B", {0xCB, 0x00}, {.b = 0x80, .flags = "-NH-"}, {.b = 0x01, .flags = "---C"}, 8},
    {"RRC C to zero", {0xCB, 0x09}, {.c = 0x00, .flags = "---C"}, {.c = 0x00, .flags = "Z---"}, 8},
    {"RL D through carry", {0xCB, 0x12}, {.d = 0x80, .flags = "----"}, {.d = 0x00, .flags = "Z--C"}, 8},
    {"RR E through carry", {0xCB, 0x1B}, {.e = 0x02, .flags = "---C"}, {.e = 0x81, .flags = "----"}, 8},
    {"SLA H", {0xCB, 0x24}, {.h = 0xC1}, {.h = 0x82, .flags = "---C"}, 8},
    {"SRA L keeps bit 7", {0xCB, 0x2D}, {.l = 0x81}, {.l = 0xC0, .flags = "---C"}, 8},
    {"SRL A", {0xCB, 0x3F}, {.a = 0x01}, {.a = 0x00, .flags = "Z--C"}, 8},
    {"SWAP A of zero leaves the flags", {0xCB, 0x37}, {.a = 0x00, .flags = "-NHC"}, {.a = 0x00, .flags = "-NHC"}, 8},
    {"SWAP B", {0xCB, 0x30}, {.b = 0xF1, .flags = "Z---"}, {.b = 0x1F, .flags = "Z---"}, 8},
    {"BIT 7,H of a clear bit", {0xCB, 0x7C}, {.h = 0x7F, .flags = "-N-C"}, {.flags = "Z-HC"}, 8},
    {"BIT 0,A of a set bit", {0xCB, 0x47}, {.a = 0x01, .flags = "ZN--"}, {.flags = "--H-"}, 8},
    {"BIT 3,(HL) only reads", {0xCB, 0x5E}, {.h = 0xC0, .l = 0x00, .flags = "----"}, {.flags = "--H-"}, 12, {{0xC000, 0x08}}, {{0xC000, 0x08}}},
    {"RES 0,(HL)", {0xCB, 0x86}, {.h = 0xC0, .l = 0x00, .flags = "----"}, {.flags = "----"}, 15, {{0xC000, 0xFF}}, {{0xC000, 0xFE}}},
    {"SET 7,A", {0xCB, 0xFF}, {.a = 0x00, .flags = "----"}, {.a = 0x80, .flags = "----"}, 8},
    {"SRL (HL)", {0xCB, 0x3E}, {.h = 0xC0, .l = 0x00}, {.flags = "Z--C"}, 15, {{0xC000, 0x01}}, {{0xC000, 0x00}}},
    {"RLC (HL)", {0xCB, 0x06}, {.h = 0xC0, .l = 0x00}, {.flags = "---C"}, 15, {{0xC000, 0x81}}, {{0xC000, 0x03}}},
};

// Operands are little-endian, so the bytes 34 12 put 0x12 in B and 0x34 in C. Sixteen-bit results
// wrap: SP 0xFFF8 plus 8 gives 0x0000. The offset byte is signed, so 0xFE is -2 and takes SP from
// 0x0001 to 0xFFFF. Rows that step HL check both halves, because the carry or borrow has to pass
// between L and H. The wrapping LD A,(HL-) row does not check A, since it reads from address 0,
// whose content the row does not set.
const InstructionCase kLoads[] = {
    {"LD B,C", {0x41}, {.b = 0, .c = 0x42}, {.b = 0x42}, 4},
    {"LD A,A is a no-operation", {0x7F}, {.a = 0x12}, {.a = 0x12, .pc = 0x101}, 4},
    {"LD B,(HL)", {0x46}, {.h = 0xC0, .l = 0x01}, {.b = 0x99}, 7, {{0xC001, 0x99}}},
    {"LD (HL),E", {0x73}, {.e = 0x5A, .h = 0xC0, .l = 0x02}, {}, 7, {}, {{0xC002, 0x5A}}},
    {"LD D,n", {0x16, 0xAB}, {}, {.d = 0xAB, .pc = 0x102}, 7},
    {"LD (HL),n", {0x36, 0x77}, {.h = 0xC1, .l = 0x00}, {.pc = 0x102}, 10, {}, {{0xC100, 0x77}}},
    {"LD BC,nn", {0x01, 0x34, 0x12}, {}, {.b = 0x12, .c = 0x34, .pc = 0x103}, 10},
    {"LD SP,nn", {0x31, 0xFE, 0xDF}, {}, {.sp = 0xDFFE}, 10},
    {"LD A,(BC)", {0x0A}, {.b = 0xC0, .c = 0x05}, {.a = 0x66}, 7, {{0xC005, 0x66}}},
    {"LD (DE),A", {0x12}, {.a = 0x21, .d = 0xC0, .e = 0x06}, {}, 7, {}, {{0xC006, 0x21}}},
    {"LD (HL+),A carries into H", {0x22}, {.a = 0x11, .h = 0xC0, .l = 0xFF}, {.h = 0xC1, .l = 0x00}, 13, {}, {{0xC0FF, 0x11}}},
    {"LD (HL-),A borrows from H", {0x32}, {.a = 0x22, .h = 0xC1, .l = 0x00}, {.h = 0xC0, .l = 0xFF}, 13, {}, {{0xC100, 0x22}}},
    {"LD A,(HL+)", {0x2A}, {.h = 0xC0, .l = 0x00}, {.a = 0x31, .h = 0xC0, .l = 0x01}, 13, {{0xC000, 0x31}}},
    {"LD A,(HL-) wraps HL", {0x3A}, {.h = 0x00, .l = 0x00}, {.h = 0xFF, .l = 0xFF}, 13},
    {"LD (nn),A", {0xEA, 0x00, 0xC2}, {.a = 0x44}, {.pc = 0x103}, 13, {}, {{0xC200, 0x44}}},
    {"LD A,(nn)", {0xFA, 0x00, 0xC2}, {}, {.a = 0x45}, 13, {{0xC200, 0x45}}},
    {"LDH (n),A", {0xE0, 0x80}, {.a = 0x17}, {.pc = 0x102}, 19, {}, {{0xFF80, 0x17}}},
    {"LDH A,(n)", {0xF0, 0x81}, {}, {.a = 0x18}, 19, {{0xFF81, 0x18}}},
    {"LD (C),A", {0xE2}, {.a = 0x19, .c = 0x82}, {}, 19, {}, {{0xFF82, 0x19}}},
    {"LD A,(C)", {0xF2}, {.c = 0x83}, {.a = 0x1A}, 19, {{0xFF83, 0x1A}}},
    {"LD (nn),SP", {0x08, 0x10, 0xC0}, {.sp = 0xBEEF}, {.pc = 0x103}, 20, {}, {{0xC010, 0xEF}, {0xC011, 0xBE}}},
    {"ADD SP,e leaves the flags", {0xE8, 0xFE}, {.sp = 0x0001, .flags = "----"}, {.sp = 0xFFFF, .flags = "----"}, 20},
    {"LD HL,SP+e leaves the flags", {0xF8, 0x08}, {.sp = 0xFFF8, .flags = "Z---"}, {.h = 0x00, .l = 0x00, .flags = "Z---"}, 20},
    {"LD SP,HL", {0xF9}, {.h = 0xC3, .l = 0x21}, {.sp = 0xC321}, 6},
    {"INC BC carries between the halves", {0x03}, {.b = 0x00, .c = 0xFF, .flags = "----"}, {.b = 0x01, .c = 0x00, .flags = "----"}, 6},
    {"DEC DE wraps", {0x1B}, {.d = 0x00, .e = 0x00}, {.d = 0xFF, .e = 0xFF}, 6},
    {"INC SP wraps", {0x33}, {.sp = 0xFFFF}, {.sp = 0x0000}, 6},
    {"DEC SP wraps", {0x3B}, {.sp = 0x0000}, {.sp = 0xFFFF}, 6},
};

// PUSH AF packs Z, C, H and N into bits 7 to 4, so Z and N give 0x90. POP AF takes 0x5F as C and N
// and ignores the low four bits. A push starting at 0xE001 puts its high byte at 0xE000, the echo
// of 0xC000, and its low byte at 0xDFFF, so each byte must be mapped by itself. Relative jumps
// count from the following instruction: 0x102 - 2 is 0x100. CALL pushes 0x0103, the address after
// its three bytes. A jump or call not taken still moves PC past its operands.
const InstructionCase kStackAndFlow[] = {
    {"PUSH BC writes high then low", {0xC5}, {.b = 0x12, .c = 0x34, .sp = 0xD000}, {.sp = 0xCFFE}, 11, {}, {{0xCFFF, 0x12}, {0xCFFE, 0x34}}},
    {"POP BC", {0xC1}, {.sp = 0xCFFE}, {.b = 0x56, .c = 0x78, .sp = 0xD000}, 10, {{0xCFFE, 0x78}, {0xCFFF, 0x56}}},
    {"PUSH AF images Z, C, H, N from bit 7 down", {0xF5}, {.a = 0xAB, .sp = 0xD000, .flags = "ZN--"}, {.sp = 0xCFFE}, 11, {}, {{0xCFFF, 0xAB}, {0xCFFE, 0x90}}},
    {"POP AF reads the same layout", {0xF1}, {.sp = 0xCFFE, .flags = "----"}, {.a = 0xCD, .flags = "-N-C"}, 10, {{0xCFFE, 0x5F}, {0xCFFF, 0xCD}}},
    {"POP wraps SP", {0xD1}, {.sp = 0xFFFF}, {.sp = 0x0001}, 10},
    {"PUSH BC from work RAM's echo into work RAM", {0xC5}, {.b = 0x12, .c = 0x34, .sp = 0xE001}, {.sp = 0xDFFF}, 11, {}, {{0xC000, 0x12}, {0xDFFF, 0x34}}},
    {"POP DE from work RAM into its echo", {0xD1}, {.sp = 0xDFFF}, {.d = 0x56, .e = 0x78, .sp = 0xE001}, 10, {{0xDFFF, 0x78}, {0xE000, 0x56}}},
    {"PUSH BC into high RAM", {0xC5}, {.b = 0x9A, .c = 0xBC, .sp = 0xFFFE}, {.sp = 0xFFFC}, 11, {}, {{0xFFFD, 0x9A}, {0xFFFC, 0xBC}}},
    {"POP HL from high RAM", {0xE1}, {.sp = 0xFF90}, {.h = 0xDE, .l = 0xF0, .sp = 0xFF92}, 10, {{0xFF90, 0xF0}, {0xFF91, 0xDE}}},
    {"JP nn", {0xC3, 0x00, 0x20}, {}, {.pc = 0x2000}, 10},
    {"JP NZ not taken", {0xC2, 0x00, 0x20}, {.flags = "Z---"}, {.pc = 0x103}, 1},
    {"JP Z taken", {0xCA, 0x00, 0x20}, {.flags = "Z---"}, {.pc = 0x2000}, 10},
    {"JP (HL)", {0xE9}, {.h = 0x12, .l = 0x34}, {.pc = 0x1234}, 4},
    {"JR back", {0x18, 0xFE}, {}, {.pc = 0x100}, 12},
    {"JR NC taken", {0x30, 0x10}, {.flags = "----"}, {.pc = 0x112}, 12},
    {"JR C not taken", {0x38, 0x10}, {.flags = "----"}, {.pc = 0x102}, 7},
    {"CALL nn pushes the next address", {0xCD, 0x00, 0x30}, {.sp = 0xD000}, {.sp = 0xCFFE, .pc = 0x3000}, 28, {}, {{0xCFFE, 0x03}, {0xCFFF, 0x01}}},
    {"CALL NC taken", {0xD4, 0x00, 0x30}, {.sp = 0xD000, .flags = "----"}, {.sp = 0xCFFE, .pc = 0x3000}, 28},
    {"CALL C not taken", {0xDC, 0x00, 0x30}, {.sp = 0xD000, .flags = "----"}, {.sp = 0xD000, .pc = 0x103}, 1},
    {"RET", {0xC9}, {.sp = 0xCFFE}, {.sp = 0xD000, .pc = 0x4321}, 10, {{0xCFFE, 0x21}, {0xCFFF, 0x43}}},
    {"RET Z taken", {0xC8}, {.sp = 0xCFFE, .flags = "Z---"}, {.sp = 0xD000, .pc = 0x4321}, 11, {{0xCFFE, 0x21}, {0xCFFF, 0x43}}},
    {"RET NZ not taken", {0xC0}, {.sp = 0xCFFE, .flags = "Z---"}, {.sp = 0xCFFE, .pc = 0x101}, 5},
    {"RST 38", {0xFF}, {.sp = 0xD000}, {.sp = 0xCFFE, .pc = 0x38}, 11, {}, {{0xCFFE, 0x01}, {0xCFFF, 0x01}}},
    {"RETI", {0xD9}, {.sp = 0xCFFE}, {.sp = 0xD000, .pc = 0x0150}, 14, {{0xCFFE, 0x50}, {0xCFFF, 0x01}}},
    {"DI", {0xF3}, {}, {.pc = 0x101}, 4},
    {"EI", {0xFB}, {}, {.pc = 0x101}, 4},
    {"STOP is one byte", {0x10}, {}, {.pc = 0x101}, 4},
    {"NOP", {0x00}, {}, {.pc = 0x101}, 4},
    {"undefined D3 is a no-operation", {0xD3}, {.a = 1, .flags = "Z--C"}, {.a = 1, .pc = 0x101, .flags = "Z--C"}, 4},
    {"undefined FD is a no-operation", {0xFD}, {}, {.pc = 0x101}, 4},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Arithmetic, InstructionTest, ::testing::ValuesIn(kArithmetic));
// Cases are numbered from 0 in table order under this prefix, so
// Rotates/InstructionTest.LeavesStateAndChargesTicks/4 is RLC B. Inserting a row renumbers those
// after it.
INSTANTIATE_TEST_SUITE_P(Rotates, InstructionTest, ::testing::ValuesIn(kRotates));
INSTANTIATE_TEST_SUITE_P(Loads, InstructionTest, ::testing::ValuesIn(kLoads));
// Each table runs only through a line like this one, and each line needs a prefix of its own.
INSTANTIATE_TEST_SUITE_P(StackAndFlow, InstructionTest, ::testing::ValuesIn(kStackAndFlow));

}  // namespace
}  // namespace emulator::testing
