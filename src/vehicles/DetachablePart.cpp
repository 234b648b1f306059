#include "vehicles/DetachablePart.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "game/SaveLoadManager.h"
#include "player/FirstPersonMovement.h"
#include "player/Item.h"
#include "vehicles/AttachablePart.h"
#include "vehicles/LicensePlateManager.h"
#include "vehicles/Pin.h"

void DetachablePart::Fields(FieldVisitor& f) {
    f("manager", manager)("partMesh", partMesh)("isAttached", isAttached)("pins", pins)("partName", partName);
    f("isPinned", isPinned)("player", player)("dissasemble", dissasemble)("isDetaching", isDetaching);
    f("dependentParts", dependentParts)("identicalPart", identicalPart)("isPurchased", isPurchased);
    f("oldRotation", oldRotation)("oldPosition", oldPosition);
}

void DetachablePart::Awake() {
    for (const Ref<Pin>& pin : pins)
        if (Pin* p = pin.get()) p->part = this;
}

void DetachablePart::Start() {
    if (const Object* mesh = partMesh.get()) {
        oldPosition = mesh->transform().localPosition();
        oldRotation = mesh->transform().localRotation();
    } else {
        Log::Error("DetachablePart on '{}': no partMesh", gameObject().name);
    }
    if (Object* p = gameObject().scene().Find("Player")) player = p->GetComponent<FirstPersonMovement>();
    if (Object* m = gameObject().scene().Find("GameManager")) manager = m->GetComponent<SaveLoadManager>();
    if (!HasTemplate()) Log::Error("DetachablePart on '{}': no item template named '{}'", gameObject().name, partName);
    CheckPart();
}

void DetachablePart::CheckPart() {
    if (isAttached) isPinned = true;
    if (Object* mesh = partMesh.get()) mesh->SetActive(isAttached);
}

void DetachablePart::CheckPins() {
    isPinned = isAttached = true;
    for (const Ref<Pin>& pin : pins)
        if (const Pin* p = pin.get(); p && !p->isTwisted) isPinned = isAttached = false;
}

bool DetachablePart::HasTemplate() const {
    const SaveLoadManager* m = manager.get();
    return !m || m->ItemTemplate(partName);  // where nothing spawns parts there is nothing to check
}

bool DetachablePart::Accepts(const AttachablePart& loose) const {
    const Item* item = loose.item.get();
    const DetachablePart* twin = identicalPart.get();
    return isPurchased && item && item->itemName == partName && item->isGrabbed && !isAttached && !isDetaching &&
           !(twin && twin->isAttached);
}

bool DetachablePart::Removable() const {
    if (!isPurchased) return false;
    for (const Ref<DetachablePart>& d : dependentParts)
        if (const DetachablePart* p = d.get(); p && p->isAttached) return false;
    return pins.empty() ? isAttached : !isPinned;
}

// The zone is seen in fixed steps and the button in frames; a frame without a fixed step
// still counts the stays of the frame before, so no press is lost between them.
void DetachablePart::OnTriggerStay(Collider& other) {
    Object& o = other.gameObject();
    if (auto* loose = o.GetComponent<AttachablePart>(); loose && isPurchased) {
        if (!Accepts(*loose)) {
            if (offered_.get() == loose) ReleaseCross();
            return;
        }
        if (FirstPersonMovement* p = player.get()) {
            p->crossDisable = true;
            p->ChangeCross(2);
            holdsCross_ = true;
        }
        offered_ = loose;
        offeredFrame_ = Time::frameCount();
    } else if (o.CompareTag("Wrench") && isPurchased) {
        wrenchFrame_ = Time::frameCount();
    }
}

void DetachablePart::OnTriggerExit(Collider& other) {
    if (offered_ && offered_.get() == other.gameObject().GetComponent<AttachablePart>()) offered_ = nullptr;
    ReleaseCross();
}

void DetachablePart::Update() {
    if (!Input::GetButtonUp("Action")) return;
    const long now = Time::frameCount();
    if (AttachablePart* loose = offered_.get(); loose && now - offeredFrame_ <= 1 && Accepts(*loose)) {
        Fit(*loose);
    } else if (now - wrenchFrame_ <= 1 && Removable()) {
        DetachPart(false);
        isAttached = false;
    }
}

void DetachablePart::Fit(AttachablePart& loose) {
    offered_ = nullptr;
    holdsCross_ = false;
    loose.part = this;
    loose.AttachPart();
    if (pins.empty()) {
        isAttached = true;
        return;
    }
    isAttached = false;
    StartCountdown();
}

void DetachablePart::ReleaseCross() {
    if (!holdsCross_) return;
    holdsCross_ = false;
    if (FirstPersonMovement* p = player.get()) {
        p->crossDisable = false;
        p->ChangeCross(0);
    }
}

void DetachablePart::DetachPart(bool detachDependencies) {
    Object* mesh = partMesh.get();
    if ((!isPinned || pins.empty()) && mesh && mesh->activeSelf()) {
        SaveLoadManager* m = manager.get();
        const Transform& at = mesh->transform();
        Item* loose = m ? m->InstantiateItem(partName, at.position(), at.rotation()) : nullptr;
        if (!loose) {  // a part that cannot exist loose stays on rather than vanish
            Log::Error("DetachablePart on '{}': cannot take it off, no item template named '{}'", gameObject().name,
                       partName);
            return;
        }
        mesh->SetActive(false);
        isPinned = false;
        for (const Ref<Pin>& pin : pins)
            if (Pin* p = pin.get()) p->ResetPin();
        isDetaching = false;
        LicensePlateManager::Copy(GetComponent<LicensePlateManager>(), loose->GetComponent<LicensePlateManager>());
    }
    if (detachDependencies)
        for (const Ref<DetachablePart>& d : dependentParts)
            if (DetachablePart* p = d.get()) p->DetachPart(true);
    if (FirstPersonMovement* p = player.get()) p->PlayEffect(dissasemble);
    RestoreMeshPose();
}

void DetachablePart::RestoreMeshPose() {
    if (Object* mesh = partMesh.get()) {
        mesh->transform().setLocalPosition(oldPosition);
        mesh->transform().setLocalRotation(oldRotation);
    }
}

void DetachablePart::StartCountdown() { StartRoutine(DetachCountdown()); }

Routine DetachablePart::DetachCountdown() {
    isDetaching = true;
    co_await Wait::Seconds(kCountdownSeconds);
    CheckPins();
    if (isPinned)
        isAttached = true;
    else if (!isAttached)
        DetachPart(true);
}

OUTSKIRTS_REGISTER_COMPONENT(DetachablePart);
