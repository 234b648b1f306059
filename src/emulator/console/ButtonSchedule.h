#pragma once
// Console buttons held over ranges of frames, from the command line's "--press BUTTON@FIRST-LAST".
// Frames are counted from 1; a button goes down before frame FIRST and up after frame LAST.
#include <string>
#include <vector>

#include "emulator/EmulatorBase.h"

namespace emulator {

class ButtonSchedule {
public:
    /// Adds one "BUTTON@FIRST-LAST" (BUTTON: up, down, left, right, a, b, start, select, in any case); returns an
    /// error text, empty when the text was understood.
    std::string Add(const std::string& text);
    /// Presses and releases what changes before frame `frame` runs.
    void Apply(EmulatorBase& emulator, int frame) const;

private:
    struct Hold {
        EmulatorBase::Button button;
        int first;
        int last;
    };
    std::vector<Hold> holds_;
};

}  // namespace emulator
