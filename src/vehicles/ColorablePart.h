#pragma once
// A paintable surface of a vehicle: the chosen material slots of its mesh (and of the damaged
// version of the same part, if any) get their own copy of the material in the paint colour.
//
//   painting     ChangeColor (the spray can once progress reaches 1, loading, the junkyard)
//   spraying     progress toward newColor, kept here for the spray can
//
// A surface whose scene material already has currentColor shares it until painted. Each painting
// replaces the previous copies, which are freed once no renderer holds them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class MeshRenderer;

class ColorablePart : public Component {
    OUTSKIRTS_COMPONENT(ColorablePart)
public:
    /// Material slots of meshRenderer that carry the paint.
    std::vector<int> materials;
    Ref<MeshRenderer> meshRenderer;
    /// The damaged version of the part, which shows the same paint (may be empty).
    Ref<MeshRenderer> meshRendererDamaged;
    /// The paint colour (saved).
    Color currentColor = Color::White();
    /// Spray progress toward newColor, 0..1.
    float progress = 0;
    Color newColor = Color::White();

    void Fields(FieldVisitor& f) override;
    void Start() override;

    /// Paints the surface (a slot past the renderer's list is a logged error and stays as it was).
    void ChangeColor(float r, float g, float b, float a);
    void ChangeColor(const Color& c) { ChangeColor(c.r, c.g, c.b, c.a); }
    /// Colours count as equal below a squared difference of 1e-10 over the four channels.
    static bool SameColor(const Color& x, const Color& y);
};
