#include "engine/input/InputDevices.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Control.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"

namespace {
constexpr int kSourceCount = static_cast<int>(InputSource::Count);
constexpr InputSource kDeviceSources[] = {InputSource::Keyboard, InputSource::Mouse, InputSource::Gamepad};
// A gamepad axis counts as a pressed button past half way (triggers used as buttons).
constexpr float kAxisPressed = 0.5f;

struct ResolvedAxis {
    std::optional<Control> positive, negative, control;
    float scale = 1;
};

// The bindings with every name resolved to a device code once, so events need no lookups by text.
struct Resolved {
    std::map<std::string, std::vector<Control>, std::less<>> buttons;
    std::map<std::string, std::vector<ResolvedAxis>, std::less<>> axes;
    std::array<std::vector<Control>, 3> pointer;
};

struct Pad {
    SDL_JoystickID id = -1;
    SDL_GameController* handle = nullptr;  // null for a pad whose events arrived before we opened it
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
};

struct Devices {
    Bindings bindings;
    Resolved resolved;
    std::array<bool, SDL_NUM_SCANCODES> keys{};
    std::array<bool, 8> mouse{};  // by SDL button number
    std::vector<Pad> pads;
    std::string pending;  // the last control that went down since the last Update
    std::string pressed;  // and the one this frame reports
};

Devices& D() {
    static Devices d;
    return d;
}

std::optional<Control> Resolve(const std::string& name) {
    if (name.empty()) return std::nullopt;
    auto c = Control::Parse(name);
    if (!c) Log::Error("Unknown control \"{}\" in the bindings", name);
    return c;
}

std::vector<Control> ResolveAll(const std::vector<std::string>& names) {
    std::vector<Control> out;
    for (const auto& n : names)
        if (auto c = Resolve(n)) out.push_back(*c);
    return out;
}

Resolved ResolveBindings(const Bindings& b) {
    Resolved r;
    for (const auto& [name, controls] : b.buttons) r.buttons[name] = ResolveAll(controls);
    for (const auto& [name, entries] : b.axes)
        for (const auto& e : entries)
            r.axes[name].push_back({Resolve(e.positive), Resolve(e.negative), Resolve(e.control), e.scale});
    for (size_t i = 0; i < r.pointer.size(); ++i) r.pointer[i] = ResolveAll(b.mouseButtons[i]);
    return r;
}

bool IsDeltaAxis(std::string_view name) { return name.starts_with("Mouse"); }

// ---- reading the device state -------------------------------------------------------------

// Sticks get a radial dead zone (so diagonals are not squashed), rescaled so that full travel
// still reaches 1; triggers get the same dead zone on their own.
float PadAxis(const Pad& p, int axis) {
    const float dz = D().bindings.gamepadDeadZone;
    auto rescale = [dz](float m) { return m <= dz ? 0.0f : (m - dz) / (1 - dz); };
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
        return rescale(p.axes[axis]);
    const int first = axis - axis % 2;  // LEFTX/LEFTY and RIGHTX/RIGHTY are pairs
    const float x = p.axes[first], y = p.axes[first + 1];
    const float m = std::sqrt(x * x + y * y);
    if (m <= dz) return 0;
    return p.axes[axis] * std::min(rescale(m) / m, 1 / m);
}

float AnalogueValue(const Control& c) {
    if (c.kind != Control::Kind::PadAxis) return 0;
    float sum = 0;
    for (const auto& p : D().pads) sum += PadAxis(p, c.code);
    return std::clamp(sum, -1.0f, 1.0f);
}

bool Held(const Control& c) {
    const Devices& d = D();
    switch (c.kind) {
        case Control::Kind::Key:
            return d.keys[c.code];
        case Control::Kind::MouseButton:
            return c.code < static_cast<int>(d.mouse.size()) && d.mouse[c.code];
        case Control::Kind::PadButton:
            return std::any_of(d.pads.begin(), d.pads.end(), [&](const Pad& p) { return p.buttons[c.code]; });
        case Control::Kind::PadAxis:
            return AnalogueValue(c) > kAxisPressed;
        case Control::Kind::MouseMotion:
            return false;
    }
    return false;
}

float PairValue(const ResolvedAxis& a, InputSource source) {
    float v = 0;
    if (a.positive && a.positive->source() == source && Held(*a.positive)) v += 1;
    if (a.negative && a.negative->source() == source && Held(*a.negative)) v -= 1;
    return v;
}

// What one entry of a level axis gives from `source`: a key pair, or a stick.
float EntryValue(const ResolvedAxis& a, InputSource source) {
    if (a.control) return a.control->source() == source ? AnalogueValue(*a.control) * a.scale : 0;
    return PairValue(a, source) * a.scale;
}

// ---- writing into the virtual layer -------------------------------------------------------

// Recomputes every button, level axis and pointer button from the device state. Cheap enough
// to do on every key or button event, and it keeps the sources exactly in step with the devices.
void Publish() {
    const Resolved& r = D().resolved;
    for (const auto& name : Input::ButtonNames()) {
        std::array<bool, kSourceCount> held{};
        if (auto it = r.buttons.find(name); it != r.buttons.end())
            for (const auto& c : it->second) held[static_cast<int>(c.source())] |= Held(c);
        for (InputSource s : kDeviceSources) Input::SetButton(s, name, held[static_cast<int>(s)]);
    }
    for (const auto& name : Input::AxisNames()) {
        if (IsDeltaAxis(name)) continue;
        auto it = r.axes.find(name);
        for (InputSource s : kDeviceSources) {
            float v = 0;
            if (it != r.axes.end())
                for (const auto& a : it->second) v += EntryValue(a, s);
            Input::SetAxis(s, name, std::clamp(v, -1.0f, 1.0f));
        }
    }
    for (size_t i = 0; i < r.pointer.size(); ++i)
        Input::SetMouseButton(static_cast<int>(i), std::any_of(r.pointer[i].begin(), r.pointer[i].end(), Held));
}

// Mouse motion (pixels, notches) goes straight into the per-frame mouse axes.
void AddMotion(int motion, float amount) {
    for (const auto& [name, entries] : D().resolved.axes)
        for (const auto& a : entries)
            if (a.control && a.control->kind == Control::Kind::MouseMotion && a.control->code == motion)
                Input::AddAxisDelta(InputSource::Mouse, name, amount * a.scale);
}

// ---- events -------------------------------------------------------------------------------

// Window coordinates (origin top left) to drawable pixels with the origin at the bottom left.
Vector2 PointerPixels(Uint32 windowId, int x, int y) {
    SDL_Window* w = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetWindowFromID(windowId) : nullptr;
    float sx = 1, sy = 1, height = App::Current() ? static_cast<float>(App::Current()->height()) : 0;
    if (w) {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        SDL_GL_GetDrawableSize(w, &dw, &dh);
        if (ww > 0 && wh > 0 && dw > 0 && dh > 0) {
            sx = static_cast<float>(dw) / ww;
            sy = static_cast<float>(dh) / wh;
            height = static_cast<float>(dh);
        }
    }
    return {x * sx, height - y * sy};
}

Pad& PadFor(SDL_JoystickID id) {
    auto& pads = D().pads;
    auto it = std::find_if(pads.begin(), pads.end(), [id](const Pad& p) { return p.id == id; });
    if (it != pads.end()) return *it;
    pads.push_back({});
    pads.back().id = id;
    return pads.back();
}

void OpenPad(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Warning("A game controller could not be opened: {}", SDL_GetError());
        return;
    }
    Pad& p = PadFor(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)));
    if (p.handle) {  // SDL announces pads again when the subsystem starts; keep the first handle
        SDL_GameControllerClose(c);
        return;
    }
    p.handle = c;
    const char* name = SDL_GameControllerName(c);
    Log::Info("Game controller connected: {}", name ? name : "unnamed");
}

void ClosePad(SDL_JoystickID id) {
    auto& pads = D().pads;
    auto it = std::find_if(pads.begin(), pads.end(), [id](const Pad& p) { return p.id == id; });
    if (it == pads.end()) return;
    if (it->handle) SDL_GameControllerClose(it->handle);
    pads.erase(it);
    Log::Info("Game controller disconnected");
}

// -1..1, with up positive on the sticks (SDL reports up as negative).
float AxisUnit(Uint8 axis, Sint16 v) {
    const float unit = std::max(-1.0f, v / 32767.0f);
    return axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY ? -unit : unit;
}

// Controllers announce themselves only once their subsystem runs; start it with the first event
// of a real window (headless runs and tests with synthetic events never touch the hardware).
void EnsureControllers() {
    static bool started = false;
    if (started || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    started = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::Warning("No game controller support: {}", SDL_GetError());
}

void NotePress(Control::Kind kind, int code) { InputDevices::NotePressed(Control{kind, code}.Name()); }

void HandleWindowEvent(const SDL_WindowEvent& w) {
    if (w.event == SDL_WINDOWEVENT_FOCUS_LOST) InputDevices::ReleaseAll();
}
}  // namespace

void InputDevices::LoadBindings(const std::string& path) { SetBindings(Bindings::Load(path)); }

void InputDevices::SetBindings(const Bindings& b) {
    ReleaseAll();
    D().bindings = b;
    D().resolved = ResolveBindings(b);
    Publish();
}

const Bindings& InputDevices::bindings() { return D().bindings; }

void InputDevices::HandleEvent(const SDL_Event& e) {
    EnsureControllers();
    Devices& d = D();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.keysym.scancode < SDL_NUM_SCANCODES) d.keys[e.key.keysym.scancode] = e.type == SDL_KEYDOWN;
            if (e.type == SDL_KEYDOWN && !e.key.repeat) NotePress(Control::Kind::Key, e.key.keysym.scancode);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return;  // touches belong to the on-screen controls
            if (e.button.button < d.mouse.size()) d.mouse[e.button.button] = e.type == SDL_MOUSEBUTTONDOWN;
            if (e.type == SDL_MOUSEBUTTONDOWN) NotePress(Control::Kind::MouseButton, e.button.button);
            Input::SetMousePosition(PointerPixels(e.button.windowID, e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            Input::SetMousePosition(PointerPixels(e.motion.windowID, e.motion.x, e.motion.y));
            AddMotion(0, static_cast<float>(e.motion.xrel));
            AddMotion(1, static_cast<float>(-e.motion.yrel));  // up is positive, as in the pointer position
            return;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            AddMotion(2, e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f));
            return;
        case SDL_CONTROLLERDEVICEADDED:
            OpenPad(e.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            ClosePad(e.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis < SDL_CONTROLLER_AXIS_MAX)
                PadFor(e.caxis.which).axes[e.caxis.axis] = AxisUnit(e.caxis.axis, e.caxis.value);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (e.cbutton.button < SDL_CONTROLLER_BUTTON_MAX)
                PadFor(e.cbutton.which).buttons[e.cbutton.button] = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (e.type == SDL_CONTROLLERBUTTONDOWN) NotePress(Control::Kind::PadButton, e.cbutton.button);
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(e.window);
            return;
        default:
            return;
    }
    Publish();
}

void InputDevices::Update(float dt) {
    D().pressed = std::move(D().pending);
    D().pending.clear();
    // Mouse motion entries read 0 here: events add them as they come.
    for (const auto& [name, entries] : D().resolved.axes) {
        if (!IsDeltaAxis(name)) continue;
        for (const auto& a : entries)
            for (InputSource s : kDeviceSources)
                if (const float rate = EntryValue(a, s); rate != 0) Input::AddAxisDelta(s, name, rate * dt);
    }
}

std::string InputDevices::pressedThisFrame() { return D().pressed; }

void InputDevices::NotePressed(const std::string& control) {
    D().pending = control;
    Input::NotePress();
}

void InputDevices::ReleaseAll() {
    Devices& d = D();
    d.keys.fill(false);
    d.mouse.fill(false);
    for (auto& p : d.pads) {
        p.axes.fill(0);
        p.buttons.fill(false);
    }
    Publish();
}
