#pragma once
// A shop's till and state, one per shop. Shelf goods (ShopItem) fill its two baskets; the bill
// (goods plus fuel taken at the shop's pumps) shows above the till every fixed step; a click on
// the till pays it and hands the goods over, small ones packed in bags of at most 12 units.
// The seller walks to work at openTime and home at closeTime, opening, closing and locking the
// door at its waypoints; the shop is open from the seller's last stretch to the till to the last
// stretch home. A dead seller freezes the shop for good.
//
//   goods      shopName, bagName, shopItemsWithBag / shopItemsWithoutBag, bagPosition
//   bill       paymentAmount, fuelPaymentAmount (pumps add to it), paymentTxt
//   hours      time (the clock), isOpen, openTime / closeTime, shopLighting, shopDoor, shopSeller,
//              homePath / openDoorPointHome / closeDoorPointHome, shopPath / openDoorPointShop /
//              closeDoorPointShop
//   operations Purchase (PerformAction), BillText
#include <memory>
#include <string>
#include <vector>

#include "player/MouseButton0Interactable.h"

class AudioClip;
class AudioSource;
class DayCycleManager;
class SaveLoadManager;
class NPC;
class PlayerStats;
class ShopItem;
class SimpleDoor;
class Text;

class Shop : public MouseButton0Interactable {
    OUTSKIRTS_COMPONENT(Shop)
public:
    /// The key by which shelf goods find their shop.
    std::string shopName;
    /// The item template of a shopping bag.
    std::string bagName;
    /// One entry per unit, packed in bags.
    std::vector<Ref<ShopItem>> shopItemsWithBag;
    /// One entry per unit, handed over loose.
    std::vector<Ref<ShopItem>> shopItemsWithoutBag;
    Ref<PlayerStats> playerStats;
    /// Spawns the goods from the item templates.
    Ref<SaveLoadManager> manager;
    /// Where goods and bags appear.
    Ref<Transform> bagPosition;
    /// The bill, recomputed every fixed step.
    float paymentAmount = 0;
    /// Fuel taken at this shop's pumps and not yet paid.
    float fuelPaymentAmount = 0;
    Ref<AudioSource> effects;
    std::shared_ptr<AudioClip> sfx;
    Ref<Text> paymentTxt;
    Ref<DayCycleManager> time;
    bool isOpen = false;
    /// Opening hours in clock seconds.
    float openTime = 0, closeTime = 0;
    Ref<Object> shopLighting;
    Ref<SimpleDoor> shopDoor;
    Ref<NPC> shopSeller;
    std::vector<Ref<Transform>> homePath;
    Ref<Transform> openDoorPointHome, closeDoorPointHome;
    std::vector<Ref<Transform>> shopPath;
    Ref<Transform> openDoorPointShop, closeDoorPointShop;

    /// Units per shopping bag.
    static constexpr size_t kBagSize = 12;

    void Fields(FieldVisitor& f) override;
    void Start() override;
    void FixedUpdate() override;

    void PerformAction() override { Purchase(); }
    /// Pays the bill and hands the goods over (nothing while closed or without a living seller).
    void Purchase();
    /// The rounded bill with the currency, "13 P".
    static std::string BillText(float amount);
    /// The seller is alive (a shop without a seller never sells).
    bool SellerAlive() const;

private:
    void Bill();
    void FollowSeller();
    void SendSeller(const std::vector<Ref<Transform>>& path);
    void ShowOpen(bool open);
    void HandOver();
    bool Heading(const Ref<Transform>& point) const;
};
