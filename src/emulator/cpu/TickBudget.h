#pragma once
// The instruction loop's clock: the tick count, the number of instructions executed and the end
// of the current run of instructions, packed so that one subtraction per instruction keeps all
// three and leaves the "run over" test in the sign of the result.
//
//   value_ = (remaining - 1) x 2^16 + (0xFFFF - executed)
//
// `remaining` is how many ticks the run may still spend: an instruction that starts with
// remaining >= 1 runs, and the run is over once remaining drops to 0 or below, which is exactly
// when value_ turns negative. Charging an instruction of t ticks subtracts t x 2^16 + 1: the high
// part loses t ticks and the low part counts the instruction. A run holds at most kMaxRun ticks,
// and every instruction that completes costs at least one (a prefixed one is charged as a whole),
// so the low part never borrows from the high one.
//
//   Start             a run of `length` ticks from a tick count
//   Charge / AddTicks one instruction of t ticks; ticks without an instruction
//   Over / End        whether the run is over; end it after the current instruction
//   Ticks / Executed  the tick count; instructions charged since the budget was made
#include <cstdint>

#include "emulator/cpu/ForceInline.h"

namespace emulator {

class TickBudget {
public:
    static constexpr int kMaxRun = 0x7FFF;

    /// What the packed value is counted from. It is kept apart, in memory that the owner provides,
    /// because only the start of a run and the slow paths read it: the packed value is what wants
    /// a machine register.
    struct Origin {
        int base = 0;  // Ticks() = base - (value_ >> 16), whatever the run has spent
        std::uint64_t executedBefore = 0;
    };

    explicit TickBudget(Origin& origin) : origin_(origin) {}

    /// A run of `length` ticks (1 to kMaxRun) starting at tick count `ticks`.
    EMULATOR_INLINE void Start(int ticks, int length) {
        origin_.executedBefore += static_cast<std::uint64_t>(RunExecuted());
        value_ = (static_cast<std::int64_t>(length - 1) << kShift) | kCountMask;
        origin_.base = ticks + length - 1;
    }
    /// Counts one instruction of `ticks` ticks.
    EMULATOR_INLINE void Charge(int ticks) { value_ -= (static_cast<std::int64_t>(ticks) << kShift) + 1; }
    /// Adds ticks without an instruction (a branch taken, an interrupt entry).
    EMULATOR_INLINE void AddTicks(int ticks) { value_ -= static_cast<std::int64_t>(ticks) << kShift; }
    EMULATOR_INLINE bool Over() const { return value_ < 0; }
    /// Ends the run once the current instruction is done, keeping the tick and instruction counts.
    EMULATOR_INLINE void End() {
        origin_.base -= High() + 1;
        value_ = (value_ & kCountMask) - (std::int64_t{1} << kShift);
    }

    EMULATOR_INLINE int Ticks() const { return origin_.base - High(); }
    EMULATOR_INLINE std::uint64_t Executed() const {
        return origin_.executedBefore + static_cast<std::uint64_t>(RunExecuted());
    }

private:
    static constexpr int kShift = 16;
    static constexpr int kCountMask = (1 << kShift) - 1;

    EMULATOR_INLINE int High() const { return static_cast<int>(value_ >> kShift); }
    EMULATOR_INLINE int RunExecuted() const { return kCountMask - static_cast<int>(value_ & kCountMask); }

    std::int64_t value_ = kCountMask;
    Origin& origin_;
};

}  // namespace emulator
