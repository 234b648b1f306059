#include "player/Bag.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Toggle.h"  // GameSettings (in GameManager.h) lists a Toggle field inline
#include "game/GameManager.h"
#include "player/Item.h"

void Bag::Fields(FieldVisitor& f) { f("item", item)("items", items); }

void Bag::Start() {
    if (Object* m = gameObject().scene().Find("GameManager")) manager = m->GetComponent<GameManager>();
}

void Bag::Update() {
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
    if (GameManager* m = manager.get()) m->InstantiateItem(name, transform().position(), transform().rotation());
}

void Bag::Discard() {
    item->ReleaseItem();
    Destroy(&gameObject());
}

OUTSKIRTS_REGISTER_COMPONENT(Bag);
