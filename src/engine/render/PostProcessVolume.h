#pragma once
// The look applied after a camera has drawn: bloom around bright pixels, colour grading and a
// vignette. The first enabled volume of a scene is the one in use; cameras take part when their
// renderPostProcessing is on (bloom is the volume's own switch).
//
//   scene file   {"type": "PostProcessVolume", "profile": {"bloom": true, "bloomThreshold": 0.9,
//                 "bloomIntensity": 0.6, "exposure": 0, "contrast": 1.08, "saturation": 1.1,
//                 "colorFilter": "#FFF8F0", "vignetteIntensity": 0.3, "vignetteSmoothness": 0.45}}
//   finding      PostProcessVolume::First(scene) (nullptr when the scene has none)
//   gameplay     volume->profile.vignetteIntensity = 0.6;   (the drunk view, say)
#include "engine/core/Component.h"

class Scene;

struct PostProcessProfile {
    /// Bloom: pixels brighter than the threshold spill light around them.
    bool bloom = false;
    float bloomThreshold = 0.9f;
    float bloomIntensity = 0.6f;
    /// Colour grading: exposure in stops, contrast and saturation around 1, a multiplying filter.
    float exposure = 0;
    float contrast = 1.08f;
    float saturation = 1.1f;
    Color colorFilter{1, 0.975f, 0.94f, 1};
    /// Vignette: darkening towards the corners (0 none .. 1 strong), and how gradual it is.
    float vignetteIntensity = 0.3f;
    float vignetteSmoothness = 0.45f;
    void Fields(FieldVisitor& f);
};

class PostProcessVolume : public Component {
    OUTSKIRTS_COMPONENT(PostProcessVolume)
public:
    PostProcessProfile profile;

    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    /// The volume in use in `scene`: its first enabled one, or nullptr.
    static PostProcessVolume* First(Scene& scene);
};
