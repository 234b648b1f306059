/*
 * Draws the table of controls, changes one binding at a time and marks clashes. Rebind puts the
 * menu in a waiting state; Update then polls for the next press and edits a copy of the bindings
 * through Assign, and Apply makes that copy current and saves it. Refresh redraws the rows and the
 * status from the current bindings and `capturing_`, so a change to either shows only after it
 * runs. The file-level variables let IsCapturing tell other code that a press belongs to this
 * page.
 */
#include "game/ControlsMenu.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Control.h"
#include "engine/input/InputDevices.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/MethodRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {
ControlsMenu* gCapturing = nullptr;
long gTookKeyInFrame = -1;  // a row took this frame's key, whatever runs after it
const Color kPlain(1, 1, 1, 1), kConflict(1, 0.63f, 0.25f, 1), kWaiting(1, 0.82f, 0.29f, 1);

bool IsPad(const std::string& control) { return control.rfind("Gamepad ", 0) == 0; }

// Controls shared between contexts (the arrows walk, steer the console and move the menus) are fine.
int Context(const std::string& action) {
    if (action.rfind("Emulator", 0) == 0 || action == "PCMouseButton") return 2;
    if (action.rfind("Navigate", 0) == 0 || action == "Submit" || action == "Cancel") return 1;
    return 0;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "—" : out;
}

bool Russian() { return Preferences::GetInt("languageIndex", 1) == 0; }
}  // namespace

void ControlRow::Fields(FieldVisitor& f) {
    f("action", action)("direction", direction)("russianName", russianName)("englishName", englishName);
    f("label", label)("value", value);
}

void ControlsMenu::Fields(FieldVisitor& f) { f("rows", rows)("status", status); }

// The frame number covers code that runs after Update has already cleared gCapturing in the same
// frame.
bool ControlsMenu::IsCapturing() { return gCapturing != nullptr || gTookKeyInFrame == Time::frameCount(); }

std::vector<std::string> ControlsMenu::ControlsOf(const Bindings& b, const ControlRow& row) {
    if (row.direction == 0) {
        auto it = b.buttons.find(row.action);
        return it == b.buttons.end() ? std::vector<std::string>{} : it->second;
    }
    std::vector<std::string> out;
    auto it = b.axes.find(row.action);
    if (it == b.axes.end()) return out;
    for (const AxisBinding& a : it->second) {
        const std::string& key = row.direction > 0 ? a.positive : a.negative;
        if (!key.empty()) out.push_back(key);
        // `control` serves both ways of the axis but is listed on the + row only, so it does not
        // show up twice.
        if (row.direction > 0 && !a.control.empty()) out.push_back(a.control);  // a stick or the mouse
    }
    return out;
}

void ControlsMenu::Assign(Bindings& b, const ControlRow& row, const std::string& control) {
    const bool pad = IsPad(control);
    if (row.direction == 0) {
        auto& list = b.buttons[row.action];
        // Only the first control of the same kind gives way: with a key and a pad button bound, a
        // new key replaces the key and the pad button stays. With none of that kind, the new
        // control is added.
        auto same = std::find_if(list.begin(), list.end(), [&](const std::string& c) { return IsPad(c) == pad; });
        if (same != list.end())
            *same = control;
        else
            list.push_back(control);
        return;
    }
    auto& entries = b.axes[row.action];
    for (AxisBinding& a : entries) {
        std::string& key = row.direction > 0 ? a.positive : a.negative;
        const std::string& other = row.direction > 0 ? a.negative : a.positive;
        // An entry driven by a stick or the mouse is left alone, whatever is being bound.
        if (!a.control.empty()) continue;
        // The entry fits if this side holds a control of the same kind, or is empty while the
        // opposite side holds one. So with a positive key and an empty negative side, a new
        // negative key completes the pair instead of starting a second entry.
        if ((!key.empty() && IsPad(key) == pad) || (key.empty() && !other.empty() && IsPad(other) == pad)) {
            key = control;
            return;
        }
    }
    AxisBinding fresh;
    (row.direction > 0 ? fresh.positive : fresh.negative) = control;
    entries.push_back(fresh);
}

std::string ControlsMenu::Name(const ControlRow& row) const {
    return Russian() && !row.russianName.empty() ? row.russianName : row.englishName;
}

void ControlsMenu::OnEnable() { Refresh(); }

void ControlsMenu::OnDisable() {
    if (gCapturing == this) gCapturing = nullptr;
    capturing_ = -1;
}

void ControlsMenu::Rebind(int row) {
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    capturing_ = row;
    gCapturing = this;
    Refresh();
}

void ControlsMenu::Update() {
    if (capturing_ < 0) return;
    const std::string pressed = InputDevices::pressedThisFrame();
    if (pressed.empty()) return;
    UiSystem::IgnoreKeysThisFrame();  // the key is the binding, not a menu move
    gTookKeyInFrame = Time::frameCount();
    // The waiting state ends before Refresh, which would otherwise still draw the prompt; the row
    // number is kept aside for Assign.
    const int row = capturing_;
    capturing_ = -1;
    gCapturing = nullptr;
    // Escape ends the wait with the bindings as they were, so it cannot be bound from here.
    if (pressed != "Escape") {
        Bindings b = InputDevices::bindings();
        Assign(b, rows[row], pressed);
        Apply(b);
    }
    Refresh();
}

void ControlsMenu::RestoreDefaults() {
    capturing_ = -1;
    gCapturing = nullptr;
    Apply(Bindings::Defaults());
    Refresh();
}

// The new bindings take effect before the write, so a failed write is logged and leaves them in
// use.
void ControlsMenu::Apply(const Bindings& b) {
    InputDevices::SetBindings(b);
    std::string error;
    const std::string path = Paths::InData("bindings.json");
    if (!AtomicFile::Write(path, b.ToJson(), &error))
        Log::Error("The controls could not be written to {}: {}", path, error);
}

void ControlsMenu::Refresh() {
    const Bindings& b = InputDevices::bindings();
    // Which rows of one context use each control.
    std::map<std::pair<int, std::string>, std::vector<size_t>> users;
    std::vector<std::vector<std::string>> shown(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        shown[i] = ControlsOf(b, rows[i]);
        // The set counts a control once per row, so a row listing it twice does not clash with
        // itself.
        for (const auto& c : std::set<std::string>(shown[i].begin(), shown[i].end()))
            users[{Context(rows[i].action), c}].push_back(i);
    }
    std::string clash;
    std::set<size_t> clashing;
    for (const auto& [key, who] : users) {
        if (who.size() < 2) continue;
        // If rows 0 and 3 share a context and a control, that entry holds {0, 3} and both labels
        // get the conflict colour. The status line names one clash only: the first in map order,
        // by context and then control name, with its first two rows.
        clashing.insert(who.begin(), who.end());
        if (clash.empty()) clash = "\"" + Name(rows[who[0]]) + "\" / \"" + Name(rows[who[1]]) + "\": " + key.second;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        if (Text* l = rows[i].label.get()) {
            l->text = Name(rows[i]);
            l->color = clashing.count(i) ? kConflict : kPlain;
        }
        if (Text* v = rows[i].value.get()) {
            const bool waiting = static_cast<int>(i) == capturing_;
            v->text = waiting ? (Russian() ? "Нажмите..." : "Press...") : Joined(shown[i]);
            v->color = waiting ? kWaiting : kPlain;
        }
    }
    Text* s = status.get();
    if (!s) return;
    if (capturing_ >= 0)
        s->text =
            (Russian() ? "Нажмите клавишу или кнопку геймпада для \"" : "Press a key or a gamepad button for \"") +
            Name(rows[capturing_]) + (Russian() ? "\" (Escape — отмена)" : "\" (Escape cancels)");
    else if (!clash.empty())
        s->text = (Russian() ? "Одна кнопка на два действия: " : "One control for two actions: ") + clash;
    else
        s->text = Russian() ? "Нажмите на действие, чтобы сменить его кнопку" : "Click an action to change its control";
}

OUTSKIRTS_REGISTER_COMPONENT(ControlsMenu);
OUTSKIRTS_REGISTER_METHOD(ControlsMenu, Rebind);
OUTSKIRTS_REGISTER_METHOD(ControlsMenu, RestoreDefaults);
