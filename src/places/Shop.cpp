/*
 * Every fixed step recomputes the bill and, while the seller lives and there is a clock, moves the
 * opening or closing sequence on. That sequence has no timer of its own: it compares the seller's
 * current target point with the named waypoints and switches lights, door and isOpen to match.
 * ShopItem pushes goods into the two baskets while isOpen is set; Purchase prices them, hands them
 * over through the save manager's templates and empties both baskets.
 */
#include "places/Shop.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/SaveLoadManager.h"
#include "places/ShopItem.h"
#include "places/SimpleDoor.h"
#include "player/Bag.h"
#include "player/Item.h"
#include "player/PlayerStats.h"
#include "player/SprayPaint.h"
#include "world/DayCycleManager.h"
#include "world/NPC.h"

void Shop::Fields(FieldVisitor& f) {
    f("shopName", shopName)("bagName", bagName)("shopItemsWithBag", shopItemsWithBag);
    f("shopItemsWithoutBag", shopItemsWithoutBag)("playerStats", playerStats)("manager", manager);
    f("bagPosition", bagPosition)("paymentAmount", paymentAmount)("fuelPaymentAmount", fuelPaymentAmount);
    f("effects", effects)("sfx", sfx)("paymentTxt", paymentTxt)("time", time)("isOpen", isOpen);
    f("openTime", openTime)("closeTime", closeTime)("shopLighting", shopLighting)("shopDoor", shopDoor);
    f("shopSeller", shopSeller)("homePath", homePath)("openDoorPointHome", openDoorPointHome);
    f("closeDoorPointHome", closeDoorPointHome)("shopPath", shopPath)("openDoorPointShop", openDoorPointShop);
    f("closeDoorPointShop", closeDoorPointShop);
}

std::string Shop::BillText(float amount) { return fmt::format("{} P", math::RoundToInt(amount)); }

bool Shop::SellerAlive() const {
    const NPC* s = shopSeller.get();
    return s && !s->isDead;
}

void Shop::Start() {
    Scene& s = gameObject().scene();
    if (Object* p = s.Find("Player")) playerStats = p->GetComponent<PlayerStats>();
    if (Object* m = s.Find("GameManager")) manager = m->GetComponent<SaveLoadManager>();
    if (!shopSeller) Log::Error("Shop {}: no seller; it never sells", shopName);
    if (!time) Log::Error("Shop {}: no clock; it never opens or closes", shopName);
    ShowOpen(isOpen);
    // The seller starts where the next walk begins: at the head of the way home if the shop is
    // open, otherwise at the head of the way to work.
    const std::vector<Ref<Transform>>& start = isOpen ? homePath : shopPath;
    if (NPC* seller = shopSeller.get(); seller && !start.empty() && start.front())
        seller->transform().SetPositionAndRotation(start.front()->position(), start.front()->rotation());
}

void Shop::FixedUpdate() {
    Bill();
    if (SellerAlive() && time) FollowSeller();
}

// Units of the same good are separate entries, so two at 30 plus 12.4 of fuel make 72.4, shown as
// "72 P". The stored amount stays unrounded, and entries whose good is gone add nothing.
void Shop::Bill() {
    float sum = fuelPaymentAmount;
    for (const auto* basket : {&shopItemsWithBag, &shopItemsWithoutBag})
        for (const Ref<ShopItem>& e : *basket)
            if (const ShopItem* i = e.get()) sum += static_cast<float>(i->price);
    paymentAmount = sum;
    if (Text* t = paymentTxt.get()) t->text = BillText(paymentAmount);
}

void Shop::ShowOpen(bool open) {
    if (Object* l = shopLighting.get()) l->SetActive(open);
    if (Text* t = paymentTxt.get()) t->gameObject().SetActive(open);
}

// The test for a set point matters: without it an unset waypoint would match a seller who has no
// target. The seller is dereferenced unchecked, so call this only after SellerAlive.
bool Shop::Heading(const Ref<Transform>& point) const { return point && shopSeller->targetPoint.get() == point.get(); }

void Shop::SendSeller(const std::vector<Ref<Transform>>& path) {
    NPC& seller = *shopSeller;
    // Ends the seller's own routines first, so that they cannot steer against the walk started
    // below.
    seller.StopAllRoutines();
    if (path.empty() || !path.front()) {
        Log::Error("Shop {}: the seller's path has no first point; the seller stays", shopName);
        return;
    }
    seller.transform().SetPositionAndRotation(path.front()->position(), path.front()->rotation());
    // Run on the shop, so stopping the seller's own routines leaves the walk going.
    StartRoutine(seller.MoveNPC(path));
}

// Needs a living seller and a clock, which FixedUpdate checks. With openTime 480 and closeTime
// 1200, a closed shop sends the seller to work from 480 up to but not including 1200, and an open
// one sends him home from 1200 on. openTime must be below closeTime, or there is no time at which
// the shop can open.
void Shop::FollowSeller() {
    NPC& seller = *shopSeller;
    SimpleDoor* door = shopDoor.get();
    const float now = time->time;
    if (isOpen) {
        if (now < closeTime) return;
        // isMoving keeps the walk from being restarted, and the seller from being put back at its
        // first point, on each fixed step.
        if (!seller.isMoving) SendSeller(homePath);
        if (homePath.empty()) return;
        if (Heading(homePath.front())) {
            ShowOpen(false);
            shopItemsWithBag.clear();
        }
        // The seller heads for this point over many steps and CheckDoor is a toggle, so isOpen is
        // tested first to keep the door from swinging back. Calls made during the swing are
        // dropped by the door itself.
        if (door && Heading(openDoorPointHome) && !door->isOpen) door->CheckDoor();
        if (door && Heading(closeDoorPointHome)) {
            if (door->isOpen) door->CheckDoor();
            // Locked even when someone shut it already: the shop never stays open overnight.
            door->isLocked = true;
        }
        if (Heading(homePath.back())) isOpen = false;
        return;
    }
    if (now < openTime || now >= closeTime) return;
    if (!seller.isMoving) {
        SendSeller(shopPath);
        return;
    }
    if (shopPath.empty()) return;
    if (door && Heading(openDoorPointShop)) {
        if (!door->isOpen) door->CheckDoor();
        door->isLocked = false;
    }
    if (door && Heading(closeDoorPointShop) && door->isOpen) door->CheckDoor();
    if (Heading(shopPath.back())) {
        ShowOpen(true);
        isOpen = true;
    }
}

void Shop::Purchase() {
    if (!SellerAlive() || !isOpen) return;
    // Goods clicked since the last fixed step are on the bill too.
    Bill();
    PlayerStats* stats = playerStats.get();
    // The unrounded bill is compared: 72.4 is refused with 72 in hand, though the till shows "72
    // P". A negative bill is refused too.
    if (stats && paymentAmount >= 0 && paymentAmount <= static_cast<float>(stats->money)) {
        HandOver();
        fuelPaymentAmount = 0;
        // paymentAmount still holds the sum from the Bill call above, so emptying the basket and
        // clearing the fuel do not alter the charge.
        stats->ChangeMoney(-math::RoundToInt(paymentAmount));
        if (AudioSource* e = effects.get(); e && sfx) e->PlayOneShot(sfx, 0.5f);
    }
    // A refused bill also loses its goods, but unpaid fuel stays in fuelPaymentAmount and so on
    // the next bill.
    shopItemsWithBag.clear();
    shopItemsWithoutBag.clear();
    Bill();
}

void Shop::HandOver() {
    SaveLoadManager* m = manager.get();
    if (!m) {
        Log::Error("Shop {}: no item templates (SaveLoadManager); nothing handed over", shopName);
        return;
    }
    const Vector3 at = bagPosition ? bagPosition->position() : transform().position();
    const Quaternion turn = bagPosition ? bagPosition->rotation() : transform().rotation();
    const auto spawn = [&](const std::string& name) {
        Item* it = m->InstantiateItem(name, at, turn);
        if (!it) Log::Error("Shop {}: no item template \"{}\"; not handed over", shopName, name);
        return it;
    };
    for (const Ref<ShopItem>& e : shopItemsWithoutBag) {
        const ShopItem* good = e.get();
        if (!good) continue;
        // Templates are found by name alone, so the colour has to be carried from the shelf good
        // to the spawned can.
        if (Item* it = spawn(good->itemName))
            if (SprayPaint* can = it->GetComponent<SprayPaint>()) {
                can->color = good->sprayColor;
                can->ChangeColor();
            }
    }
    std::vector<Ref<ShopItem>>& basket = shopItemsWithBag;
    while (!basket.empty()) {
        // 30 units make bags of 12, 12 and 6. The count is fixed before the loop because pop_back
        // shrinks the basket, and units are taken from the back, so the last ones clicked are
        // packed first. A good that no longer exists still uses up one of the bag's units.
        const size_t k = std::min(basket.size(), kBagSize);
        Item* bagItem = spawn(bagName);
        Bag* bag = bagItem ? bagItem->GetComponent<Bag>() : nullptr;
        for (size_t i = 0; i < k; ++i) {
            const ShopItem* good = basket.back().get();
            basket.pop_back();
            if (!good) continue;
            // Without a bag template the goods come loose rather than not at all.
            if (bag)
                bag->items.push_back(good->itemName);
            else
                spawn(good->itemName);
        }
    }
}

OUTSKIRTS_REGISTER_COMPONENT(Shop);
