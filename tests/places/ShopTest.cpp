/*
 * Tests the village shop of the real game scene: filling the baskets, paying at the till, the
 * hand-over of bags and loose goods, and the seller's daily round. Units go into one of two
 * baskets, bagged or loose, and Purchase turns both baskets and the fuel on the bill into one
 * charge. Most tests call AddItem and Purchase directly, and one goes through clicks in the view.
 * The shop must be open and its seller alive for either call to work, so the fixture sets the
 * clock to the morning first. A last small scene covers two shops with one name.
 */
#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "places/Shop.h"
#include "places/ShopItem.h"
#include "places/SimpleDoor.h"
#include "player/Bag.h"
#include "player/ItemScene.h"
#include "player/SprayPaint.h"
#include "world/DayCycleManager.h"
#include "world/NPC.h"

namespace {

// The village shop of the real game scene, open, with the player standing before its till.
class VillageShop : public ItemScene {
protected:
    void SetUp() override {
        ItemScene::SetUp();
        // The scene can hold several shops, so the one wanted is picked by its name.
        for (Shop* s : scene().FindObjectsOfType<Shop>())
            if (s->shopName == "Village shop") shop = s;
        ASSERT_NE(shop, nullptr);
        clock = scene().FindObjectOfType<DayCycleManager>();
        clock->time = clock->cycleDuration * 10 / 24;  // mid-morning: open
        stats->money = 1000;
    }
    /// The shelf goods whose object is named `label`.
    ShopItem& Good(const std::string& label) {
        Object* o = scene().Find("Shelf " + label);
        ShopItem* g = o ? o->GetComponent<ShopItem>() : nullptr;
        EXPECT_NE(g, nullptr) << label;
        return *g;
    }
    // Each unit is one call, as one click on the shelf would be.
    void Add(const char* label, int units) {
        for (int i = 0; i < units; ++i) Good(label).AddItem();
    }
    /// Bags (and their contents) lying at the hand-over point.
    std::vector<Bag*> HandedBags() {
        // Only what lies within a metre of the hand-over point counts, so bags elsewhere in the
        // scene are left out.
        std::vector<Bag*> out;
        for (Bag* b : scene().FindObjectsOfType<Bag>())
            if (math::Distance(b->transform().position(), shop->bagPosition->position()) < 1) out.push_back(b);
        return out;
    }
    std::vector<SprayPaint*> HandedCans() {
        std::vector<SprayPaint*> out;
        for (SprayPaint* c : scene().FindObjectsOfType<SprayPaint>())
            if (math::Distance(c->transform().position(), shop->bagPosition->position()) < 1) out.push_back(c);
        return out;
    }
    // The two frames let the goods appear at the hand-over point and the shown bill catch up
    // before a test looks.
    void Pay() {
        shop->Purchase();
        RunFrames(2);
    }
    Shop* shop = nullptr;
    DayCycleManager* clock = nullptr;
};

TEST_F(VillageShop, bagsHoldAtMostTwelveUnitsAndLooseGoodsComeOutOfBagsInTheirColour) {
    // Bags are filled to twelve before the next is begun: 25 loaves give 12, 12 and 1. With no
    // loaves there is no bag at all, though the can of paint is still handed over.
    const struct {
        int units;
        std::vector<size_t> bagSizes;
    } cases[] = {{25, {12, 12, 1}}, {12, {12}}, {0, {}}};
    for (const auto& k : cases) {
        for (Bag* b : HandedBags()) Destroy(&b->gameObject());
        for (SprayPaint* c : HandedCans()) Destroy(&c->gameObject());
        // Destroyed objects leave the scene only when a frame runs; without it, the last round's
        // bags would be counted again.
        RunFrames(1);
        stats->money = 1000;
        Add("bread", k.units);
        Add("paint green", 1);
        const int before = stats->money;
        Pay();
        std::vector<size_t> sizes;
        for (Bag* b : HandedBags()) sizes.push_back(b->items.size());
        // The order in which bags are found is not relied on, so sizes are compared from largest
        // to smallest.
        std::sort(sizes.begin(), sizes.end(), std::greater<>());
        EXPECT_EQ(sizes, k.bagSizes) << k.units;
        for (Bag* b : HandedBags())
            for (const std::string& n : b->items) EXPECT_EQ(n, "Bread");
        const std::vector<SprayPaint*> cans = HandedCans();
        ASSERT_EQ(cans.size(), 1u);
        EXPECT_EQ(SprayPaint::ColorName(cans[0]->color), SprayPaint::ColorName(Good("paint green").sprayColor));
        // One bill covers both baskets: twelve loaves and the can cost twelve times the bread
        // price plus the paint price.
        EXPECT_EQ(before - stats->money, k.units * Good("bread").price + Good("paint green").price);
        EXPECT_TRUE(shop->shopItemsWithBag.empty() && shop->shopItemsWithoutBag.empty());
    }
}

TEST_F(VillageShop, aBillBeyondThePurseOrBelowZeroSellsNothingAndEmptiesBothBaskets) {
    // In the first case two loaves at 30 make 60, already more than the 50 in the purse. In the
    // second, two at -500 take 1000 off the bill and bring it below zero.
    const struct { int money, price; } cases[] = {{50, 30}, {1000, -500}};
    for (const auto& k : cases) {
        stats->money = k.money;
        Good("bread").price = k.price;
        Add("bread", 2);
        // The petrol can is a loose good, so both baskets hold something when the sale is refused.
        Add("petrol can", 1);
        shop->fuelPaymentAmount = 4;
        const size_t bags = HandedBags().size();
        Pay();
        EXPECT_EQ(stats->money, k.money);
        EXPECT_EQ(HandedBags().size(), bags);
        EXPECT_TRUE(shop->shopItemsWithBag.empty() && shop->shopItemsWithoutBag.empty());
        EXPECT_FLOAT_EQ(shop->fuelPaymentAmount, 4) << "a refused sale keeps the fuel on the bill";
        shop->fuelPaymentAmount = 0;
    }
}

TEST_F(VillageShop, fuelAloneIsOnTheBillRoundedHalfToEvenAndPayingClearsIt) {
    // Both amounts end in a half and go to the even neighbour: 12.5 to 12 and 13.5 to 14. Rounding
    // halves up would charge 13 for the first.
    const struct {
        float fuel;
        const char* shown;
        int charged;
    } cases[] = {{12.5f, "12 P", 12}, {13.5f, "14 P", 14}};
    for (const auto& k : cases) {
        shop->fuelPaymentAmount = k.fuel;
        // The shown bill is refreshed as frames run, so it is read only after a few of them.
        RunFrames(3);
        EXPECT_EQ(shop->paymentTxt->text, k.shown);
        const int before = stats->money;
        Pay();
        EXPECT_EQ(before - stats->money, k.charged);
        EXPECT_EQ(shop->fuelPaymentAmount, 0);
        EXPECT_EQ(shop->paymentTxt->text, "0 P");
    }
}

TEST_F(VillageShop, goodsAndTheTillAnswerThePrimaryButtonThroughTheView) {
    // The goods and the till brought before the view: one click, one unit; a click on the till pays.
    ShopItem& bread = Good("bread");
    bread.transform().setPosition(Ahead(0.8f) - Vector3(0, 0.08f, 0));
    RunFrames(2);
    Click();
    Click();
    ASSERT_EQ(shop->shopItemsWithBag.size(), 2u);
    // The basket holds the shelf good itself, once for each unit, so two clicks give two entries
    // for the same object.
    EXPECT_EQ(shop->shopItemsWithBag[0].get(), &bread);
    // The bread is moved far away first; left before the view, it would take the click meant for
    // the till.
    bread.transform().setPosition(Vector3(0, -50, 0));
    shop->transform().setPosition(Ahead(0.8f) - Vector3(0, 0.11f, 0));
    RunFrames(2);
    Click();
    EXPECT_EQ(stats->money, 1000 - 2 * bread.price);
    EXPECT_TRUE(shop->shopItemsWithBag.empty());
}

TEST_F(VillageShop, aClosedShopOrADeadSellerTakesNoGoodsAndSellsNothing) {
    // These two go in while the shop is open. The units added after closing and after the seller's
    // death must leave the count at two.
    Add("beer", 2);
    shop->isOpen = false;
    Add("beer", 1);
    Pay();
    EXPECT_EQ(shop->shopItemsWithBag.size(), 2u) << "clicking the till while closed does nothing";
    EXPECT_EQ(stats->money, 1000);
    shop->isOpen = true;
    shop->shopSeller->Die(Vector3(0));
    Add("beer", 1);
    Pay();
    EXPECT_EQ(shop->shopItemsWithBag.size(), 2u);
    EXPECT_EQ(stats->money, 1000);
    // The shop is closed by its seller's walk home, so with the seller dead it stays open even
    // past closing time.
    clock->time = shop->closeTime + 1;  // a dead seller never closes the shop either
    RunSeconds(1);
    EXPECT_TRUE(shop->isOpen);
}

TEST_F(VillageShop, theSellerClosesAtNightAndOpensInTheMorningWithTheDoorLockedBetween) {
    NPC& seller = *shop->shopSeller;
    SimpleDoor& door = *shop->shopDoor;
    Add("bread", 1);
    Add("petrol can", 1);
    clock->time = shop->closeTime;
    RunFrames(2);
    EXPECT_TRUE(seller.isMoving);
    EXPECT_FALSE(shop->shopLighting->activeSelf());
    EXPECT_FALSE(shop->paymentTxt->gameObject().activeSelf());
    EXPECT_TRUE(shop->shopItemsWithBag.empty()) << "the bagged basket goes";
    EXPECT_EQ(shop->shopItemsWithoutBag.size(), 1u) << "the loose one stays";
    bool sawOpenDoor = false, sawLockedBehind = false;
    // Open and locked are passing states on the way home, so they are collected on every frame and
    // not read at the end. The limit is 7200 frames, or 120 s.
    for (int i = 0; i < 120 * 60 && seller.isMoving; ++i) {
        RunFrames(1);
        // The current target tells which stage of the walk the seller is in, so the open door is
        // looked for only on the stage that opens it.
        if (seller.targetPoint == shop->openDoorPointHome) sawOpenDoor |= door.isOpen;
        if (seller.targetPoint == shop->closeDoorPointHome) sawLockedBehind |= door.isLocked;
    }
    EXPECT_TRUE(sawOpenDoor);
    EXPECT_TRUE(sawLockedBehind);
    RunSeconds(1);
    EXPECT_FALSE(door.isOpen);
    EXPECT_TRUE(door.isLocked);
    EXPECT_FALSE(shop->isOpen);
    EXPECT_LT(math::Distance(seller.transform().position(), shop->homePath.back()->position()), 0.2f);

    // Night: nothing happens; the till does nothing.
    clock->time = shop->openTime - 10;
    // The clock stands 10 before opening time, and two seconds are too short to reach it.
    RunSeconds(2);
    EXPECT_FALSE(seller.isMoving);
    // Morning: the first toggle at the door only unlocks it; it opens on a later step.
    clock->time = shop->openTime;
    bool unlockedWhileClosed = false, opened = false, closedBehind = false;
    for (int i = 0; i < 120 * 60 && !shop->isOpen; ++i) {
        RunFrames(1);
        // Looks for the moment between two toggles: the seller is at the opening stage, and the
        // door is unlocked but neither open nor moving.
        if (seller.targetPoint == shop->openDoorPointShop && !door.isLocked && !door.isOpen && !door.isMoving)
            unlockedWhileClosed = true;
        opened |= door.isOpen;
        if (seller.targetPoint == shop->closeDoorPointShop) closedBehind = true;
    }
    EXPECT_TRUE(unlockedWhileClosed);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(closedBehind);
    EXPECT_TRUE(shop->isOpen);
    EXPECT_TRUE(shop->shopLighting->activeSelf());
    EXPECT_TRUE(shop->paymentTxt->gameObject().activeSelf());
    // Gives the door behind the seller time to finish closing. By day it ends shut but unlocked,
    // unlike at night.
    RunSeconds(3);
    EXPECT_FALSE(door.isOpen);
    EXPECT_FALSE(door.isLocked);
}

TEST_F(VillageShop, shelfGoodsWithNoTemplateOrNoShopAreLoggedAndCannotBeBought) {
    LogCapture log;
    // Each case breaks one half only: an unknown item in a real shop, then a real item in an
    // unknown shop.
    const struct {
        const char* item;
        const char* shopName;
        const char* message;
    } cases[] = {{"No such thing", "Village shop", "no item template"}, {"Bread", "Nowhere", "no shop named"}};
    for (const auto& k : cases) {
        Object& o = scene().CreateObject("Odd goods");
        ShopItem& g = o.AddComponent<ShopItem>();
        g.itemName = k.item;
        g.shopName = k.shopName;
        // The check happens as the new goods start, so frames must run before the log is searched.
        RunFrames(2);
        EXPECT_TRUE(log.Contains(LogLevel::Error, k.message)) << k.item;
        g.AddItem();
        EXPECT_TRUE(shop->shopItemsWithBag.empty());
    }
}

}  // namespace

// Two shops with one name: the goods belong to the one found first.
class ShopsByName : public SceneFixture {};

TEST_F(ShopsByName, goodsBelongToTheFirstShopOfTheirName) {
    // First stands before Second in the scene text, and that order decides which shop the goods
    // join.
    LoadText(R"({"objects": [
      {"name": "First", "components": [{"type": "Shop", "shopName": "Same"}]},
      {"name": "Second", "components": [{"type": "Shop", "shopName": "Same"}]},
      {"name": "Goods", "components": [{"type": "ShopItem", "shopName": "Same", "itemName": "x"}]}]})");
    RunFrames(2);
    const ShopItem& g = *scene().Find("Goods")->GetComponent<ShopItem>();
    EXPECT_EQ(g.thisShop.get(), scene().Find("First")->GetComponent<Shop>());
    // Both shops of that name are kept in the list, although only the first becomes the goods'
    // own.
    EXPECT_EQ(g.shops.size(), 2u);
}
