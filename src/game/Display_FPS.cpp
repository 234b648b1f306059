/*
 * Keeps a running average of the frame time and writes it into a label on a canvas of its own. The
 * first OnEnable builds canvas and label, later ones show them again, and OnDisable hides them.
 * Update moves the average, then lays out the label and rewrites its text.
 */
#include "game/Display_FPS.h"

#include <fmt/format.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

OUTSKIRTS_REGISTER_COMPONENT(Display_FPS);

namespace {
// Above every other canvas of the game, so the read-out stays readable over menus.
constexpr int kSortingOrder = 30000;
}  // namespace

void Display_FPS::Fields(FieldVisitor& f) {
    f("deltaTime", deltaTime)("color", color)("fontStyle", fontStyle)("alignment", alignment);
}

std::string Display_FPS::Format(float dt) {
    return fmt::format("{:.1f} ms ({:.0f} fps)", dt * 1000.0f, dt > 0 ? 1.0f / dt : 0.0f);
}

void Display_FPS::MakeLabel() {
    Object& canvas = gameObject().scene().CreateObject("FPS read-out", &transform());
    canvas.AddComponent<Canvas>().sortingOrder = kSortingOrder;
    Object& label = canvas.scene().CreateObject("Label", &canvas.transform());
    RectTransform& rt = label.AddComponent<RectTransform>();
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    Text& t = label.AddComponent<Text>();
    // The label spans the screen's width, so it must not catch clicks meant for what lies under
    // it.
    t.raycastTarget = false;
    t.wrap = false;
    canvas_ = &canvas;
    text_ = &t;
}

// The screen may change size (a window resize, full screen), so the label follows it each frame.
void Display_FPS::Layout() {
    const int h = Renderer::ScreenHeight();
    auto* rt = text_->gameObject().GetComponent<RectTransform>();
    // A screen 1080 pixels tall gives a strip of 72 pixels and a font size of 36.
    rt->sizeDelta = {0, static_cast<float>(h) / 15.0f};
    rt->anchoredPosition = {0, 0};
    text_->fontSize = h / 30;
    text_->color = color;
    text_->fontStyle = fontStyle;
    text_->alignment = alignment;
}

void Display_FPS::OnEnable() {
    if (!canvas_) MakeLabel();
    canvas_->SetActive(true);
    Layout();
    text_->text = Format(deltaTime);
}

void Display_FPS::OnDisable() {
    if (canvas_) canvas_->SetActive(false);
}

void Display_FPS::OnDestroy() {
    if (canvas_) Destroy(canvas_.get());
}

void Display_FPS::Update() {
    // Each frame closes a tenth of the gap: from 0, frames of 20 ms give 2, 3.8, then 5.42 ms.
    // Unscaled time keeps it measuring in a paused game.
    deltaTime += (Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    if (!text_) return;
    Layout();
    text_->text = Format(deltaTime);
}
