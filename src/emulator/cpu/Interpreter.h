#pragma once
// Runs X80 instructions. For the length of a run PC, the tick count and a window on the code page
// live in local variables, which the host compiler keeps in machine registers; they go back into
// the X80 when the run ends (or fails). Each run starts with a full step (interrupt entry, HALT,
// the HALT latch); after that only an event (EI, RETI, HALT, a write to IF, IE or a bank
// register) can change what a step must look at, so the loop runs the lean fetch-and-dispatch
// until the budget is spent or an event sends it back to the full step.
namespace emulator {

class X80;

class Interpreter {
public:
    /// With singleStep, executes exactly one step; otherwise runs the budget as X80::Run describes.
    static void Run(X80& cpu, int maxTicks, bool singleStep);
};

}  // namespace emulator
