/*
 * Converts control bindings between JSON text and the Bindings struct, and keeps the file on disk
 * usable. Parse starts from Defaults and lets the file replace single names, with Reader checking
 * each value and reporting its JSON path through DataError. ToJson assembles the text by hand from
 * the names Input knows. Load ties these together: it returns the parsed file, or else writes the
 * defaults to the path and returns them.
 */
#include "engine/input/Bindings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonText.h"
#include "engine/input/Control.h"
#include "engine/input/Input.h"
#include "engine/platform/AtomicFile.h"

namespace {
using Json = nlohmann::json;
// The order must match PointerButton and the slots of Bindings::mouseButtons, because both Parse
// and ToJson use a position in this list as the slot index.
constexpr const char* kPointerNames[] = {"Left", "Right", "Middle"};

// 0.1 per pixel of mouse travel: the feel the default look sensitivity of 1.6 was tuned for.
// The right stick looks through "Camera X"/"Camera Y", the axes the look and orbit cameras read
// for sticks and touch pads, so it is not on the mouse axes as well (that would turn twice).
constexpr float kMousePerPixel = 0.1f;

AxisBinding Pair(const char* positive, const char* negative) { return {positive, negative, "", 1}; }
AxisBinding Analogue(const char* control, float scale = 1) { return {"", "", control, scale}; }

// ---- reading ------------------------------------------------------------------------------

struct Reader {
    // Held by reference, so the string passed in must outlive the Reader; Parse uses it only
    // within its own call.
    const std::string& file;
    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw DataError(file, path, what);
    }

    // Checks that the control exists and suits its role, then returns the name as written, since
    // Bindings stores text and not parsed controls. The two role tests are separate, so a control
    // that reports both buttonLike and analogue passes in either role.
    std::string ControlName(const Json& j, const std::string& path, bool wantButton) const {
        if (!j.is_string()) Fail(path, "expected a control name");
        const std::string name = j.get<std::string>();
        const auto control = Control::Parse(name);
        if (!control) Fail(path, "unknown control \"" + name + "\"");
        if (wantButton && !control->buttonLike()) Fail(path, "\"" + name + "\" cannot act as a button");
        if (!wantButton && !control->analogue())
            Fail(path, "\"" + name + "\" is not analogue; use \"positive\"/\"negative\"");
        return name;
    }

    std::vector<std::string> ControlList(const Json& j, const std::string& path) const {
        if (!j.is_array()) Fail(path, "expected a list of control names");
        std::vector<std::string> out;
        // The element index joins the path, so a bad second entry for Jump is reported at
        // "/buttons/Jump/1". An empty list is accepted and leaves the name with no controls.
        for (size_t i = 0; i < j.size(); ++i) out.push_back(ControlName(j[i], path + "/" + std::to_string(i), true));
        return out;
    }

    AxisBinding Axis(const Json& j, const std::string& path) const {
        if (!j.is_object()) Fail(path, "expected {\"positive\", \"negative\"} or {\"control\"}");
        AxisBinding a;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string p = path + "/" + it.key();
            if (it.key() == "positive")
                a.positive = ControlName(*it, p, true);
            else if (it.key() == "negative")
                a.negative = ControlName(*it, p, true);
            else if (it.key() == "control")
                a.control = ControlName(*it, p, false);
            else if (it.key() == "scale" && it->is_number() && std::isfinite(it->get<float>()))
                a.scale = it->get<float>();
            else if (it.key() == "scale")
                Fail(p, "expected a number within a float's range");
            else
                Fail(p, "unknown field \"" + it.key() + "\"");
        }
        const bool pair = !a.positive.empty() || !a.negative.empty();
        // Fails when both forms are given (true == true) and when neither is (false == false), so
        // {"scale": 2} alone is rejected. Half a pair is enough: {"positive": "W"} gives true ==
        // false and passes.
        if (pair == !a.control.empty()) Fail(path, "give either \"positive\"/\"negative\" or \"control\"");
        return a;
    }

    // Walks one section and calls `take` with the name, its value and its JSON path. The name is
    // checked first, so `take` can rely on it being one of `known`.
    template <class F>
    void EachNamed(const Json& section, const std::string& path, const std::vector<std::string>& known,
                   F&& take) const {
        if (!section.is_object()) Fail(path, "expected an object");
        for (auto it = section.begin(); it != section.end(); ++it) {
            if (std::find(known.begin(), known.end(), it.key()) == known.end())
                Fail(path + "/" + it.key(), "unknown name \"" + it.key() + "\"");
            take(it.key(), *it, path + "/" + it.key());
        }
    }
};

// ---- writing ------------------------------------------------------------------------------

Json AxisJson(const AxisBinding& a) {
    Json j = Json::object();
    if (!a.control.empty()) j["control"] = a.control;
    if (!a.positive.empty()) j["positive"] = a.positive;
    if (!a.negative.empty()) j["negative"] = a.negative;
    // A scale of 1 is left out because AxisBinding already starts with it. A float put straight
    // into Json is widened to double, and 0.1f would then print as 0.10000000149011612.
    if (a.scale != 1) j["scale"] = ShortestJson(a.scale);
    return j;
}

// One line per name keeps the file easy to read and edit by hand.
std::string Section(const std::vector<std::pair<std::string, std::string>>& lines) {
    std::string out = "{\n";
    // The first string is a raw name that dump() quotes and escapes; the second must already be
    // JSON text, as it is inserted unchanged. The last line gets no comma, which JSON would
    // reject.
    for (size_t i = 0; i < lines.size(); ++i)
        out += "    " + Json(lines[i].first).dump() + ": " + lines[i].second + (i + 1 < lines.size() ? ",\n" : "\n");
    return out + "  }";
}

std::string ListJson(const std::vector<AxisBinding>& entries) {
    std::string out = "[";
    for (size_t i = 0; i < entries.size(); ++i) out += (i ? ", " : "") + AxisJson(entries[i]).dump();
    return out + "]";
}
}  // namespace

Bindings Bindings::Defaults() {
    Bindings b;
    // One control may drive several buttons: "Gamepad DPadUp" serves Inventory2, EmulatorUp and
    // NavigateUp. Parse does not look for such duplicates either.
    b.buttons = {
        {"Mouse", {"Mouse Left", "Gamepad RightTrigger"}},
        {"Action", {"E", "Gamepad X"}},
        {"Menu", {"Escape", "Gamepad Start"}},
        {"Run", {"Left Shift", "Gamepad LeftStick"}},
        {"Jump", {"Space", "Gamepad A"}},
        {"Crouch", {"C", "Gamepad B"}},
        {"VehicleCamera", {"V", "Gamepad Y"}},
        {"Inventory1", {"1", "Gamepad DPadLeft"}},
        {"Inventory2", {"2", "Gamepad DPadUp"}},
        {"Inventory3", {"3", "Gamepad DPadRight"}},
        {"Urine", {"U", "Gamepad Back"}},
        {"Cheats", {"F1", "`"}},
        {"ShiftUp", {"R", "PageUp", "Gamepad RightShoulder"}},
        {"ShiftDown", {"F", "PageDown", "Gamepad LeftShoulder"}},
        {"Clutch", {"Left Ctrl", "Gamepad RightStick"}},
        {"PCMouseButton", {"Mouse Left", "Gamepad RightTrigger"}},
        {"EmulatorUp", {"Up", "Gamepad DPadUp"}},
        {"EmulatorDown", {"Down", "Gamepad DPadDown"}},
        {"EmulatorLeft", {"Left", "Gamepad DPadLeft"}},
        {"EmulatorRight", {"Right", "Gamepad DPadRight"}},
        {"EmulatorA", {"Z", "Gamepad A"}},
        {"EmulatorB", {"X", "Gamepad B"}},
        {"EmulatorStart", {"Return", "Keypad Enter", "Gamepad RightShoulder"}},
        {"EmulatorSelect", {"Backspace", "Gamepad LeftShoulder"}},
        // Menus: the arrows or the d-pad move the highlight, Return or A chooses, Escape or B backs out.
        {"NavigateUp", {"Up", "Gamepad DPadUp"}},
        {"NavigateDown", {"Down", "Gamepad DPadDown"}},
        {"NavigateLeft", {"Left", "Gamepad DPadLeft"}},
        {"NavigateRight", {"Right", "Gamepad DPadRight"}},
        {"Submit", {"Return", "Keypad Enter", "Gamepad A"}},
        {"Cancel", {"Escape", "Gamepad B"}},
    };
    // Entries of one axis are separate contributions, so keys, arrows and stick can all feed
    // "Horizontal". With the mouse scale of 0.1, 20 pixels of travel count as 2.
    b.axes = {
        {"Horizontal", {Pair("D", "A"), Pair("Right", "Left"), Analogue("Gamepad LeftX")}},
        {"Vertical", {Pair("W", "S"), Pair("Up", "Down"), Analogue("Gamepad LeftY")}},
        {"Camera X", {Analogue("Gamepad RightX")}},
        {"Camera Y", {Analogue("Gamepad RightY")}},
        {"Mouse X", {Analogue("Mouse X", kMousePerPixel)}},
        {"Mouse Y", {Analogue("Mouse Y", kMousePerPixel)}},
        {"Mouse ScrollWheel", {Analogue("Mouse Wheel")}},
    };
    // Slots follow PointerButton: left, right, middle.
    b.mouseButtons = {{{"Mouse Left", "Gamepad RightTrigger"},  // the primary button
                       {"Mouse Right", "Gamepad LeftTrigger"},
                       {"Mouse Middle"}}};
    return b;
}

Bindings Bindings::Parse(const std::string& text, const std::string& file) {
    const Json doc = ParseJson(text, file);
    const Reader r{file};
    if (!doc.is_object()) r.Fail("", "expected an object");
    // Starting from the defaults is what keeps the names a file leaves out. A name that is present
    // replaces its whole list, so "Jump": ["J"] also drops the gamepad button.
    Bindings b = Defaults();
    static const std::vector<std::string> kPointer(std::begin(kPointerNames), std::end(kPointerNames));
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string path = "/" + it.key();
        if (it.key() == "buttons") {
            r.EachNamed(*it, path, Input::ButtonNames(),
                        [&](const std::string& name, const Json& j, const std::string& p) {
                            b.buttons[name] = r.ControlList(j, p);
                        });
        } else if (it.key() == "axes") {
            r.EachNamed(*it, path, Input::AxisNames(),
                        [&](const std::string& name, const Json& j, const std::string& p) {
                            if (!j.is_array()) r.Fail(p, "expected a list of axis entries");
                            auto& entries = b.axes[name];
                            // Without this the file's entries would be added to the default ones.
                            // An empty list therefore silences the axis. If a later entry throws,
                            // the half-filled `b` is simply discarded.
                            entries.clear();
                            for (size_t i = 0; i < j.size(); ++i)
                                entries.push_back(r.Axis(j[i], p + "/" + std::to_string(i)));
                        });
        } else if (it.key() == "mouseButtons") {
            r.EachNamed(*it, path, kPointer, [&](const std::string& name, const Json& j, const std::string& p) {
                // EachNamed has already matched the name against kPointer, so the search succeeds
                // and the index stays within 0 to 2; "Right" gives 1.
                const auto index = std::find(kPointer.begin(), kPointer.end(), name) - kPointer.begin();
                b.mouseButtons[static_cast<size_t>(index)] = r.ControlList(j, p);
            });
        } else if (it.key() == "gamepadDeadZone") {
            // Compared as a float, so 0 is accepted, while 0.99999999 rounds to 1 and is refused.
            if (!it->is_number() || it->get<float>() < 0 || it->get<float>() >= 1)
                r.Fail(path, "expected a number from 0 to below 1");
            b.gamepadDeadZone = it->get<float>();
        } else {
            r.Fail(path, "unknown section \"" + it.key() + "\"");
        }
    }
    return b;
}

std::string Bindings::ToJson() const {
    std::vector<std::pair<std::string, std::string>> buttonLines, axisLines, pointerLines;
    // Goes by Input's list and not by the map, so each known button appears even when unbound. A
    // name missing from the map is written as [], which Parse reads back as no controls and not as
    // the default.
    for (const auto& name : Input::ButtonNames()) {
        auto it = buttons.find(name);
        buttonLines.emplace_back(name, Json(it == buttons.end() ? std::vector<std::string>{} : it->second).dump());
    }
    for (const auto& name : Input::AxisNames()) {
        auto it = axes.find(name);
        axisLines.emplace_back(name, ListJson(it == axes.end() ? std::vector<AxisBinding>{} : it->second));
    }
    // Indexes kPointerNames by slot, so that list needs a name for each element of mouseButtons.
    for (size_t i = 0; i < mouseButtons.size(); ++i)
        pointerLines.emplace_back(kPointerNames[i], Json(mouseButtons[i]).dump());
    return "{\n  \"buttons\": " + Section(buttonLines) + ",\n  \"axes\": " + Section(axisLines) +
           ",\n  \"mouseButtons\": " + Section(pointerLines) +
           ",\n  \"gamepadDeadZone\": " + ShortestJson(gamepadDeadZone).dump() + "\n}\n";
}

Bindings Bindings::Load(const std::string& path) {
    // No text means there is nothing to parse, and control drops to writing the defaults below.
    // Only DataError counts as a broken file; another exception leaves Load.
    if (auto text = AtomicFile::Read(path)) {
        try {
            return Parse(*text, path);
        } catch (const DataError& e) {
            // Must come before the write below, which targets the same path and would otherwise
            // replace the player's edited text.
            const std::string aside = AtomicFile::SetAside(path, ".broken");
            Log::Error("The bindings file is broken ({}); {}, and the default controls apply", e.what(),
                       aside.empty() ? std::string("it could not be set aside") : "it was set aside as " + aside);
        }
    }
    // A fresh file with every name in it, for the player to edit.
    Bindings defaults = Defaults();
    std::string error;
    // A failed write is only logged: the returned defaults do not depend on the file, so the
    // controls work for this run.
    if (!AtomicFile::Write(path, defaults.ToJson(), &error))
        Log::Warning("The default bindings could not be written: {}", error);
    return defaults;
}
