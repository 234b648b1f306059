#pragma once
// Runs X80 instructions. While it runs, the guest state lives in the loop (InterpreterCore: some of
// it in machine registers, the register pairs in the loop's frame) and goes back into the X80 when
// it returns or fails. Each call starts with a full step (interrupt entry, HALT, the HALT latch);
// after that only an event (EI, RETI, HALT, a write to IF, IE or a bank register) can change what
// a step must look at, so the loop runs the lean charge-and-dispatch until the budget is spent or
// an event sends it back to the full step.
namespace emulator {

class X80;

class Interpreter {
public:
    /// With singleStep, executes exactly one step; otherwise runs the budget as X80::Run describes.
    static void Run(X80& cpu, int maxTicks, bool singleStep);
};

}  // namespace emulator
