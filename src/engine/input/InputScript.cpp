/*
 * Turns a text script into a time-sorted list of input events and plays it into the input layer.
 * Parse rejects malformed lines up front, so a bad name or number stops the load instead of going
 * unnoticed during play. Apply then walks the list with a cursor that only moves forward, so it
 * should be called once per frame with a clock that does not run backwards. Taps and clicks
 * started in one call are let go at the start of the next, which is what makes them last one
 * frame.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/input/Input.h"

namespace {
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    // Without this, an all-blank string would make substr start at npos and throw.
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}
}  // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& file) {
    InputScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Captures lineNo by reference, so the message names the line being read at the time of the
    // call.
    auto fail = [&](const std::string& what) {
        throw std::runtime_error(file + ":" + std::to_string(lineNo) + ": " + what);
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // A '#' cuts the line wherever it stands, names included; without one, find gives npos and
        // the whole line stays.
        std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        std::istringstream ls(line);
        Event e;
        e.line = lineNo;
        if (!(ls >> e.at) || e.at < 0) fail("a line starts with the time in seconds");
        if (!(ls >> e.command)) fail("missing command");
        std::string rest;
        std::getline(ls, rest);
        rest = Trim(rest);
        if (e.command == "press" || e.command == "release" || e.command == "tap") {
            if (rest.empty()) fail("missing button name");
            e.name = rest;
            if (std::find(Input::ButtonNames().begin(), Input::ButtonNames().end(), e.name) ==
                Input::ButtonNames().end())
                fail("unknown button \"" + e.name + "\"");
        } else if (e.command == "axis") {
            // Splitting at the last space keeps spaces in the name: "Mouse X 0.5" gives "Mouse X"
            // and 0.5.
            const size_t sp = rest.find_last_of(' ');
            if (sp == std::string::npos) fail("expected: axis NAME VALUE");
            e.name = Trim(rest.substr(0, sp));
            try {
                e.value = std::stof(rest.substr(sp + 1));
            } catch (...) {
                fail("the axis value is not a number");
            }
            if (std::find(Input::AxisNames().begin(), Input::AxisNames().end(), e.name) == Input::AxisNames().end())
                fail("unknown axis \"" + e.name + "\"");
        } else if (e.command == "mouse" || e.command == "click" || e.command == "mousedown" || e.command == "mouseup") {
            std::istringstream xy(rest);
            if (!(xy >> e.x >> e.y)) fail("expected: " + e.command + " X Y");
        } else if (e.command == "screenshot") {
            if (rest.empty()) fail("missing file name");
            e.name = rest;
        } else if (e.command != "quit") {
            fail("unknown command \"" + e.command + "\"");
        }
        script.events_.push_back(std::move(e));
    }
    // Apply stops at the first event not yet due, so the list must be in time order; a stable sort
    // keeps file order for equal times.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.at < b.at; });
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot read the input script");
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path);
}

void InputScript::Apply(double now, float windowHeight) {
    // Released before new events run, so a tap of the same button due now presses it again.
    for (auto& n : tapped_) Input::SetButton(InputSource::Script, n, false);
    tapped_.clear();
    if (clicked_) Input::SetMouseButton(0, false);
    clicked_ = false;
    while (next_ < events_.size() && events_[next_].at <= now) {
        const Event& e = events_[next_++];
        if (e.command == "press")
            Input::SetButton(InputSource::Script, e.name, true);
        else if (e.command == "release")
            Input::SetButton(InputSource::Script, e.name, false);
        else if (e.command == "tap") {
            Input::SetButton(InputSource::Script, e.name, true);
            tapped_.push_back(e.name);
        } else if (e.command == "axis") {
            if (e.name.rfind("Mouse", 0) == 0)
                Input::AddAxisDelta(InputSource::Script, e.name, e.value);
            else
                Input::SetAxis(InputSource::Script, e.name, e.value);
        } else if (e.command == "mouse" || e.command == "click" || e.command == "mousedown" || e.command == "mouseup") {
            // Flips the origin from top to bottom: y 100 in a 720 high window becomes 620. The
            // position is set first so that the button change happens there.
            Input::SetMousePosition({e.x, windowHeight - e.y});
            if (e.command == "click") {
                Input::SetMouseButton(0, true);
                clicked_ = true;
            } else if (e.command != "mouse") {
                Input::SetMouseButton(0, e.command == "mousedown");
            }
        } else if (e.command == "screenshot" && onScreenshot)
            onScreenshot(e.name);
        else if (e.command == "quit" && onQuit)
            onQuit();
    }
}
