#pragma once
// The one failure type of the console emulator: a bad cartridge image, a bank or address the
// cartridge cannot serve, or the unknown opcode 0xED. Its message is the text the host logs;
// the run that raised it is over.
#include <stdexcept>
#include <string>

namespace emulator {

class EmulatorError : public std::runtime_error {
public:
    explicit EmulatorError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace emulator
