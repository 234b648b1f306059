#include "engine/ui/CanvasRegistry.h"

#include <algorithm>

#include "engine/ui/UiKinds.h"

namespace {
// Whether a canvas sits inside another one, found by type name: a dynamic_cast per component of
// every object above each of forty world canvases, every frame, was a twentieth of a headless frame.
bool InsideAnother(const Canvas& c) {
    for (const Transform* t = c.transform().parent(); t; t = t->parent())
        if (UiKinds::Exact<Canvas>(t->gameObject())) return true;
    return false;
}
}  // namespace

void CanvasRegistry::Add(Canvas& c) {
    Remove(c);
    canvases_.emplace_back(&c);
}

void CanvasRegistry::Remove(Canvas& c) {
    std::erase_if(canvases_, [&c](const Ref<Canvas>& r) { return !r || r.get() == &c; });
}

std::vector<Canvas*> CanvasRegistry::Roots() const {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& r : canvases_) {
        Canvas* c = r.get();
        if (!c || !c->isActiveAndEnabled() || InsideAnother(*c)) continue;
        out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->isScreenSpace() != b->isScreenSpace()) return a->isScreenSpace();
        return a->isScreenSpace() && a->sortingOrder < b->sortingOrder;
    });
    return out;
}
