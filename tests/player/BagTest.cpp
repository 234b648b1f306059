// The shopping bag in the game scene: quick "Action" releases take the last item out first,
// a two-second hold empties it at once, and the empty bag goes away.
#include <algorithm>
#include <set>

#include "engine/core/Time.h"
#include "player/Bag.h"
#include "player/ItemScene.h"

class BagScene : public ItemScene {
protected:
    /// Carries a bag holding `names`.
    Bag& CarryBag(std::vector<std::string> names) {
        Item& it = Carry("Shopping bag");
        Bag& bag = *it.GetComponent<Bag>();
        bag.items = std::move(names);
        before_.clear();
        for (Item* i : scene().FindObjectsOfType<Item>()) before_.insert(i);
        return bag;
    }
    /// The items spawned since the bag was taken, in spawn order.
    std::vector<Item*> SpawnedItems() {
        std::vector<Item*> out;
        for (Item* i : scene().FindObjectsOfType<Item>())
            if (!before_.count(i)) out.push_back(i);
        return out;
    }
    std::vector<std::string> Spawned() {
        std::vector<std::string> out;
        for (Item* i : SpawnedItems()) out.push_back(i->itemName);
        return out;
    }
    void HoldAction(float seconds) {
        Press("Action", true);
        RunSeconds(seconds);
        Press("Action", false);
        RunFrames(1);
    }
    std::set<Item*> before_;
};

TEST_F(BagScene, quickReleasesSpawnTheLastNameFirstAndTheReleaseAfterTheLastDropsTheBag) {
    Bag& bag = CarryBag({"Bread", "Beer", "Sausage"});
    Ref<Bag> alive(&bag);
    for (const char* expected : {"Sausage", "Beer", "Bread"}) {
        Press("Action", true);
        RunFrames(1);
        Press("Action", false);
        RunFrames(1);
        const std::vector<Item*> spawned = SpawnedItems();
        ASSERT_FALSE(spawned.empty());
        EXPECT_EQ(spawned.back()->itemName, expected);
        EXPECT_LT(math::Distance(spawned.back()->transform().position(), bag.transform().position()), 0.1f)
            << "spawned at the bag";
        EXPECT_TRUE(alive) << "the bag stays while it holds something";
        RunFrames(1);
    }
    EXPECT_EQ(Spawned(), (std::vector<std::string>{"Sausage", "Beer", "Bread"}));
    Tap("Action");
    EXPECT_FALSE(alive) << "the empty bag is removed";
    EXPECT_FALSE(move->isGrabbing);
}

TEST_F(BagScene, holdingActionTwoSecondsEmptiesTheBagInListOrder) {
    struct Case {
        float hold;
        std::vector<std::string> spawned;
        bool bagLeft;
    };
    for (const Case& c : {Case{1.9f, {"Beer"}, true}, Case{2.05f, {"Bread", "Water bottle", "Beer"}, false}}) {
        Bag& bag = CarryBag({"Bread", "Water bottle", "Beer"});
        Ref<Bag> alive(&bag);
        HoldAction(c.hold);
        EXPECT_EQ(Spawned(), c.spawned) << c.hold << " s";
        EXPECT_EQ(static_cast<bool>(alive), c.bagLeft) << c.hold << " s";
        for (Item* i : scene().FindObjectsOfType<Item>()) Destroy(&i->gameObject());
        RunFrames(1);
    }
}

TEST_F(BagScene, aPressThatBeganBeforeTheBagWasTakenIsNotTheBags) {
    Item& it = Spawn("Shopping bag", Ahead(1));
    Bag& bag = *it.GetComponent<Bag>();
    bag.items = {"Bread"};
    Press("Action", true);
    RunFrames(2);
    Click();
    ASSERT_TRUE(it.isGrabbed);
    RunSeconds(2.5f);
    Press("Action", false);
    RunFrames(1);
    EXPECT_EQ(bag.items.size(), 1u);
    EXPECT_TRUE(it.isGrabbed);
}
