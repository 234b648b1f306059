#include "engine/ui/CanvasRegistry.h"

#include <algorithm>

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
        if (!c || !c->isActiveAndEnabled()) continue;
        const Transform* parent = c->transform().parent();
        if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;
        out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->isScreenSpace() != b->isScreenSpace()) return a->isScreenSpace();
        return a->isScreenSpace() && a->sortingOrder < b->sortingOrder;
    });
    return out;
}
