/*
 * Parses button holds given as text and replays them as presses and releases while frames advance.
 * Add validates one entry completely before storing it, so a rejected text leaves the schedule
 * unchanged and only its message comes back. Apply then compares the frame number with the stored
 * holds.
 */
#include "emulator/console/ButtonSchedule.h"

#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace emulator {
namespace {

constexpr std::array<std::pair<const char*, EmulatorBase::Button>, 8> kButtons{{
    {"up", EmulatorBase::Button::Up},
    {"down", EmulatorBase::Button::Down},
    {"left", EmulatorBase::Button::Left},
    {"right", EmulatorBase::Button::Right},
    {"a", EmulatorBase::Button::A},
    {"b", EmulatorBase::Button::B},
    {"start", EmulatorBase::Button::Start},
    {"select", EmulatorBase::Button::Select},
}};

// The whole text must be digits: "12x", an empty string and a number too large for int all fail,
// as does 0.
bool ParseNumber(const std::string& text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 1;
}

}  // namespace

std::string ButtonSchedule::Add(const std::string& text) {
    const std::size_t at = text.find('@');
    // The search starts at '@', so a dash in the name part is not taken for the separator. In
    // "a@10-12", at is 1 and dash is 4, which leaves "10" and "12".
    const std::size_t dash = text.find('-', at == std::string::npos ? 0 : at);
    if (at == std::string::npos || dash == std::string::npos) return "expected BUTTON@FIRST-LAST, got \"" + text + "\"";
    std::string name = text.substr(0, at);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Hold hold{};
    bool known = false;
    for (const auto& [buttonName, button] : kButtons)
        if (name == buttonName) hold.button = button, known = true;
    if (!known) return "unknown button \"" + name + "\" (up, down, left, right, a, b, start, select)";
    if (!ParseNumber(text.substr(at + 1, dash - at - 1), hold.first) ||
        !ParseNumber(text.substr(dash + 1), hold.last) || hold.last < hold.first)
        return "expected frames FIRST-LAST with 1 <= FIRST <= LAST, got \"" + text + "\"";
    holds_.push_back(hold);
    return "";
}

// Frames are matched exactly, so the caller must pass each frame number in turn; a skipped one
// loses its press or release. A hold of 10-12 presses at 10 and releases at 13, covering three
// frames.
void ButtonSchedule::Apply(EmulatorBase& emulator, int frame) const {
    for (const Hold& hold : holds_) {
        if (frame == hold.first) emulator.SetInput(hold.button, true);
        if (frame == hold.last + 1) emulator.SetInput(hold.button, false);
    }
}

}  // namespace emulator
