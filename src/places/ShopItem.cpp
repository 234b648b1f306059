/*
 * Start links a shelf good to its shop by name and checks that its template exists; AddItem then
 * relies on thisShop alone to know whether the good can be sold. The basket receives references to
 * this component, not copies, so the shop reads price, name and colour from the shelf good when it
 * bills and hands over.
 */
#include "places/ShopItem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/SaveLoadManager.h"
#include "places/Shop.h"
#include "player/Item.h"
#include "player/SprayPaint.h"

void ShopItem::Fields(FieldVisitor& f) {
    f("price", price)("itemName", itemName)("shopName", shopName)("sfx", sfx)("effects", effects)("shops", shops);
    f("thisShop", thisShop)("sprayColor", sprayColor)("cap", cap)("withoutBag", withoutBag);
}

namespace {
bool HasTemplate(const Scene& s, const std::string& name) {
    Object* m = s.Find("GameManager");
    const SaveLoadManager* g = m ? m->GetComponent<SaveLoadManager>() : nullptr;
    // Without a registry there is nothing to check against; the till reports what it cannot spawn.
    return !g || g->ItemTemplate(name);
}
}  // namespace

void ShopItem::Start() {
    if (destroyPending()) return;  // the tutorial swaps the village map out before its first frame
    if (Camera* c = Camera::main()) effects = c->GetComponent<AudioSource>();
    // The links are rebuilt from the scene, so loaded ones are dropped. If two shops share a name,
    // the first one found gets the goods.
    shops.clear();
    thisShop = nullptr;
    for (Shop* s : gameObject().scene().FindObjectsOfType<Shop>()) {
        shops.push_back(s);
        if (!thisShop && s->shopName == shopName) thisShop = s;
    }
    if (!thisShop)
        Log::Error("ShopItem {} ({}): no shop named \"{}\"; it cannot be bought", gameObject().name, itemName,
                   shopName);
    if (!HasTemplate(gameObject().scene(), itemName)) {
        Log::Error("ShopItem {}: no item template \"{}\"; it cannot be bought", gameObject().name, itemName);
        // Clearing the link is what blocks the sale, since AddItem returns when there is no shop.
        thisShop = nullptr;
    }
    if (price < 0) Log::Warning("ShopItem {}: negative price {}; a bill below zero sells nothing", itemName, price);
    if (MeshRenderer* r = cap.get(); r && r->sharedMaterial()) {
        // The material may be shared with other renderers, so a copy is tinted; colouring the
        // original would change them all.
        auto tinted = r->sharedMaterial()->Copy();
        tinted->color = sprayColor;
        tinted->name = SprayPaint::ColorName(sprayColor);
        r->setSharedMaterial(tinted);
    }
}

// Three clicks push the same reference three times, and each entry counts as one unit on the bill.
void ShopItem::AddItem() {
    Shop* shop = thisShop.get();
    if (!shop || !shop->isOpen || !shop->SellerAlive()) return;
    if (AudioSource* e = effects.get(); e && sfx) e->PlayOneShot(sfx, 0.5f);
    (withoutBag ? shop->shopItemsWithoutBag : shop->shopItemsWithBag).push_back(this);
}

OUTSKIRTS_REGISTER_COMPONENT(ShopItem);
