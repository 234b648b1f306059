#include "engine/ui/UiSystem.h"

#include <SDL.h>
#include <imgui.h>

#include <unordered_map>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Cursor.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/UiDropdownList.h"
#include "engine/ui/UiFingerprint.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiGlRenderer.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiPointers.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiTextEditor.h"

namespace {

struct State {
    ImGuiContext* context = nullptr;
    UiFrame frame;
    UiPointers pointers;
    UiNavigation navigation;
    bool ignoreKeys = false;  // this frame's keys belong to someone else
    UiGlRenderer gl;
    bool glFailed = false;
    bool drawn = false;  // the last Frame produced draw data
    Vector2 size{0};
    // What the last Frame drew: the window's draw lists, and each world canvas's.
    std::vector<const ImDrawList*> screenLists;
    std::vector<std::pair<Ref<Canvas>, std::vector<const ImDrawList*>>> worldLists;
    // What each world canvas was last painted from (by the canvas), so an unchanged one is
    // neither painted nor drawn into its texture again: forty signs, plates and price tags cost a
    // quarter of a headless frame, and every render-target switch stalls software GL.
    std::unordered_map<const Canvas*, uint64_t> paintedKeys;
};

State& S() {
    static State s;
    return s;
}

void MapKeys(ImGuiIO& io) {
    const std::pair<ImGuiKey, SDL_Scancode> keys[] = {{ImGuiKey_Tab, SDL_SCANCODE_TAB},
                                                      {ImGuiKey_LeftArrow, SDL_SCANCODE_LEFT},
                                                      {ImGuiKey_RightArrow, SDL_SCANCODE_RIGHT},
                                                      {ImGuiKey_UpArrow, SDL_SCANCODE_UP},
                                                      {ImGuiKey_DownArrow, SDL_SCANCODE_DOWN},
                                                      {ImGuiKey_PageUp, SDL_SCANCODE_PAGEUP},
                                                      {ImGuiKey_PageDown, SDL_SCANCODE_PAGEDOWN},
                                                      {ImGuiKey_Home, SDL_SCANCODE_HOME},
                                                      {ImGuiKey_End, SDL_SCANCODE_END},
                                                      {ImGuiKey_Insert, SDL_SCANCODE_INSERT},
                                                      {ImGuiKey_Delete, SDL_SCANCODE_DELETE},
                                                      {ImGuiKey_Backspace, SDL_SCANCODE_BACKSPACE},
                                                      {ImGuiKey_Space, SDL_SCANCODE_SPACE},
                                                      {ImGuiKey_Enter, SDL_SCANCODE_RETURN},
                                                      {ImGuiKey_Escape, SDL_SCANCODE_ESCAPE},
                                                      {ImGuiKey_KeyPadEnter, SDL_SCANCODE_KP_ENTER},
                                                      {ImGuiKey_A, SDL_SCANCODE_A},
                                                      {ImGuiKey_C, SDL_SCANCODE_C},
                                                      {ImGuiKey_V, SDL_SCANCODE_V},
                                                      {ImGuiKey_X, SDL_SCANCODE_X},
                                                      {ImGuiKey_Y, SDL_SCANCODE_Y},
                                                      {ImGuiKey_Z, SDL_SCANCODE_Z}};
    for (const auto& [key, code] : keys) io.KeyMap[key] = code;
}

const char* ClipboardGet(void*) {
    static std::string text;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return "";
    char* t = SDL_GetClipboardText();
    text = t ? t : "";
    SDL_free(t);
    return text.c_str();
}

void ClipboardSet(void*, const char* text) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text);
}

// The context lives from the first use to Shutdown; the font atlas outlives it (built once per process).
ImGuiContext& Context() {
    State& s = S();
    if (s.context && ImGui::GetIO().Fonts != &UiFonts::Atlas()) {
        ImGui::DestroyContext(s.context);
        s.context = nullptr;
    }
    if (!s.context) {
        s.context = ImGui::CreateContext(&UiFonts::Atlas());
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
        io.GetClipboardTextFn = ClipboardGet;
        io.SetClipboardTextFn = ClipboardSet;
        MapKeys(io);
        ImGui::StyleColorsLight();
        s.drawn = false;
    }
    ImGui::SetCurrentContext(s.context);
    return *s.context;
}

// ImGui's one pointer (text caret, drop-down lists) is the first finger when there is one, else
// the mouse; over a world-space canvas it is put where the mouse meets that canvas's ImGui area.
Vector2 ImGuiPointer(const UiFrame& frame, Vector2 pointer, float height) {
    Canvas* target = S().pointers.mouseCanvas();
    if (!target && UiDropdownList::Contains(pointer)) target = UiDropdownList::canvas();
    if (!target) target = frame.Raycast(pointer).canvas;
    Vector2 p;
    if (target && !target->isScreenSpace() && UiFrame::ToCanvas(*target, pointer, p)) {
        const Vector2 origin = frame.ImGuiOrigin(*target);
        return {origin.x + p.x, origin.y + target->pixelRect().height - p.y};
    }
    return {pointer.x, height - pointer.y};
}

void FeedImGui(const UiFrame& frame, int width, int height) {
    ImGuiIO& io = ImGui::GetIO();
    // ImGui clips every window to its display, so the display reaches over the world canvases' areas.
    Vector2 display(static_cast<float>(width), static_cast<float>(height));
    for (const UiCanvasFrame& c : frame.canvases())
        if (c.canvas && !c.canvas->isScreenSpace()) display = glm::max(display, c.origin + c.pixels.size());
    io.DisplaySize = {display.x, display.y};
    io.DeltaTime = std::max(Time::unscaledDeltaTime(), 1e-4f);
    Vector2 pointer = Input::mousePosition();
    bool down[3] = {Input::GetMouseButton(0), Input::GetMouseButton(1), Input::GetMouseButton(2)};
    if (Input::touchCount() > 0) {
        const Touch t = Input::GetTouch(0);
        pointer = t.position;
        down[0] = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        down[1] = down[2] = false;
    } else if (Cursor::locked()) {
        down[0] = down[1] = down[2] = false;
    }
    const Vector2 p = Cursor::locked() && Input::touchCount() == 0
                          ? Vector2(-1e5f)
                          : ImGuiPointer(frame, pointer, static_cast<float>(height));
    io.MousePos = {p.x, p.y};
    for (int i = 0; i < 3; ++i) io.MouseDown[i] = down[i];
    io.MouseWheel = UiSystem::IsPointerOverUI() ? Input::GetAxisRaw("Mouse ScrollWheel") : 0;
}

// Without GL nothing ever draws the lists, so `graphics` false leaves the widgets' shapes and
// texts out (two thirds of the UI's headless cost) and keeps only the text editor, which ImGui
// also runs for its typing.
void PaintCanvas(const UiCanvasFrame& c, ImDrawList* list, Vector2 origin, bool graphics) {
    UiPainter painter(list, origin, c.pixels.height);
    for (size_t i = 0; i <= c.items.size(); ++i) {
        if (c.editor && c.editor->afterItem == i)
            if (InputField* field = c.editor->field.get()) {
                const RectTransform::Placement& p = c.editor->placement;
                const UiRect& r = c.editor->rect;
                const Vector2 lo = p.Apply(r.min()), hi = p.Apply(r.max());
                const Text* label = field->textComponent.get();
                const float unit = glm::length(p.linear[1]);
                const float fontPx = static_cast<float>(label ? label->fontSize : 14) * unit;
                UiTextEditor::Edit(*field, {origin.x + lo.x, origin.y + c.pixels.height - hi.y},
                                   {hi.x - lo.x, hi.y - lo.y}, fontPx, label ? label->fontStyle : FontStyle::Normal,
                                   label ? label->color : Color::Black());
            }
        if (i == c.items.size() || !graphics) continue;
        const UiItem& item = c.items[i];
        const Graphic* g = item.graphic.get();
        if (!g) continue;
        painter.SetElement(item.placement, item.clip);
        g->Paint(painter, item.rect);
    }
}

constexpr ImGuiWindowFlags kCanvasWindow =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing |
    ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoScrollWithMouse;

// One borderless window per area: the window's (every screen canvas, in order) and each world canvas.
const ImDrawList* BeginArea(const char* name, Vector2 origin, Vector2 size) {
    ImGui::SetNextWindowPos({origin.x, origin.y});
    ImGui::SetNextWindowSize({size.x, size.y});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::Begin(name, nullptr, kCanvasWindow);
    ImGui::PopStyleVar(2);
    return ImGui::GetWindowDrawList();
}

// A bright frame round the focused widget, over everything its canvas draws: the highlight has to
// read on any button colour, which a tint alone does not.
void PaintFocus(const UiFrame& frame, const UiCanvasFrame& c, ImDrawList* list) {
    const Canvas* canvas = nullptr;
    const UiSelectableSpot* spot = S().navigation.focusedSpot(frame, &canvas);
    if (!spot || canvas != c.canvas.get()) return;
    constexpr float kGap = 2, kThickness = 3;
    const UiRect& r = spot->pixels;
    const ImVec2 lo(r.x - kGap, c.pixels.height - (r.y + r.height) - kGap);
    const ImVec2 hi(r.x + r.width + kGap, c.pixels.height - r.y + kGap);
    list->AddRect(lo, hi, IM_COL32(255, 210, 74, 255), 3, 0, kThickness);
}

// What painting the world canvas `c` into `texture` would be made from; kAlwaysPaint when that
// cannot be told (a text being edited, an open list, a picture of a render target).
uint64_t PaintKey(const UiCanvasFrame& c, const RenderTexture& texture) {
    if (c.editor || !c.dropdowns.empty()) return Graphic::kAlwaysPaint;
    UiFingerprint f;
    f.Value(c.pixels);
    f.Value(c.canvas->backgroundColor);
    f.Word(reinterpret_cast<uintptr_t>(&texture));
    for (const UiItem& item : c.items) {
        const Graphic* g = item.graphic.get();
        if (!g) continue;
        const uint64_t key = g->PaintKey();
        if (key == Graphic::kAlwaysPaint) return key;
        f.Word(reinterpret_cast<uintptr_t>(g));
        f.Word(key);
        f.Value(item.rect);
        f.Value(item.placement);
        f.Value(item.clip);
    }
    return f.PaintKey();
}

// Whether the world canvas `c` would paint what it painted last time, into a texture that
// already holds it (headless, nothing shows the texture).
bool PaintedAlready(const UiCanvasFrame& c) {
    const std::shared_ptr<RenderTexture> texture = c.canvas->texture();
    const uint64_t key = PaintKey(c, *texture);
    uint64_t& painted = S().paintedKeys[c.identity];
    const bool same = key != Graphic::kAlwaysPaint && key == painted;
    painted = key;
    return same && (!Renderer::HasContext() || texture->IsCreated());
}

void Draw(const UiFrame& frame, Vector2 size) {
    State& s = S();
    const bool graphics = Renderer::HasContext();
    s.screenLists = {BeginArea("##ui-screen", {0, 0}, size)};
    for (const UiCanvasFrame& c : frame.canvases())
        if (c.canvas && c.canvas->isScreenSpace()) {
            PaintCanvas(c, ImGui::GetWindowDrawList(), {0, 0}, graphics);
            if (graphics) PaintFocus(frame, c, ImGui::GetWindowDrawList());
        }
    ImGui::End();
    s.worldLists.clear();
    if (s.paintedKeys.size() > 2 * frame.canvases().size() + 16) s.paintedKeys.clear();
    for (const UiCanvasFrame& c : frame.canvases()) {
        if (!c.canvas || c.canvas->isScreenSpace() || PaintedAlready(c)) continue;
        const Vector2 origin = c.origin;
        const std::string name = "##ui-world-" + std::to_string(s.worldLists.size());
        s.worldLists.push_back({c.canvas, {BeginArea(name.c_str(), origin, c.pixels.size())}});
        PaintCanvas(c, ImGui::GetWindowDrawList(), origin, graphics);
        ImGui::End();
    }
    // At most one list is open: the press that opens another closes the first.
    for (const UiCanvasFrame& c : frame.canvases())
        for (const UiDropdownSpot& d : c.dropdowns) {
            if (!d.dropdown || !d.dropdown->expanded() || !c.canvas) continue;
            const ImDrawList* list = UiDropdownList::Draw(d, c, c.origin);
            if (c.canvas->isScreenSpace()) s.screenLists.push_back(list);
            for (auto& [canvas, lists] : s.worldLists)
                if (canvas.get() == c.canvas.get()) lists.push_back(list);
            return;
        }
    UiDropdownList::Closed();
}

// World canvases are drawn into their textures before the 3D pass of the same frame shows them.
void RenderWorldCanvases() {
    State& s = S();
    for (auto& [ref, lists] : s.worldLists) {
        Canvas* canvas = ref.get();
        if (!canvas) continue;
        const std::shared_ptr<RenderTexture> texture = canvas->texture();
        if (s.glFailed || !Renderer::HasContext() || !SDL_GL_GetCurrentContext()) continue;
        if (!s.gl.ready() && !s.gl.Init()) {
            s.glFailed = true;
            continue;
        }
        std::erase(lists, nullptr);
        RenderTexture::Scope target(texture.get());
        target.Clear(canvas->backgroundColor);
        s.gl.Draw(lists, s.frame.ImGuiOrigin(*canvas), canvas->pixelRect().size(), texture->width(), texture->height());
    }
}

std::vector<Canvas*> Roots(Scene& scene) { return scene.Service<CanvasRegistry>().Roots(); }

}  // namespace

bool UiSystem::HandleEvent(const SDL_Event& e) {
    Context();
    ImGuiIO& io = ImGui::GetIO();
    const bool editing = UiTextEditor::Current() != nullptr;
    const Vector2 size = UiScreen::size();
    switch (e.type) {
        case SDL_TEXTINPUT:
            if (editing) io.AddInputCharactersUTF8(e.text.text);
            return editing;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Scancode code = e.key.keysym.scancode;
            if (code >= 0 && code < IM_ARRAYSIZE(io.KeysDown)) io.KeysDown[code] = e.type == SDL_KEYDOWN;
            const Uint16 mod = e.key.keysym.mod;
            io.KeyShift = mod & KMOD_SHIFT, io.KeyCtrl = mod & KMOD_CTRL, io.KeyAlt = mod & KMOD_ALT;
            io.KeySuper = mod & KMOD_GUI;
            return editing;
        }
        // Fingers reach the widgets through the virtual input layer's touches, like every pointer.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
            Input::SetTouch(static_cast<int>(e.tfinger.fingerId), {e.tfinger.x * size.x, (1 - e.tfinger.y) * size.y});
            return false;
        case SDL_FINGERUP:
            Input::EndTouch(static_cast<int>(e.tfinger.fingerId));
            return false;
        default:
            return false;
    }
}

void UiSystem::Frame(Scene& scene, int width, int height) {
    State& s = S();
    UiScreen::Set(width, height);
    s.size = {static_cast<float>(width), static_cast<float>(height)};
    Context();
    s.frame = UiFrame::Build(Roots(scene));
    FeedImGui(s.frame, width, height);
    ImGui::NewFrame();
    // Handlers may have shown, hidden or moved things: then lay out again for drawing.
    bool changed = s.pointers.Update(s.frame, Input::GetAxisRaw("Mouse ScrollWheel"));
    if (!s.ignoreKeys) changed |= s.navigation.Update(s.frame, s.pointers.hovered());
    s.ignoreKeys = false;
    if (changed) s.frame = UiFrame::Build(Roots(scene));
    Draw(s.frame, s.size);
    ImGui::Render();
    s.drawn = true;
    RenderWorldCanvases();
}

void UiSystem::Render() {
    State& s = S();
    if (!s.context || !s.drawn || s.glFailed || !Renderer::HasContext() || !SDL_GL_GetCurrentContext()) return;
    if (!s.gl.ready() && !s.gl.Init()) {
        s.glFailed = true;
        return;
    }
    std::erase(s.screenLists, nullptr);
    s.gl.Draw(s.screenLists, {0, 0}, s.size, static_cast<int>(s.size.x), static_cast<int>(s.size.y));
}

void UiSystem::Shutdown() {
    State& s = S();
    s.pointers.Clear();
    s.navigation.Clear();
    if (s.gl.ready() && SDL_GL_GetCurrentContext()) s.gl.Shutdown();
    s.gl = {};
    s.glFailed = false;
    if (s.context) ImGui::DestroyContext(s.context);
    s.context = nullptr;
    s.drawn = false;
    s.frame = {};
    s.screenLists.clear();
    s.worldLists.clear();
    s.paintedKeys.clear();
    UiDropdownList::Closed();
}

bool UiSystem::IsPointerOverUI() {
    if (Cursor::locked()) return false;
    const Vector2 mouse = Input::mousePosition();
    return S().frame.Raycast(mouse).graphic || UiDropdownList::Contains(mouse) || S().pointers.mouseHolding();
}

Graphic* UiSystem::Raycast(const Vector2& screenPoint) { return S().frame.Raycast(screenPoint).graphic; }

InputField* UiSystem::focusedInputField() { return UiTextEditor::Current(); }

Selectable* UiSystem::focusedSelectable() { return S().navigation.focused(); }

void UiSystem::IgnoreKeysThisFrame() { S().ignoreKeys = true; }
