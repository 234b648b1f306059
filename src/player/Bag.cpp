#include "player/Bag.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/SaveLoadManager.h"
#include "player/Item.h"

void Bag::Fields(FieldVisitor& f) {
    f("item", item)("items", items)("dropDistance", dropDistance)("dropBelowEyes", dropBelowEyes);
    f("dropSpacing", dropSpacing);
}

void Bag::Start() {
    if (Object* m = gameObject().scene().Find("GameManager")) manager = m->GetComponent<SaveLoadManager>();
}

void Bag::Update() {
    if (Time::paused()) return;  // the pause menu holds the world still
    Item* own = item.get();
    if (!own || !own->isGrabbed) return;
    const float now = static_cast<float>(Time::time());
    if (Input::GetButtonDown("Action")) {
        keyPressedTime = now;
        pressed_ = true;
    }
    // A press that began before the bag was in the hands is not the bag's.
    if (!pressed_) return;
    if (Input::GetButton("Action") && now - keyPressedTime >= kEmptyAllSeconds) {
        for (const std::string& name : items) Spawn(name);
        items.clear();
        Discard();
    } else if (Input::GetButtonUp("Action")) {
        pressed_ = false;
        if (items.empty()) {
            Discard();
            return;
        }
        Spawn(items.back());
        items.pop_back();
    }
}

void Bag::Spawn(const std::string& name) {
    SaveLoadManager* m = manager.get();
    if (!m) return;
    // In front of the view on the level, a row of them when several come out at once.
    Vector3 at = transform().position();
    Vector3 forward = transform().forward(), right = transform().right();
    if (Camera* view = Camera::main()) {
        forward = view->transform().forward();
        forward.y = 0;
        forward = glm::length(forward) > 1e-3f ? math::Normalized(forward) : Vector3(0, 0, 1);
        right = Vector3(forward.z, 0, -forward.x);
        at = view->transform().position() + forward * dropDistance - Vector3(0, dropBelowEyes, 0);
    }
    // A row centred on the view: 0, right, left, further right, further left, then again.
    const int slot = spawned_++ % 5;
    const float side = (slot % 2 == 1 ? 1.0f : -1.0f) * static_cast<float>((slot + 1) / 2) * dropSpacing;
    m->InstantiateItem(name, at + right * side, transform().rotation());
}

void Bag::Discard() {
    item->ReleaseItem();
    Destroy(&gameObject());
}

OUTSKIRTS_REGISTER_COMPONENT(Bag);
