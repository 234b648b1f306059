#pragma once
// Goods on a shelf, one component per kind: a click puts one unit in its shop's basket while
// the shop is open. Spray cans show their colour on the cap and are sold in it.
//
//   fields     price, itemName (the template sold), shopName (its shop's key), sfx, effects,
//              shops, thisShop, sprayColor, cap, withoutBag (handed over loose)
//   operation  AddItem (PerformAction)
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "player/MouseButton0Interactable.h"

class AudioClip;
class AudioSource;
class MeshRenderer;
class Shop;

class ShopItem : public MouseButton0Interactable {
    OUTSKIRTS_COMPONENT(ShopItem)
public:
    /// Money per unit.
    int price = 0;
    std::string itemName;
    std::string shopName;
    std::shared_ptr<AudioClip> sfx;
    /// The main camera's source, taken when the scene starts.
    Ref<AudioSource> effects;
    /// Every shop of the scene, taken when the scene starts.
    std::vector<Ref<Shop>> shops;
    /// The first shop whose shopName matches.
    Ref<Shop> thisShop;
    Color sprayColor = Color::White();
    /// The can's cap on the shelf, shown in sprayColor.
    Ref<MeshRenderer> cap;
    bool withoutBag = false;

    void Fields(FieldVisitor& f) override;
    void Start() override;

    void PerformAction() override { AddItem(); }
    /// One unit into the shop's basket (only while the shop is open).
    void AddItem();
};
