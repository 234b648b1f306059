#include "player/CrossStatus.h"

#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "player/FirstPersonMovement.h"

void CrossStatus::Fields(FieldVisitor& f) { f("crossSprites", crossSprites); }

void CrossStatus::Start() {
    if (Object* p = gameObject().scene().Find("Player")) player = p->GetComponent<FirstPersonMovement>();
}

void CrossStatus::ChangeCross(int status) {
    // A part waiting to be fitted keeps its own crosshair until it is fitted or put away.
    if (status != 2 && player && player->crossDisable) return;
    for (size_t i = 0; i < crossSprites.size(); ++i)
        if (Object* o = crossSprites[i].get()) o->SetActive(static_cast<int>(i) == status);
    status_ = status;
}

OUTSKIRTS_REGISTER_COMPONENT(CrossStatus);
