/*
 * Gives a part its own paint by putting recoloured material copies into the chosen slots of its
 * renderer. Start repaints only if the first paint slot's material differs from currentColor, and
 * ChangeColor does the swap and records the colour. The shared originals are not written to, so
 * other objects using them keep their look.
 */
#include "vehicles/ColorablePart.h"

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void ColorablePart::Fields(FieldVisitor& f) {
    f("materials", materials)("meshRenderer", meshRenderer)("meshRendererDamaged", meshRendererDamaged);
    f("currentColor", currentColor)("progress", progress)("newColor", newColor);
}

// A difference of 0.000005 in one channel (2.5e-11 squared) counts as equal; one 8-bit step,
// 1/255, does not.
bool ColorablePart::SameColor(const Color& x, const Color& y) {
    const float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

void ColorablePart::Start() {
    const MeshRenderer* r = meshRenderer.get();
    if (!r || materials.empty()) return;
    const auto& list = r->sharedMaterials();
    const auto first = static_cast<size_t>(materials.front());
    // The sign is tested on the int, because a negative slot cast to size_t becomes a huge index.
    if (materials.front() < 0 || first >= list.size() || !list[first]) {
        Log::Error("ColorablePart on '{}': paint slot {} is past the {} materials of its mesh", gameObject().name,
                   materials.front(), list.size());
        return;
    }
    if (!SameColor(list[first]->color, currentColor)) ChangeColor(currentColor);
}

void ColorablePart::ChangeColor(float r, float g, float b, float a) {
    MeshRenderer* main = meshRenderer.get();
    if (!main) {
        Log::Error("ColorablePart on '{}': no meshRenderer to paint", gameObject().name);
        return;
    }
    const Color paint(r, g, b, a);
    for (int slot : materials) {
        // The list is taken afresh each time: the copy of one slot must not undo another.
        std::vector<std::shared_ptr<Material>> list = main->sharedMaterials();
        const auto s = static_cast<size_t>(slot);
        if (slot < 0 || s >= list.size() || !list[s]) {
            Log::Error("ColorablePart on '{}': paint slot {} is past the {} materials of its mesh", gameObject().name,
                       slot, list.size());
            continue;
        }
        auto copy = list[s]->Copy();
        copy->color = paint;
        list[s] = std::move(copy);
        // The damaged mesh receives the whole list, so its slots must be laid out like the main
        // mesh's. It goes first because the next line moves the list away.
        if (MeshRenderer* damaged = meshRendererDamaged.get()) damaged->setSharedMaterials(list);
        main->setSharedMaterials(std::move(list));
    }
    currentColor = paint;
}

OUTSKIRTS_REGISTER_COMPONENT(ColorablePart);
