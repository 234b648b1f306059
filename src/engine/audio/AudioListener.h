#pragma once
// The ears of the scene: the enabled listener that was enabled last hears every source from its
// object's position and orientation (the main camera carries one). Without a listener the ears
// stay where the last one was (at the origin at first).
//
//   volume / setVolume   master gain of all sound, 0..1
#include "engine/core/Component.h"

class AudioListener : public Component {
    OUTSKIRTS_COMPONENT(AudioListener)
public:
    void OnEnable() override;
    void OnDisable() override;

    /// The listener in use, or nullptr.
    static AudioListener* Current();
    /// Master gain of all sound.
    static float volume();
    static void setVolume(float v);
};
