// Food, drinks and jars in the game scene: eating and drinking from the hands, empty jars,
// ageing outside the fridge and rotten food.
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "player/Food.h"
#include "player/ItemScene.h"

class FoodScene : public ItemScene {
protected:
    struct Needs {
        float hunger, thirst, energy, urine, drunk;
    };
    // The braces fill Needs by position, so the order here must match the order of its fields.
    Needs Read() {
        return {stats->hungerLevel, stats->thirstLevel, stats->energyLevel, stats->urineLevel, stats->drunkLevel};
    }
    /// Needs drained by one frame's fixed steps at 1 unit per second; sobering is slower.
    static constexpr float kFrameDrain = 0.05f;
};

TEST_F(FoodScene, actionEatsOrDrinksWhatIsCarriedFoodIsGoneAndAJarStaysEmpty) {
    struct Case {
        const char* item;
        bool gone;
        const char* name;
    };
    for (Case c : {Case{"Bread", true, ""}, Case{"Water bottle", true, ""}, Case{"Beer", true, ""},
                   Case{"Jar of compote", false, "Jar of compote (Empty)"}}) {
        // Starting in the middle leaves room both ways, so that neither a cap nor zero cuts off
        // part of the measured change.
        stats->hungerLevel = stats->thirstLevel = stats->energyLevel = 50;
        stats->urineLevel = stats->drunkLevel = 0;
        Item& it = Carry(c.item);
        // Turns false once the item is destroyed; after that neither it nor food may be read.
        Ref<Item> alive(&it);
        const Food& food = *it.GetComponent<Food>();
        // Copied before the tap, because eating can destroy the item and its Food component with
        // it.
        struct {
            bool isDrink;
            float saturation, foodDryness, energy, drunkLevel;
        } f{food.isDrink, food.saturation, food.foodDryness, food.energy, food.drunkLevel};
        const Needs before = Read();
        Tap("Action");
        const Needs after = Read();
        // A drink adds its saturation to thirst, and the same amount to the bladder below; food
        // adds it to hunger and takes foodDryness from thirst.
        const float hunger = f.isDrink ? 0 : f.saturation, thirst = f.isDrink ? f.saturation : -f.foodDryness;
        EXPECT_NEAR(after.hunger - before.hunger, hunger, kFrameDrain) << c.item;
        EXPECT_NEAR(after.thirst - before.thirst, thirst, kFrameDrain) << c.item;
        EXPECT_NEAR(after.energy - before.energy, f.energy, kFrameDrain) << c.item;
        EXPECT_NEAR(after.urine - before.urine, f.isDrink ? f.saturation : 0, kFrameDrain) << c.item;
        EXPECT_NEAR(after.drunk - before.drunk, f.drunkLevel, kFrameDrain) << c.item;
        // Without this, a template whose values were all zero would pass the comparisons above
        // without having any effect.
        EXPECT_NE(hunger + thirst, 0) << c.item << " changes a need";
        EXPECT_EQ(!alive, c.gone) << c.item;
        if (alive) {
            EXPECT_TRUE(alive->GetComponent<Food>()->isEated);
            EXPECT_EQ(alive->showedName, c.name);
            EXPECT_TRUE(alive->isGrabbed) << "an empty jar stays in the hands";
            const Needs again = Read();
            Tap("Action");
            EXPECT_NEAR(Read().thirst, again.thirst, kFrameDrain) << "an empty jar gives nothing";
            // Drops the empty jar, so that a case after it would start with free hands.
            Click();
        } else {
            EXPECT_FALSE(move->isGrabbing) << c.item;
        }
    }
}

TEST_F(FoodScene, foodAgesOutsideTheFridgeAndRottenFoodCannotBeConsumed) {
    Item& jar = Spawn("Jar of compote", Ahead(3));
    // A kinematic body does not fall, so the jar stays where it was spawned while it ages.
    jar.rb->isKinematic = true;
    Food& f = *jar.GetComponent<Food>();
    RunFrames(1);
    EXPECT_EQ(jar.showedName, "Jar of compote (Full)");
    f.expiryLevel = 0.5f;
    RunSeconds(2);
    EXPECT_NEAR(f.expiryLevel, 0.5f - 2 * f.expirySpeed, 0.001f);
    f.inFridge = true;
    const float kept = f.expiryLevel;
    RunSeconds(2);
    EXPECT_FLOAT_EQ(f.expiryLevel, kept) << "the fridge stops ageing";
    f.inFridge = false;
    RunSeconds(1);
    EXPECT_NEAR(f.expiryLevel, kept - f.expirySpeed, 0.001f) << "and ageing resumes from there";
    // The level holds half a second of ageing plus 0.001, so it runs out within the 1 s run as
    // long as expirySpeed is above 0.002 a second.
    f.expiryLevel = 0.001f + f.expirySpeed * 0.5f;
    RunSeconds(1);
    EXPECT_TRUE(f.isRotten);
    EXPECT_EQ(jar.showedName, "Jar of compote (Rotten)") << "rotten wins over full";

    // Brought from 3 m to the distance Carry uses, then given two frames so that physics knows the
    // new place before the click looks for it.
    jar.transform().setPosition(Ahead(1));
    RunFrames(2);
    Click();
    ASSERT_TRUE(jar.isGrabbed);
    const float thirst = stats->thirstLevel;
    Tap("Action");
    EXPECT_FALSE(f.isEated);
    EXPECT_NEAR(stats->thirstLevel, thirst, kFrameDrain) << "a rotten jar cannot be drunk";
}

TEST_F(FoodScene, suffixesAreRussianWhenTheStoredLanguageIsRussian) {
    // Stored before the spawn, so the jar already finds the language when its name is built.
    Preferences::SetInt("languageIndex", 0);
    Item& jar = Spawn("Jar of compote", Ahead(3));
    jar.rb->isKinematic = true;
    RunFrames(1);
    EXPECT_EQ(jar.showedName, "Банка компота (Полный)");
    Food& f = *jar.GetComponent<Food>();
    // The suffixes carry their own leading space, since they are appended straight to the name.
    EXPECT_EQ(f.empty, " (Пусто)");
    EXPECT_EQ(f.rotten, " (Испорчено)");
}
