/*
 * Routes mouse and touch input to the widgets under it. Update turns the input into one sample per
 * pointer, and Deliver takes each through press, drag and release. A press is offered from the hit
 * object up to its canvas, and the component that takes it is kept in held_ under the pointer's
 * id, so later samples go to it wherever the pointer moves. Hovering and scrolling work from the
 * mouse position alone and need no hold. delivered_ collects whether anything happened, and Update
 * returns it.
 */
#include "engine/ui/UiPointers.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/render/Cursor.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDropdownList.h"
#include "engine/ui/UiTextEditor.h"

namespace {

// A pointer that moves this many pixels from its press becomes a drag.
constexpr float kDragThreshold = 10;

PointerHandler* AsHandler(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }

// The components that may take a pointer over `hit`: on its object, then up to its canvas.
std::vector<Component*> Chain(const UiFrame::Hit& hit) {
    std::vector<Component*> out;
    if (!hit.graphic) return out;
    for (const Transform* t = &hit.graphic->transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components())
            if (PointerHandler* h = AsHandler(c.get()); h && h->AcceptsPointer()) out.push_back(c.get());
        // Stops after the canvas's own object, whose components still belong to the chain.
        if (&t->gameObject() == &hit.canvas->gameObject()) break;
    }
    return out;
}

// The fourth field is the movement since `last`; a press passes the same point three times and so
// reports none.
PointerEvent Event(int id, const Vector2& pos, const Vector2& press, const Vector2& last, Canvas* canvas) {
    return {id, pos, press, pos - last, canvas};
}

}  // namespace

// A widget's handler that throws must not take the frame down, as with any other component call.
template <class F>
void UiPointers::Guarded(Component* c, const char* what, F&& f) {
    // Set before the call, so a handler that throws still counts as delivered.
    delivered_ = true;
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("{}.{} on \"{}\": {}", c->TypeName(), what, c->gameObject().name, e.what());
    }
}

Canvas* UiPointers::mouseCanvas() const {
    auto it = held_.find(kMouse);
    return it == held_.end() ? nullptr : it->second.canvas.get();
}

// Just forgets the pointers: no handler gets OnPointerUp and no widget is told that the hover
// ended.
void UiPointers::Clear() {
    held_.clear();
    hovered_ = nullptr;
}

bool UiPointers::Update(const UiFrame& frame, float wheel) {
    delivered_ = false;
    std::vector<Sample> samples;
    if (!Cursor::locked()) {
        const Vector2 mouse = Input::mousePosition();
        samples.push_back(
            {kMouse, mouse, Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)});
        Hover(frame, mouse);
        Scroll(frame, mouse, wheel);
    } else {
        // Locked for mouse look: the pointer is over nothing (no need to cast it through the
        // forty world canvases to find that), and whatever it held lets go, without a click.
        HoverOn(nullptr);
        // The far-off position keeps this release from landing on the widget that took the press,
        // so it does not count as a click.
        if (held_.contains(kMouse)) samples.push_back({kMouse, {-1e9f, -1e9f}, false, false, true});
    }
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // Finger 0 gets the id kMouse + 1, so touches and the mouse have separate entries in
        // held_.
        samples.push_back({kMouse + 1 + t.fingerId, t.position, t.phase == TouchPhase::Began, !ended, ended});
    }
    for (const Sample& s : samples) Deliver(frame, s);
    return delivered_;
}

// The order lets one sample both press and release: a tap that starts and ends within a frame
// creates its hold in Press and finds it again right below.
void UiPointers::Deliver(const UiFrame& frame, const Sample& s) {
    delivered_ |= s.down || s.up;
    if (s.down) Press(frame, s);
    auto it = held_.find(s.id);
    if (it == held_.end()) return;
    Hold& h = it->second;
    if (!AsHandler(h.handler.get()) || !AsHandler(h.handler.get())->AcceptsPointer()) {
        held_.erase(it);  // hidden or destroyed meanwhile: it already let go in OnDisable
        return;
    }
    // The frame of the press itself sends no drag.
    if (s.held && !s.down) Drag(h, s);
    if (!s.held || s.up) {
        Release(frame, h, s);
        // Erasing by id does nothing if the handler has already emptied held_.
        held_.erase(s.id);
    } else {
        // Stored after Drag has used the old value, so the next movement is measured from here.
        h.last = InCanvas(h, s.position);
    }
}

// Returns true when the press is used up by an open drop-down, whether it fell on the list or
// beside it. The spots date from when the frame was built, so the live state is asked again.
bool UiPointers::CloseDropdowns(const UiFrame& frame, const Sample& s) {
    bool open = false;
    for (const UiCanvasFrame& c : frame.canvases())
        for (const UiDropdownSpot& d : c.dropdowns) open |= d.dropdown && d.dropdown->expanded();
    if (!open) return false;
    // The open list takes the press itself (through ImGui); a press elsewhere only closes it.
    if (UiDropdownList::Contains(s.position)) return true;
    for (const UiCanvasFrame& c : frame.canvases())
        for (const UiDropdownSpot& d : c.dropdowns)
            if (Dropdown* dd = d.dropdown.get()) dd->Hide();
    return true;
}

void UiPointers::Press(const UiFrame& frame, const Sample& s) {
    // Drops a hold left under this id whose release never arrived.
    held_.erase(s.id);
    if (CloseDropdowns(frame, s)) return;
    const UiFrame::Hit hit = frame.Raycast(s.position);
    const std::vector<Component*> chain = Chain(hit);
    // The text field being edited gives up its focus before any handler runs, unless the press is
    // on it or on something inside it.
    if (InputField* focused = UiTextEditor::Current())
        if (std::find(chain.begin(), chain.end(), focused) == chain.end()) focused->DeactivateInputField();
    for (Component* c : chain) {
        if (!AsHandler(c) || !AsHandler(c)->AcceptsPointer()) continue;  // an earlier handler may have hidden it
        bool taken = false;
        const PointerEvent e = Event(s.id, hit.position, hit.position, hit.position, hit.canvas);
        Guarded(c, "OnPointerDown", [&] { taken = AsHandler(c)->OnPointerDown(e); });
        if (taken) {
            // The first handler to return true owns the pointer, and the ones further up are not
            // asked.
            held_[s.id] = {c, hit.graphic, hit.canvas, hit.position, hit.position, false};
            return;
        }
    }
}

Vector2 UiPointers::InCanvas(const Hold& h, const Vector2& screen) {
    // If the canvas is gone, the pointer stays at its last known point.
    Vector2 p = h.last;
    if (const Canvas* canvas = h.canvas.get()) UiFrame::ToCanvas(*canvas, screen, p);
    return p;
}

void UiPointers::Drag(Hold& h, const Sample& s) {
    Component* c = h.handler.get();
    const Vector2 position = InCanvas(h, s.position);
    // Measured in canvas pixels and passed once per hold. From a press at (100, 100), moving to
    // (107, 107) is about 9.9 and not yet a drag; (108, 107) is about 10.6 and is. Below the
    // threshold the handler still gets OnPointerDrag.
    if (!h.dragChecked && glm::length(position - h.pressPosition) > kDragThreshold) {
        h.dragChecked = true;
        // A drag that started on a button inside a scroll view belongs to the scroll view.
        if (!AsHandler(c)->TakesDrags() && h.pressTarget) {
            Component* taker = nullptr;
            for (const Transform* t = c->transform().parent(); t && !taker; t = t->parent())
                for (const auto& other : t->gameObject().components())
                    if (PointerHandler* ph = AsHandler(other.get()); ph && ph->TakesDrags() && ph->AcceptsPointer()) {
                        taker = other.get();
                        break;
                    }
            if (taker) {
                const PointerEvent e = Event(s.id, position, h.pressPosition, h.last, h.canvas.get());
                // The first handler is let go without a click before the new one is pressed, so
                // the two are not held at once.
                Guarded(c, "OnPointerUp", [&] { AsHandler(c)->OnPointerUp(e, false); });
                bool taken = false;
                PointerEvent start = e;
                // The new handler is pressed where the pointer first went down, so the distance
                // already moved is not lost to it.
                start.position = h.pressPosition;
                Guarded(taker, "OnPointerDown", [&] { taken = AsHandler(taker)->OnPointerDown(start); });
                if (!taken) {
                    // With no handler left, Deliver drops the hold at this pointer's next sample.
                    h.handler = nullptr;
                    return;
                }
                h.handler = taker;
                c = taker;
            }
        }
    }
    if (!AsHandler(c)) return;
    const PointerEvent e = Event(s.id, position, h.pressPosition, h.last, h.canvas.get());
    Guarded(c, "OnPointerDrag", [&] { AsHandler(c)->OnPointerDrag(e); });
}

void UiPointers::Release(const UiFrame& frame, Hold& h, const Sample& s) {
    Component* c = h.handler.get();
    if (!AsHandler(c)) return;
    // A click is a release over the element that took the press (or over one of its children).
    const std::vector<Component*> chain = Chain(frame.Raycast(s.position));
    const bool click = std::find(chain.begin(), chain.end(), c) != chain.end();
    const PointerEvent e = Event(s.id, InCanvas(h, s.position), h.pressPosition, h.last, h.canvas.get());
    Guarded(c, "OnPointerUp", [&] { AsHandler(c)->OnPointerUp(e, click); });
}

// The innermost Selectable in the chain is the hovered one, so pointing at a button's label hovers
// the button.
void UiPointers::Hover(const UiFrame& frame, const Vector2& mouse) {
    Component* now = nullptr;
    for (Component* c : Chain(frame.Raycast(mouse)))
        if (dynamic_cast<Selectable*>(c)) {
            now = c;
            break;
        }
    HoverOn(now);
}

void UiPointers::HoverOn(Component* now) {
    // Returning early here means SetHovered is called on changes and not every frame.
    if (hovered_.get() == now) return;
    if (auto* old = dynamic_cast<Selectable*>(hovered_.get())) old->SetHovered(false);
    if (auto* s = dynamic_cast<Selectable*>(now)) s->SetHovered(true);
    hovered_ = now;
    delivered_ = true;
}

// The wheel goes from the innermost handler outwards until one reports that it used it, so an
// inner view that declines passes it to the one around it. Over an open drop-down list nothing
// beneath it scrolls.
void UiPointers::Scroll(const UiFrame& frame, const Vector2& mouse, float wheel) {
    if (wheel == 0 || UiDropdownList::Contains(mouse)) return;
    const UiFrame::Hit hit = frame.Raycast(mouse);
    const PointerEvent e = Event(kMouse, hit.position, hit.position, hit.position, hit.canvas);
    for (Component* c : Chain(hit)) {
        bool used = false;
        Guarded(c, "OnScroll", [&] { used = AsHandler(c)->OnScroll(e, wheel); });
        if (used) return;
    }
}
