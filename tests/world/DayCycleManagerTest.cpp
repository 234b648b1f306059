/*
 * Checks the game's day clock on a small scene written as text, whose day normally lasts 60
 * seconds so that seconds turn easily into fractions of a day. ClockScene writes the scene,
 * DayCycle::Load puts it in place and runs one frame, and the tests then set the time and either
 * let frames pass or call NextDay and ApplyLighting directly. Results are read from the calendar,
 * the labels, the sun and the scene's RenderSettings. Two small component types are registered
 * first, so that scene text can name them and monthly payments can be counted.
 */
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"
#include "support/SceneFixture.h"
#include "world/DayCycleManager.h"

namespace {

// A house as the clock sees it, until the houses land: owned or not, a monthly payment.
class StandInHouse : public Component {
    OUTSKIRTS_COMPONENT(StandInHouse)
public:
    bool isPurchased = false;
    int payment = 0;
    // Counts the calls to HousePayment. It is not listed in Fields because it is a result for the
    // test to read, not scene data.
    int paid = 0;
    void Fields(FieldVisitor& f) override { f("isPurchased", isPurchased)("payment", payment); }
    void HousePayment() { ++paid; }
};
OUTSKIRTS_REGISTER_COMPONENT(StandInHouse);

// Bills go through a virtual method, so this subclass only has to hand its houses to the inherited
// PayHouses. The choice of who pays stays with the code being tested: HousePayment counts a call
// without looking at isPurchased or payment.
class StandInClock : public DayCycleManager {
    OUTSKIRTS_COMPONENT(StandInClock)
protected:
    void PayMonthlyBills() override { PayHouses(gameObject().scene().FindObjectsOfType<StandInHouse>()); }
};
OUTSKIRTS_REGISTER_COMPONENT(StandInClock);

// A clock of 60-second days on the sun, the two labels, four sky-boxes and a light curve that
// rises from 0.1 at midnight to 1 at noon.
std::string ClockScene(const std::string& clockType = "DayCycleManager", const std::string& extra = "") {
    // The curve's keys stand out of time order (0.5, 0, 1), so the intensities expected further
    // down also show that key order in the data does not matter. The extra text follows the last
    // object directly and must bring its own leading comma.
    return R"({"objects": [
      {"name": "Sun", "id": "sun", "components": [{"type": "Light", "lightType": 1},
        {"type": ")" +
           clockType + R"(", "sun": "sun", "cycleDuration": 60, "time": 0,
         "skyboxes": ["SkyNight", "SkyDawn", "SkyDay", "SkyDusk"], "yearText": "date", "timeTxt": "clock",
         "lightingIntensity": {"keys": [{"time": 0.5, "value": 1}, {"time": 0, "value": 0.1}, {"time": 1, "value": 0.1}]},
         "year": {"year": 2026, "currentMonth": 5, "currentWeekday": 0, "day": 1}}]},
      {"name": "Settings", "components": [{"type": "RenderSettings"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Date", "id": "date", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Clock", "id": "clock", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})" +
           extra + "]}";
}

// Swaps the first occurrence only. The text must be present: otherwise find gives npos and replace
// throws std::out_of_range, so a test cannot quietly run on an unchanged scene.
std::string Replaced(std::string s, const std::string& from, const std::string& to) {
    return s.replace(s.find(from), from.size(), to);
}

// Must match the skyboxes list in ClockScene character for character, since Replaced searches for
// it.
const std::string kFourSkies = R"(["SkyNight", "SkyDawn", "SkyDay", "SkyDusk"])";

class DayCycle : public SceneFixture {
protected:
    DayCycleManager& Load(const std::string& json = ClockScene()) {
        LoadText(json);
        // The frame lets the manager start up, so labels and sky slices are ready when a test gets
        // it. The lookup by base class also finds a StandInClock.
        RunFrames(1);
        return *scene().FindObjectOfType<DayCycleManager>();
    }
    std::string Label(const char* name) {
        return scene().Find(std::string("Canvas/") + name)->GetComponent<Text>()->text;
    }
    void TearDown() override {
        // The time scale is static and outlives the scene; left at 0 it would freeze game time for
        // the tests that follow.
        Time::setTimeScale(1);
        SceneFixture::TearDown();
    }
};

TEST_F(DayCycle, theDayEndsOnlyPastItsLengthAndAnySurplusIsDropped) {
    DayCycleManager& c = Load();
    // With the scale at 0 the time stays at exactly 60 for five frames, so ending the day on >=
    // instead of > would show up as day 2. Once the scale is back at 1, a single frame carries the
    // time past 60.
    Time::setTimeScale(0);  // paused: frames pass, game time does not
    c.SetTime(60);
    RunFrames(5);
    EXPECT_EQ(c.year.day, 1) << "time equal to the day's length is still the same day";
    EXPECT_EQ(c.GetCurrentTime(), 60);
    Time::setTimeScale(1);
    RunFrames(1);
    EXPECT_EQ(c.year.day, 2);
    EXPECT_EQ(c.GetCurrentTime(), 0);

    c.SetTime(50);
    c.AddTime(30);
    EXPECT_EQ(c.GetCurrentTime(), 80) << "AddTime only adds; the next frame settles it";
    EXPECT_EQ(c.year.day, 2);
    RunFrames(1);
    EXPECT_EQ(c.year.day, 3);
    EXPECT_EQ(c.GetCurrentTime(), 0) << "the 20 seconds past midnight are lost";
}

// Rows give year, month, weekday and day; months and weekdays count from 0, days from 1. The
// months here end after day 20, so day 20 of month 11 leads to day 1 of month 0 a year later,
// while weekday 6 wraps to 0 independently of the date.
TEST_F(DayCycle, theCalendarRollsDaysMonthsYearsAndWeekdaysOnTheirOwnCycles) {
    DayCycleManager& c = Load();
    struct Case {
        Year from, to;
        Seasons season;
    } cases[] = {
        {{2026, 11, 6, 20}, {2027, 0, 0, 1}, Seasons::Winter},  // 20 December, Sunday -> 1 January, Monday
        {{2026, 2, 1, 20}, {2026, 3, 2, 1}, Seasons::Spring},   // 20 March -> 1 April, same year
        {{2026, 5, 5, 7}, {2026, 5, 6, 8}, Seasons::Summer},    // within June, Saturday -> Sunday
        {{2026, 7, 3, 20}, {2026, 8, 4, 1}, Seasons::Autumn},   // 20 August -> 1 September
        {{2026, 10, 6, 19}, {2026, 10, 0, 20}, Seasons::Autumn},
    };
    for (const Case& k : cases) {
        // Only the calendar is set, so season still holds the previous row's value. The June row
        // follows a spring one and passes only if NextDay works out the season even when the month
        // stays the same.
        c.year = k.from;
        c.SetTime(33);
        c.NextDay();
        EXPECT_EQ(c.year, k.to) << "from day " << k.from.day << " of month " << k.from.currentMonth;
        EXPECT_EQ(c.season, k.season);
        EXPECT_EQ(c.GetCurrentTime(), 0);
        EXPECT_EQ(Label("Date"), DayCycleManager::DateLabel(k.to));
    }
}

// Winter straddles the turn of the year: months 11, 0 and 1. The other seasons take three months
// each, starting at month 2.
TEST_F(DayCycle, seasonsFollowTheMonthsAndUnknownMonthsReadAsAutumn) {
    const Seasons expected[] = {Seasons::Winter, Seasons::Winter, Seasons::Spring, Seasons::Spring,
                                Seasons::Spring, Seasons::Summer, Seasons::Summer, Seasons::Summer,
                                Seasons::Autumn, Seasons::Autumn, Seasons::Autumn, Seasons::Winter};
    for (int m = 0; m < 12; ++m) EXPECT_EQ(DayCycleManager::SeasonOfMonth(m), expected[m]) << "month " << m;
    EXPECT_EQ(DayCycleManager::SeasonOfMonth(12), Seasons::Autumn);
    EXPECT_EQ(DayCycleManager::SeasonOfMonth(-1), Seasons::Autumn);
}

TEST_F(DayCycle, onlyOwnedHousesWithAPaymentPayAndOnlyOnTheFirstOfAMonth) {
    DayCycleManager& c = Load(ClockScene("StandInClock", R"(,
      {"name": "Owned", "components": [{"type": "StandInHouse", "isPurchased": true, "payment": 300}]},
      {"name": "Owned free", "components": [{"type": "StandInHouse", "isPurchased": true, "payment": 0}]},
      {"name": "For sale", "components": [{"type": "StandInHouse", "isPurchased": false, "payment": 300}]})"));
    auto paid = [&](const char* house) { return scene().Find(house)->GetComponent<StandInHouse>()->paid; };
    // From 18 the calls give days 19, 20, 1 and 2. The count rises on the third call alone, so
    // reaching day 20 does not charge anyone and neither does the day after the first.
    c.year.day = 18;
    c.NextDay();  // 19
    c.NextDay();  // 20
    EXPECT_EQ(paid("Owned"), 0);
    c.NextDay();  // 1 of the next month
    EXPECT_EQ(paid("Owned"), 1);
    EXPECT_EQ(paid("Owned free"), 0);
    EXPECT_EQ(paid("For sale"), 0);
    c.NextDay();
    EXPECT_EQ(paid("Owned"), 1);
}

// The fraction is scaled to 1440 minutes and cut off, not rounded: 0.999 gives 1438.56, so 23:58.
// A full day would be minute 1440 and is held at 1439, or 23:59; negative fractions are held at 0.
TEST_F(DayCycle, theTimeLabelRunsFromMidnightToOneMinuteBeforeIt) {
    const struct {
        float fraction;
        const char* label;
    } cases[] = {{0, "00:00"},      {0.5f, "12:00"}, {13.5f / 24, "13:30"},
                 {0.999f, "23:58"}, {1, "23:59"},    {-0.1f, "00:00"}};
    for (const auto& k : cases) EXPECT_EQ(DayCycleManager::TimeLabel(k.fraction), k.label) << k.fraction;

    DayCycleManager& c = Load();
    EXPECT_EQ(Label("Clock"), "00:00");
    EXPECT_EQ(Label("Date"), "1 Monday\nJune 2026");
    c.SetTime(60);
    // Refreshes the label at once. Running a frame instead would push the time past 60 and start
    // the next day.
    c.ApplyLighting();
    EXPECT_EQ(Label("Clock"), "23:59");
}

TEST_F(DayCycle, theLightFollowsTheTimeEveryTwoSeconds) {
    DayCycleManager& c = Load();
    c.cycleDuration = 1440;  // one game minute a second
    c.SetTime(0);
    RunSeconds(1.5f);
    EXPECT_EQ(Label("Clock"), "00:00") << "not refreshed before 2 seconds";
    // The refresh comes when slightly less than two game minutes have passed since SetTime(0), and
    // the label drops the unfinished minute, hence 00:01.
    RunSeconds(0.6f);
    EXPECT_EQ(Label("Clock"), "00:01") << "refreshed 2 seconds after the scene started";
    RunSeconds(2);
    EXPECT_EQ(Label("Clock"), "00:03");
}

// The sun's forward is the way its light travels: straight up at midnight, straight down at noon.
// A quarter of the way through the day the curve is halfway between its keys, 0.1 + 0.9 * 0.5 =
// 0.55.
TEST_F(DayCycle, theSunTurnsOnceADayAndTheCurveSetsAllThreeIntensities) {
    DayCycleManager& c = Load();
    Light& sun = *c.sun;
    const struct {
        float fraction;
        Vector3 forward;
        float intensity;
    } cases[] = {{0, {0, 1, 0}, 0.1f}, {0.25f, {0, 0, 1}, 0.55f}, {0.5f, {0, -1, 0}, 1}, {0.75f, {0, 0, -1}, 0.55f}};
    for (const auto& k : cases) {
        c.SetTime(k.fraction * 60);
        c.ApplyLighting();
        const Vector3 f = sun.transform().forward();
        EXPECT_NEAR(glm::dot(f, k.forward), 1, 1e-4) << "fraction " << k.fraction;
        EXPECT_NEAR(sun.intensity, k.intensity, 1e-5);
        EXPECT_NEAR(RenderSettings::Of(scene()).ambientIntensity, k.intensity, 1e-5);
        EXPECT_NEAR(RenderSettings::Of(scene()).reflectionIntensity, k.intensity, 1e-5);
    }
}

// Four boxes split the 60 seconds into slices of 15, so 20 falls in the second slice (15 to 30)
// and 59 in the last (45 to 60).
TEST_F(DayCycle, skyBoxesShareTheDayAndTheEndOfTheDayKeepsTheLastOne) {
    DayCycleManager& c = Load();
    ASSERT_EQ(c.sky.size(), 4u);
    EXPECT_FLOAT_EQ(c.sky[1].time0, 15);
    EXPECT_FLOAT_EQ(c.sky[3].time1, 60);
    auto shown = [&] { return RenderSettings::Of(scene()).skybox; };
    c.SetTime(20);
    c.ApplyLighting();
    EXPECT_EQ(shown(), Material::Load("SkyDawn"));
    c.SetTime(59);
    c.ApplyLighting();
    EXPECT_EQ(shown(), Material::Load("SkyDusk"));
    // Puts in a sky that differs from the last slice's, so that keeping the current sky can be
    // told apart from setting SkyDusk again.
    RenderSettings::Of(scene()).skybox = Material::Load("SkyDay");
    c.SetTime(60);
    c.ApplyLighting();
    EXPECT_EQ(shown(), Material::Load("SkyDay")) << "no slice holds the very end of the day";
}

TEST_F(DayCycle, oneSkyBoxSpansTheDayAndNoneLeavesTheSkyAlone) {
    DayCycleManager& c = Load(Replaced(ClockScene(), kFourSkies, R"(["SkyNight"])"));
    ASSERT_EQ(c.sky.size(), 1u);
    EXPECT_EQ(c.sky[0].time0, 0);
    EXPECT_EQ(c.sky[0].time1, 60);

    // This load brings in a new manager, so the checks from here on go through d and not c.
    DayCycleManager& d = Load(Replaced(ClockScene(), kFourSkies, "[]"));
    EXPECT_TRUE(d.sky.empty());
    const auto before = RenderSettings::Of(scene()).skybox;
    d.SetTime(30);
    d.ApplyLighting();
    EXPECT_EQ(RenderSettings::Of(scene()).skybox, before);
}

TEST_F(DayCycle, aDayWithoutLengthOrACurveWithoutKeysIsLoggedAndStaysFinite) {
    // Has to exist before Load, since both errors are logged while the scene loads and runs its
    // first frame.
    LogCapture log;
    std::string bad = Replaced(ClockScene(), R"("cycleDuration": 60)", R"("cycleDuration": 0)");
    bad = Replaced(bad, R"({"time": 0.5, "value": 1}, {"time": 0, "value": 0.1}, {"time": 1, "value": 0.1})", "");
    DayCycleManager& c = Load(bad);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cycleDuration 0 is not a positive length of day"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "lightingIntensity has no keys"));
    EXPECT_EQ(c.cycleDuration, 60);
    // Longer than the two-second refresh, so the lighting also runs from the regular update with
    // the replaced day length and the empty curve, which reads as 0.
    RunSeconds(2.5f);
    EXPECT_EQ(c.sun->intensity, 0);
    EXPECT_TRUE(std::isfinite(c.sun->transform().forward().y));
}

}  // namespace
