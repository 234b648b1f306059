#pragma once
// The crosshair on "CrossStatus": one image per state, only the current one shown.
//   0 plain, 1 something can be used here, 2 a carried vehicle part can be fitted here.
// While the player's crossDisable is set (a part waits to be fitted) only state 2 gets through.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class FirstPersonMovement;

class CrossStatus : public Component {
    OUTSKIRTS_COMPONENT(CrossStatus)
public:
    /// The crosshair images, by state number.
    std::vector<Ref<Object>> crossSprites;
    /// The player controller, found at the first frame on "Player".
    Ref<FirstPersonMovement> player;

    void Fields(FieldVisitor& f) override;
    void Start() override;

    /// Shows image number `status` and hides the others (unless crossDisable holds it back).
    void ChangeCross(int status);
    /// The state shown now (-1 before the first change).
    int status() const { return status_; }

private:
    int status_ = -1;
};
