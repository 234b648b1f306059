/*
 * Checks how PlayerStats drains needs, kills the player, shows money changes, empties the bladder
 * and reacts to hits and drink. The tests write its public fields directly, advance simulated time
 * and read back levels, texts and colours. One fixture loads the full game scene; the other builds
 * a small scene from JSON holding just the objects that hits and swaying need. Much of the work
 * happens in fixed steps, so a written value shows its effect only after time has run, and frames
 * of 0.02 s are used where a single step counts. Each load replaces the scene, so pointers into
 * the old one must be fetched again.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Cursor.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/PlayerStats.h"
#include "support/SceneFixture.h"

// The player's needs, purse and death in the real game scene.
class PlayerStatsScene : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Load();
    }
    // Kept apart from SetUp so that a test can load the scene again, for instance after storing
    // another language. It renews stats, because the old component goes with the old scene.
    void Load() {
        LoadAsset("Game");
        stats = scene().Find("Player")->GetComponent<PlayerStats>();
        RunFrames(1);
    }
    /// Exactly one fixed step in one frame.
    void Step() { RunFrames(1, 0.02f); }
    // The second frame, with the button up, makes the next call count as a new press.
    void TapUrine() {
        Input::SetButton(InputSource::Script, "Urine", true);
        RunFrames(1);
        Input::SetButton(InputSource::Script, "Urine", false);
        RunFrames(1);
    }
    Text& Popup() { return *stats->moneyCountChangeTXT; }
    PlayerStats* stats = nullptr;
};

TEST_F(PlayerStatsScene, needsDrainByTheirSpeedsAndAreCutToTheirCapsAtTheNextStep) {
    struct Need {
        const char* name;
        // Pointers to members let one table drive the same checks for each need; a level is read
        // as stats->*n.level.
        float PlayerStats::*level;
        float cap;
        Ref<Image> PlayerStats::*bar;
    };
    const Need needs[] = {{"hunger", &PlayerStats::hungerLevel, 180, &PlayerStats::hungerBar},
                          {"thirst", &PlayerStats::thirstLevel, 140, &PlayerStats::thirstBar},
                          {"energy", &PlayerStats::energyLevel, 100, &PlayerStats::energyBar},
                          {"bladder", &PlayerStats::urineLevel, 100, &PlayerStats::urineBar}};
    stats->hungerSpeed = 2;  // the scene's own rates are slower; these make the figures plain
    stats->thirstSpeed = stats->energySpeed = 1;
    // 500 lies above each of the caps, so all four levels have to be cut.
    for (const Need& n : needs) stats->*n.level = 500;
    Step();
    for (const Need& n : needs) {
        // The exact match means that no drain may follow the cut: hunger loses 2 * 0.02 = 0.04 a
        // step and would otherwise read 179.96 instead of 180.
        EXPECT_FLOAT_EQ(stats->*n.level, n.cap) << n.name;
        EXPECT_FLOAT_EQ((stats->*n.bar)->fillAmount, 1) << n.name << ": full from 100 upwards";
    }
    // 80 is below each cap, so from here only the drain changes the levels: after 10 s hunger is
    // at 80 - 2 * 10 = 60, thirst and energy at 70, and the energy bar at 70 / 100.
    stats->hungerLevel = stats->thirstLevel = stats->energyLevel = stats->urineLevel = 80;
    RunSeconds(10);
    EXPECT_NEAR(stats->hungerLevel, 60, 0.05);
    EXPECT_NEAR(stats->thirstLevel, 70, 0.05);
    EXPECT_NEAR(stats->energyBar->fillAmount, 0.7f, 0.001);
    EXPECT_FLOAT_EQ(stats->urineLevel, 80) << "the bladder never fills or empties by itself";
    EXPECT_EQ(stats->moneyTxt->text, "Money: 1000 \u0420");
    EXPECT_FALSE(stats->dying());
}

TEST_F(PlayerStatsScene, aNeedAtZeroKillsAndOfSeveralTheLastCauseInOrderIsShown) {
    struct Case {
        // Levels to empty together. The causes are checked in the order hunger, thirst, energy and
        // a later one overwrites the message, whatever the order in this list.
        std::vector<float PlayerStats::*> empty;
        int language;
        std::string message;
    };
    const Case cases[] = {
        {{&PlayerStats::hungerLevel}, 1, "You starved to death"},
        {{&PlayerStats::thirstLevel}, 1, "You died of thirst"},
        {{&PlayerStats::energyLevel}, 1, "You died of exhaustion"},
        {{&PlayerStats::energyLevel, &PlayerStats::hungerLevel}, 1, "You died of exhaustion"},
        {{&PlayerStats::hungerLevel, &PlayerStats::thirstLevel}, 1, "You died of thirst"},
        {{&PlayerStats::thirstLevel}, 0, "Вы умерли от жажды"},
        {{&PlayerStats::hungerLevel}, 7, "You died"},  // no such language: the label keeps its text
    };
    for (const Case& c : cases) {
        // Stored before the load, so that the new scene comes up in this language.
        Preferences::SetInt("languageIndex", c.language);
        Load();
        // A known text, so the case with an unknown language can show that the label was left
        // alone.
        stats->deathCauseTxt->text = "You died";
        // Just above zero, so that the step itself has to bring the level down; this needs a drain
        // of more than 0.005 a second.
        for (auto level : c.empty) stats->*level = 0.0001f;  // less than one step drains
        ASSERT_FALSE(stats->deathCauseTxt->gameObject().activeSelf());
        Step();
        EXPECT_TRUE(stats->dying());
        EXPECT_EQ(stats->deathCauseTxt->text, c.message) << "language " << c.language;
        EXPECT_TRUE(stats->deathCauseTxt->gameObject().activeInHierarchy());
    }
}

TEST_F(PlayerStatsScene, deathFadesToBlackThenFreesTheCursorAndReturnsToTheMenu) {
    // Set to the state of play, so that the checks at the end prove that the death changed both.
    Cursor::SetLocked(true);
    Cursor::SetVisible(false);
    Image* black = stats->blackScreen.get();
    stats->Death(static_cast<int>(DeathCause::Impact));
    EXPECT_EQ(stats->deathCauseTxt->text, "You were killed by a hard impact");
    float last = 0;
    int seconds = 0;
    // The scene's name is tested before each pass because black belongs to the game scene and must
    // not be read once the menu has replaced it. 21 passes of 1 s cover the 20 s limit.
    for (; seconds < 21 && scene().name() == "Game"; ++seconds) {
        EXPECT_GE(black->color.a, last) << "the fade only darkens";
        last = black->color.a;
        EXPECT_TRUE(Cursor::locked());
        RunSeconds(1);
    }
    EXPECT_EQ(scene().name(), "Menu") << "full black at the latest 20 s after the death";
    EXPECT_GT(seconds, 1) << "the fade takes its time";
    EXPECT_FALSE(Cursor::locked());
    EXPECT_TRUE(Cursor::visible());
}

TEST_F(PlayerStatsScene, moneyChangesShowAColouredPopupAndPlayTheChime) {
    struct Case {
        int count;
        std::string text;
        Color color;
        int money;
    };
    // The cases build on each other from the scene's 1000: 1000 + 500 = 1500, then 1500 - 30 =
    // 1470, then no change. Only a gain gets a plus sign; a loss brings its own minus.
    const Case cases[] = {
        {500, "+500 P", Color::Green(), 1500}, {-30, "-30 P", Color::Red(), 1470}, {0, "0 P", Color::White(), 1470}};
    AudioSource* chime = stats->main->GetComponent<AudioSource>();
    ASSERT_NE(chime, nullptr);
    for (const Case& c : cases) {
        // Silenced first, otherwise the chime of the previous case could still be playing and hide
        // a missing one.
        chime->Stop();
        stats->ChangeMoney(c.count);
        EXPECT_EQ(stats->money, c.money);
        EXPECT_EQ(Popup().text, c.text);
        EXPECT_EQ(Popup().color, c.color) << c.text << ": full opacity";
        EXPECT_TRUE(chime->isPlaying()) << c.text;
        // The popup and the purse change within the call itself, while the money label is
        // rewritten only by a step.
        Step();
        EXPECT_EQ(stats->moneyTxt->text, "Money: " + std::to_string(c.money) + " \u0420");
    }
}

TEST_F(PlayerStatsScene, thePopupHoldsTwoSecondsFadesWithinTenAndANewChangeRestartsIt) {
    stats->ChangeMoney(100);
    RunSeconds(1.5f);
    stats->ChangeMoney(-50);  // the first popup's fade would begin half a second from now
    // Now 3.4 s after the first change and 1.9 s after the second. A fade left over from the first
    // would have begun at 2 s and would show here as lower opacity.
    RunSeconds(1.9f);
    EXPECT_EQ(Popup().color, Color::Red()) << "the second change holds its own full colour for 2 s";
    // 2.4 s after the second change, so 0.4 s into its fade: partly transparent, with the red
    // itself unchanged.
    RunSeconds(0.5f);
    const float fading = Popup().color.a;
    EXPECT_LT(fading, 1);
    EXPECT_GT(fading, 0);
    EXPECT_EQ(Popup().color.r, 1);
    // Brings the time since the second change to 12 s, the 2 s hold plus the longest fade of 10 s.
    RunSeconds(9.6f);
    EXPECT_EQ(Popup().color.a, 0) << "transparent at the latest 10 s after the hold";
    EXPECT_EQ(Popup().text, "-50 P");
}

TEST_F(PlayerStatsScene, urinatingFallsFastThenSlowerThenSlowestAndStopsTheStreamAtZero) {
    // Level band -> units per second and particles per second.
    struct Band {
        float above;
        float perSecond;
        float particles;
    };
    const Band bands[] = {{30, 10, 100}, {10, 6, 50}, {-1, 2, 5}};
    // Finds the first band whose limit lies below the level, so the bands must stay sorted
    // downwards. A level of exactly 30 falls into the second band, and the limit of -1 catches
    // everything down to zero.
    auto bandOf = [&](float level) {
        return static_cast<size_t>(
            std::find_if(std::begin(bands), std::end(bands), [&](const Band& b) { return level > b.above; }) - bands);
    };
    ParticleSystem* stream = stats->urineParticle.get();
    // Starts above 30, so the stream passes through all three bands on its way to zero.
    stats->urineLevel = 35;
    TapUrine();
    ASSERT_TRUE(stats->isUrine);
    EXPECT_TRUE(stream->isPlaying());
    std::vector<bool> seen(3, false);
    int frames = 0;
    // The frame limit, about 16.7 s, ends the loop if the stream does not stop by itself.
    while (stats->isUrine && frames < 1000) {
        const float before = stats->urineLevel;
        RunFrames(1);
        ++frames;
        // The last frame may remove less than a full frame's share because the level stops at
        // zero, so it is not compared.
        if (!stats->isUrine) break;
        // The band comes from the level before the frame, since that is the level the rate was
        // chosen from.
        const size_t i = bandOf(before);
        EXPECT_NEAR(before - stats->urineLevel, bands[i].perSecond / 60, 1e-4) << "at " << before;
        EXPECT_EQ(stream->emissionRate, bands[i].particles) << "at " << before;
        seen[i] = true;
    }
    EXPECT_EQ(seen, std::vector<bool>(3, true));
    // 5 units at 10 a second, 20 at 6 and 10 at 2 make 0.5 + 3.33 + 5 = 8.83 s. The tolerance of
    // six frames covers those that TapUrine ran before the count began.
    EXPECT_NEAR(frames / 60.0f, 0.5f + 20 / 6.0f + 10 / 2.0f, 0.1f);
    EXPECT_FALSE(stats->isUrine);
    EXPECT_EQ(stats->urineLevel, 0);
    EXPECT_FALSE(stream->isPlaying());
}

TEST_F(PlayerStatsScene, aFullBladderIsNotCutWhileUrinatingAndASecondTapDoesNotDoubleTheFlow) {
    stats->urineLevel = 150;
    TapUrine();
    ASSERT_TRUE(stats->isUrine);
    TapUrine();
    // Calls the method directly as well, so that the guard is shown to hold in Urine and not just
    // for the button.
    stats->Urine();
    const float before = stats->urineLevel;
    RunSeconds(1);
    // A second stream would take 20 in this second, and a cut to the cap would take about 50.
    EXPECT_NEAR(before - stats->urineLevel, 10, 0.1) << "one stream at 10 per second, no cut to 100";
}

// A player body on its own with a rig to sway and something to be hit by.
class PlayerStatsBody : public SceneFixture {
protected:
    // Builds a fresh player whose references are tied to the other objects by id. An entry's place
    // in deathCauses is the number of the cause, so impact is 4 and train is 5. The returned
    // reference lasts only until the next load.
    PlayerStats& Load(float deathImpactValue = 5) {
        LoadText(R"({"objects": [
            {"name": "Player", "tag": "Player", "components": [
                {"type": "Rigidbody", "mass": 70, "useGravity": false, "constraints": 112},
                {"type": "CapsuleCollider", "center": [0, 0.9, 0], "height": 1.8, "radius": 0.35},
                {"type": "PlayerStats", "deathImpactValue": )" +
                 std::to_string(deathImpactValue) + R"(,
                 "drunkCamera": "rig", "drunkVignette": "vignette", "deathCauseTxt": "cause", "blackScreen": "black",
                 "deathCauses": [{"translations": ["0", "hunger"]}, {"translations": ["1", "thirst"]},
                                 {"translations": ["2", "energy"]}, {"translations": ["3", "-"]},
                                 {"translations": ["4", "impact"]}, {"translations": ["5", "train"]}]}],
             "children": [{"name": "Rig", "id": "rig", "position": [0, 1.6, 0]}]},
            {"name": "Vignette", "id": "vignette", "components": [{"type": "Image"}]},
            {"name": "Black", "id": "black", "components": [{"type": "Image", "color": "#00000000"}]},
            {"name": "Cause", "id": "cause", "active": false, "components": [{"type": "Text"}]}
        ]})");
        RunFrames(1);
        return *scene().Find("Player")->GetComponent<PlayerStats>();
    }
    /// Throws a 1 m box at the player's chest at `speed`; true when it got there.
    void Throw(float speed, const char* tag) {
        Object& box = scene().CreateObject("Projectile");
        box.tag = tag;
        box.transform().setPosition({0, 0.9f, -2});
        box.AddComponent<BoxCollider>();
        auto& body = box.AddComponent<Rigidbody>();
        // Without gravity the box keeps the chest height it starts at and flies straight along +Z.
        body.useGravity = false;
        body.velocity = {0, 0, speed};
        // The 1 m box starts with its front at z = -1.5 and the capsule's surface is at -0.35. The
        // gap of 1.15 m takes 0.58 s at 2 m/s and 0.06 s at 20 m/s, so both speeds arrive within
        // the second.
        RunSeconds(1);
    }
};

TEST_F(PlayerStatsBody, aHardHitKillsWithTheImpactCauseEvenFromATrainAndASoftTrainHitWithTheTrainCause) {
    struct Case {
        float speed;
        const char* tag;
        bool dies;
        std::string message;
    };
    // 20 and 2 lie on either side of the default deathImpactValue of 5. Above it the impact cause
    // wins over the tag; below it only the Train tag kills.
    for (Case c : {Case{20, "Train", true, "impact"}, Case{20, "Untagged", true, "impact"},
                   Case{2, "Train", true, "train"}, Case{2, "Untagged", false, ""}}) {
        // Loaded anew for each case, because a death would carry over into the next one.
        PlayerStats& stats = Load();
        Throw(c.speed, c.tag);
        EXPECT_EQ(stats.dying(), c.dies) << c.speed << " m/s " << c.tag;
        EXPECT_EQ(stats.deathCauseTxt->text, c.message) << c.speed << " m/s " << c.tag;
    }
}

TEST_F(PlayerStatsBody, drunkennessRocksTheRigWithinTwelveDegreesTimesTheLevelAndSoberingResetsIt) {
    PlayerStats& stats = Load();
    stats.drunkLevel = 1;
    stats.drunkSpeed = 200;  // many swings in a few seconds
    Transform& rig = *stats.drunkCamera;
    int flips = 0, direction = stats.drunkRotateDirection;
    for (int i = 0; i < 250; ++i) {
        RunFrames(1, 0.02f);
        // Euler angles may come back as 350 for a tilt of -10; DeltaAngle turns them into a signed
        // pitch that can be compared with the limit.
        const float pitch = math::DeltaAngle(0, rig.localEulerAngles().x);
        // The swing turns round only after passing its limit, so one step of overshoot is allowed:
        // 0.02 * 200 * 1.5 = 6 degrees on top of 12 times the level.
        EXPECT_LE(std::abs(pitch), 12 * stats.drunkLevel + 0.02f * 200 * 1.5f) << "step " << i;
        EXPECT_FLOAT_EQ(stats.drunkVignette->color.a, stats.drunkLevel);
        // The comma joins both assignments under the condition, so a turn is counted and
        // remembered together.
        if (stats.drunkRotateDirection != direction) ++flips, direction = stats.drunkRotateDirection;
    }
    EXPECT_GE(flips, 4) << "it rocks to and fro";
    // 250 steps of 0.02 s are 5 s, which leaves 1 - 5 * 0.006 = 0.97.
    EXPECT_NEAR(stats.drunkLevel, 1 - 5 * 0.006f, 1e-4) << "sobering by 0.006 per second";
    // One step sobers by 0.006 * 0.02 = 0.00012, more than this level, so it runs out in the first
    // step; the second leaves time for the reset.
    stats.drunkLevel = 0.0001f;
    RunFrames(1, 0.02f);
    RunFrames(1, 0.02f);
    EXPECT_EQ(stats.drunkLevel, 0);
    // Compared exactly: the rig has to be set back to no rotation, not merely rock close to it.
    EXPECT_EQ(rig.localRotation(), Quaternion(1, 0, 0, 0));
    EXPECT_EQ(stats.drunkVignette->color.a, 0);
}
