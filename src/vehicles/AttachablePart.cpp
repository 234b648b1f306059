/*
 * Turns a carried part into a fitted one: the mount's hidden mesh is put back in its old pose and
 * shown, and the carried object is destroyed.
 */
#include "vehicles/AttachablePart.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "player/FirstPersonMovement.h"
#include "player/Item.h"
#include "vehicles/DetachablePart.h"
#include "vehicles/LicensePlateManager.h"

void AttachablePart::Fields(FieldVisitor& f) {
    f("item", item)("player", player)("part", part)("assemble", assemble)("price", price);
}

void AttachablePart::Awake() {
    if (!item) item = GetComponent<Item>();
}

void AttachablePart::Start() {
    // A player found here replaces the one from the fields; with no "Player" object the field
    // stays.
    if (Object* p = gameObject().scene().Find("Player")) player = p->GetComponent<FirstPersonMovement>();
}

void AttachablePart::AttachPart() {
    FirstPersonMovement* p = player.get();
    if (p) {
        p->crossDisable = false;
        p->ChangeCross(0);
    }
    DetachablePart* mount = part.get();
    // Without a mount the crosshair is still reset, but the item stays as it is.
    if (!mount) return;
    Object* mesh = mount->partMesh.get();
    if (mesh) {
        mesh->transform().setLocalPosition(mount->oldPosition);
        mesh->transform().setLocalRotation(mount->oldRotation);
    }
    // The plate record is copied before the mesh appears and while this object still exists.
    LicensePlateManager::Copy(GetComponent<LicensePlateManager>(), mount->GetComponent<LicensePlateManager>());
    if (mesh) mesh->SetActive(true);
    gameObject().SetActive(false);
    if (Item* it = item.get()) it->ReleaseItem();
    if (p) p->PlayEffect(assemble);
    // Comes last, as the steps above still use this object's item and sound.
    Destroy(&gameObject());
}

OUTSKIRTS_REGISTER_COMPONENT(AttachablePart);
