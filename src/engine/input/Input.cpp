/*
 * Keeps the state of the virtual buttons, axes, pointer and fingers, and turns what the sources
 * report into steady per-frame values. The setters write only pending values for buttons, axes,
 * mouse buttons and fingers; BeginFrame latches them and works out edges, touch phases and
 * smoothing, and the getters read the result. The pointer position is the exception and changes at
 * once. EndFrame must follow BeginFrame and come before new mouse deltas arrive. All of it lives
 * in one State object reached through S().
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "engine/core/Log.h"

namespace {
constexpr int kSources = static_cast<int>(InputSource::Count);

// The setters touch only held, while now and before change in BeginFrame, so all readers within a
// frame see the same edge.
struct Button {
    std::array<bool, kSources> held{};
    bool now = false, before = false;
    bool used = false;  // this press was taken by a reader (UseButtonPress): no Down or Up left in it
};
struct Axis {
    std::array<float, kSources> value{};
    bool delta = false;  // mouse axes: per-frame deltas
    bool look = false;   // camera axes: drag amounts from the touch pad, neither clamped nor smoothed
    float raw = 0, smooth = 0;
};

// SetTouch may overwrite position many times between frames; last and wasDown hold what the
// previous BeginFrame saw, which is what the phase is measured against.
struct Finger {
    Vector2 position{0}, last{0};
    bool down = false, wasDown = false;
};

// The transparent std::less<> lets the maps be searched by string_view without building a
// std::string.
struct State {
    std::map<std::string, Button, std::less<>> buttons;
    std::map<std::string, Axis, std::less<>> axes;
    std::array<bool, 3> mouseHeld{}, mouseNow{}, mouseBefore{};
    Vector2 mouse{0};
    bool anyDown = false;
    bool rawPress = false;  // a device control went down since the last BeginFrame
    std::map<int, Finger> fingers;
    std::vector<Touch> touches;
    std::set<std::string, std::less<>> warned;
};

const std::vector<std::string> kButtons = {
    "Mouse",         "Action",        "Menu",         "Run",           "Jump",          "Crouch",
    "VehicleCamera", "Inventory1",    "Inventory2",   "Inventory3",    "Urine",         "Cheats",
    "ShiftUp",       "ShiftDown",     "Clutch",       "PCMouseButton", "EmulatorUp",    "EmulatorDown",
    "EmulatorLeft",  "EmulatorRight", "EmulatorA",    "EmulatorB",     "EmulatorStart", "EmulatorSelect",
    "NavigateUp",    "NavigateDown",  "NavigateLeft", "NavigateRight", "Submit",        "Cancel"};
// The prefixes carry meaning: MakeState derives the delta and look flags from "Mouse" and
// "Camera", so renaming an axis can change how it is processed.
const std::vector<std::string> kAxes = {"Horizontal", "Vertical", "Camera X",         "Camera Y",
                                        "Mouse X",    "Mouse Y",  "Mouse ScrollWheel"};

State MakeState() {
    State s;
    for (auto& b : kButtons) s.buttons[b] = {};
    for (auto& a : kAxes) {
        // rfind with position 0 tests for a prefix. "Mouse X" becomes a delta axis, while
        // "Horizontal" gets neither flag and is clamped and smoothed.
        s.axes[a].delta = a.rfind("Mouse", 0) == 0;
        s.axes[a].look = a.rfind("Camera", 0) == 0;
    }
    return s;
}

State& S() {
    static State s = MakeState();
    return s;
}

// Never inserts, so a misspelt name cannot create a button or axis. It returns null instead, which
// callers must test. The warned set is shared by buttons and axes and limits the log to one error
// per name until Reset.
template <class Map>
auto* Lookup(Map& m, std::string_view name, const char* kind) {
    auto it = m.find(name);
    if (it != m.end()) return &it->second;
    auto& warned = S().warned;
    if (!warned.contains(name)) {
        warned.emplace(name);
        Log::Error("Input {} \"{}\" is not defined", kind, name);
    }
    // The cast gives null the same pointer type as the other return, which the deduced auto*
    // needs.
    return static_cast<decltype(&it->second)>(nullptr);
}

// Keys ramp an axis like a stick would: this many units per second.
constexpr float kAxisSensitivity = 3.0f;
constexpr float kAxisGravity = 3.0f;
}  // namespace

const std::vector<std::string>& Input::ButtonNames() { return kButtons; }
const std::vector<std::string>& Input::AxisNames() { return kAxes; }

bool Input::GetButton(std::string_view name) {
    auto* b = Lookup(S().buttons, name, "button");
    // The used flag is not consulted, so a press taken by UseButtonPress still reads as held.
    return b && b->now;
}
bool Input::GetButtonDown(std::string_view name) {
    auto* b = Lookup(S().buttons, name, "button");
    return b && b->now && !b->before && !b->used;
}
bool Input::GetButtonUp(std::string_view name) {
    auto* b = Lookup(S().buttons, name, "button");
    return b && !b->now && b->before && !b->used;
}
void Input::UseButtonPress(std::string_view name) {
    // Testing before as well lets a reader take the press in its release frame, when now is
    // already false. An idle button is left unmarked.
    if (auto* b = Lookup(S().buttons, name, "button"); b && (b->now || b->before)) b->used = true;
}
float Input::GetAxis(std::string_view name) {
    auto* a = Lookup(S().axes, name, "axis");
    return a ? (a->delta ? a->raw : a->smooth) : 0.0f;
}
float Input::GetAxisRaw(std::string_view name) {
    auto* a = Lookup(S().axes, name, "axis");
    return a ? a->raw : 0.0f;
}
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().mouseNow[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().mouseNow[b] && !S().mouseBefore[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && !S().mouseNow[b] && S().mouseBefore[b]; }
Vector2 Input::mousePosition() { return S().mouse; }
bool Input::anyKeyDown() { return S().anyDown; }
void Input::NotePress() { S().rawPress = true; }

void Input::SetButton(InputSource s, std::string_view name, bool held) {
    if (auto* b = Lookup(S().buttons, name, "button")) b->held[static_cast<int>(s)] = held;
}
void Input::SetAxis(InputSource s, std::string_view name, float value) {
    if (auto* a = Lookup(S().axes, name, "axis")) a->value[static_cast<int>(s)] = value;
}
void Input::AddAxisDelta(InputSource s, std::string_view name, float delta) {
    // Adds rather than overwrites because several motion events can arrive between frames: deltas
    // of 3 and 4 give 7.
    if (auto* a = Lookup(S().axes, name, "axis")) a->value[static_cast<int>(s)] += delta;
}
void Input::SetMouseButton(int b, bool held) {
    if (b >= 0 && b < 3) S().mouseHeld[b] = held;
}
void Input::SetMousePosition(const Vector2& p) { S().mouse = p; }
void Input::SetTouch(int id, const Vector2& p) {
    // The first report of an id creates its Finger with wasDown false, which BeginFrame turns into
    // Began.
    auto& f = S().fingers[id];
    f.position = p;
    f.down = true;
}
void Input::EndTouch(int id) {
    auto it = S().fingers.find(id);
    // The entry stays in the map so that BeginFrame can still report Ended at the last position.
    if (it != S().fingers.end()) it->second.down = false;
}
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int i) {
    auto& t = S().touches;
    // An index out of range yields a default Touch whose phase is Began, so callers should stay
    // below touchCount.
    return i >= 0 && i < static_cast<int>(t.size()) ? t[i] : Touch{};
}

// Clears only the pending values, not the latched ones. The next BeginFrame therefore sees
// ordinary releases: held buttons give an Up edge and reported fingers end.
void Input::ReleaseAll() {
    for (auto& [n, b] : S().buttons) b.held.fill(false);
    for (auto& [n, a] : S().axes) a.value.fill(0);
    S().mouseHeld.fill(false);
    for (auto& [id, f] : S().fingers) f.down = false;
}

void Input::BeginFrame(float dt) {
    auto& s = S();
    s.anyDown = s.rawPress;
    s.rawPress = false;
    for (auto& [n, b] : s.buttons) {
        b.before = b.now;
        // Sources are merged before edges are computed, so pressing a gamepad button while its key
        // is already held gives no second Down.
        b.now = std::any_of(b.held.begin(), b.held.end(), [](bool h) { return h; });
        // Cleared only by a new press, so the mark lasts through the hold and still hides the Up
        // edge.
        if (b.now && !b.before) b.used = false;
        s.anyDown |= b.now && !b.before;
    }
    for (int i = 0; i < 3; ++i) {
        s.mouseBefore[i] = s.mouseNow[i];
        s.mouseNow[i] = s.mouseHeld[i];
        s.anyDown |= s.mouseNow[i] && !s.mouseBefore[i];
    }
    s.touches.clear();
    for (auto it = s.fingers.begin(); it != s.fingers.end();) {
        Finger& f = it->second;
        if (f.down || f.wasDown) {
            // The order of the tests decides: a finger that moved and lifted since the last frame
            // is Ended, not Moved. One put down, dragged, rested and lifted over four frames gives
            // Began, Moved, Stationary, Ended.
            TouchPhase phase = !f.wasDown             ? TouchPhase::Began
                               : !f.down              ? TouchPhase::Ended
                               : f.position != f.last ? TouchPhase::Moved
                                                      : TouchPhase::Stationary;
            s.touches.push_back(Touch{it->first, f.position, phase});
        }
        // Must come after the phase is chosen, since that compares position with last and down
        // with wasDown.
        f.last = f.position;
        f.wasDown = f.down;
        // Dropping a lifted finger means the same id starts again with Began. erase returns the
        // next iterator, so the loop header has no increment.
        it = f.down ? std::next(it) : s.fingers.erase(it);
    }
    for (auto& [n, a] : s.axes) {
        float sum = 0;
        for (float v : a.value) sum += v;
        if (a.delta || a.look) {
            a.raw = a.smooth = sum;
            continue;
        }
        // A key at 1 plus a stick at 0.5 sum to 1.5 and are limited to 1; opposite inputs cancel.
        a.raw = std::clamp(sum, -1.0f, 1.0f);
        // Keys jump to the other side at once and ramp towards the target otherwise.
        if (a.raw != 0 && a.smooth * a.raw < 0) a.smooth = 0;
        const float rate = a.raw == 0 ? kAxisGravity : kAxisSensitivity;
        // The step scales with dt: at 0.1 seconds it is 0.3, so a key held from rest gives 0.3,
        // 0.6, 0.9, then 1.
        a.smooth = math::MoveTowards(a.smooth, a.raw, rate * dt);
    }
}

// BeginFrame has already copied the sums into raw, so clearing here keeps motion from counting
// again next frame. Other axes keep their value until their source sets a new one.
void Input::EndFrame() {
    for (auto& [n, a] : S().axes)
        if (a.delta) a.value.fill(0);
}

// Also empties the warned set, so an undefined name is logged afresh.
void Input::Reset() { S() = MakeState(); }
