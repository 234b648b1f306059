#include "engine/ui/UiNavigation.h"

#include <limits>

#include "engine/input/Input.h"
#include "engine/render/Cursor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {
// A slider moves this share of its range per press.
constexpr float kSliderStep = 0.05f;

struct Candidate {
    Selectable* selectable;
    Vector2 centre;
};

// Whether a click at the centre of `spot` (on a screen canvas) would reach its widget.
bool Reaches(const UiFrame& frame, const UiSelectableSpot& spot) {
    const Selectable* s = spot.selectable.get();
    if (!s || !s->IsInteractable()) return false;
    const Graphic* top = frame.Raycast(spot.pixels.center()).graphic;
    return top && top->transform().IsChildOf(s->transform());
}

template <class F>
void EachScreenSpot(const UiFrame& frame, F&& f) {
    for (const UiCanvasFrame& c : frame.canvases())
        if (c.canvas && c.canvas->isScreenSpace())
            for (const UiSelectableSpot& spot : c.selectables) f(spot);
}

// Every widget a click would reach: a hit test each, so only when a key asks for a move.
std::vector<Candidate> Reachable(const UiFrame& frame) {
    std::vector<Candidate> out;
    EachScreenSpot(frame, [&](const UiSelectableSpot& spot) {
        if (Reaches(frame, spot)) out.push_back({spot.selectable.get(), spot.pixels.center()});
    });
    return out;
}

// The one widget `s`, if a click would reach it: one hit test.
const UiSelectableSpot* ReachableSpot(const UiFrame& frame, const Selectable* s) {
    const UiSelectableSpot* found = nullptr;
    if (!s) return nullptr;
    EachScreenSpot(frame, [&](const UiSelectableSpot& spot) {
        if (!found && spot.selectable.get() == s) found = &spot;
    });
    return found && Reaches(frame, *found) ? found : nullptr;
}

// The nearest candidate that lies in direction `dir` from `from`, favouring ones straight ahead.
Selectable* Nearest(const std::vector<Candidate>& all, const Candidate& from, Vector2 dir) {
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& c : all) {
        if (c.selectable == from.selectable) continue;
        const Vector2 d = c.centre - from.centre;
        const float along = glm::dot(d, dir);
        if (along <= 1) continue;
        const float across = std::abs(d.x * dir.y - d.y * dir.x);
        const float score = along + 2 * across;
        if (score < bestScore) bestScore = score, best = c.selectable;
    }
    return best;
}

// The first widget a reader meets: the highest, then the leftmost.
Selectable* First(const std::vector<Candidate>& all) {
    const Candidate* best = nullptr;
    for (const Candidate& c : all)
        if (!best || c.centre.y > best->centre.y + 1 ||
            (std::abs(c.centre.y - best->centre.y) <= 1 && c.centre.x < best->centre.x))
            best = &c;
    return best ? best->selectable : nullptr;
}

bool Use(Selectable& s) {
    if (auto* b = dynamic_cast<Button*>(&s)) {
        b->Press();
        return true;
    }
    if (auto* t = dynamic_cast<Toggle*>(&s)) {
        t->setIsOn(!t->isOn());
        return true;
    }
    return false;
}
}  // namespace

void UiNavigation::Focus(Selectable* s) {
    if (focused_.get() == s) return;
    if (Selectable* old = focused_.get()) old->SetFocused(false);
    focused_ = s;
    if (s) s->SetFocused(true);
}

void UiNavigation::Clear() { Focus(nullptr); }

bool UiNavigation::Update(const UiFrame& frame, Component* hovered) {
    if (Cursor::locked()) {
        Clear();
        return false;
    }
    // The mouse coming onto a widget takes the focus there.
    if (hovered != lastHovered_.get()) {
        lastHovered_ = hovered;
        if (auto* s = dynamic_cast<Selectable*>(hovered); s && ReachableSpot(frame, s)) Focus(s);
    }
    if (focused_ && !ReachableSpot(frame, focused_.get())) Clear();  // hidden, covered or switched off

    const struct {
        const char* button;
        Vector2 dir;
    } moves[] = {
        {"NavigateUp", {0, 1}}, {"NavigateDown", {0, -1}}, {"NavigateLeft", {-1, 0}}, {"NavigateRight", {1, 0}}};
    std::vector<Candidate> all;  // found only when a key asks for a move
    for (const auto& m : moves) {
        if (!Input::GetButtonDown(m.button)) continue;
        if (all.empty()) all = Reachable(frame);
        const Candidate* from = nullptr;
        for (const Candidate& c : all)
            if (c.selectable == focused_.get()) from = &c;
        if (!from) {
            Focus(First(all));
        } else if (auto* slider = dynamic_cast<Slider*>(from->selectable); slider && m.dir.y == 0) {
            slider->setValue(slider->value() + m.dir.x * kSliderStep * (slider->maxValue - slider->minValue));
            return true;
        } else if (Selectable* next = Nearest(all, *from, m.dir)) {
            Focus(next);
        }
    }
    if (Input::GetButtonDown("Submit"))
        if (Selectable* s = focused_.get()) return Use(*s);
    return false;
}

const UiSelectableSpot* UiNavigation::focusedSpot(const UiFrame& frame, const Canvas** canvas) const {
    const Selectable* s = focused_.get();
    if (!s) return nullptr;
    for (const UiCanvasFrame& c : frame.canvases())
        for (const UiSelectableSpot& spot : c.selectables)
            if (spot.selectable.get() == s) {
                *canvas = c.canvas.get();
                return &spot;
            }
    return nullptr;
}
