/*
 * One counter, time, drives everything here. Update advances it and, once it passes the length of
 * the day, NextDay resets it and steps the calendar, bills, season and date label in that order.
 * Separately, the Lighting routine samples the same counter and applies the look of the hour, so a
 * jump made with SetTime or AddTime shows on its next pass unless ApplyLighting is called
 * directly. The weather manager is handed this object after the season has been set.
 */
#include "world/DayCycleManager.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"
#include "places/House.h"
#include "world/WeatherManager.h"

namespace {

constexpr std::array<const char*, 7> kWeekdays = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                  "Friday", "Saturday", "Sunday"};
constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};

// A value outside its enumeration prints as its number, so a damaged date still reads plainly.
template <size_t N>
std::string NameOf(const std::array<const char*, N>& names, int v) {
    return v >= 0 && v < static_cast<int>(N) ? std::string(names[static_cast<size_t>(v)]) : std::to_string(v);
}

}  // namespace

void Sky::Fields(FieldVisitor& f) { f("material", material)("time0", time0)("time1", time1); }

void DayCycleManager::Fields(FieldVisitor& f) {
    f("skyboxes", skyboxes)("sky", sky)("sun", sun)("cycleDuration", cycleDuration);
    f("lightingIntensity", lightingIntensity)("time", time)("yearText", yearText)("timeTxt", timeTxt);
    f("year", year)("weatherManager", weatherManager)("season", season);
}

void DayCycleManager::Awake() {
    // Written as a negated comparison so that NaN is caught along with zero and negative values;
    // infinity needs the second test. The day fraction and the sky slices are both computed from
    // this length.
    if (!(cycleDuration > 0) || !std::isfinite(cycleDuration)) {
        Log::Error("DayCycleManager on {}: cycleDuration {} is not a positive length of day; using 60 seconds",
                   gameObject().name, cycleDuration);
        cycleDuration = 60;
    }
    if (lightingIntensity.IsEmpty())
        Log::Error("DayCycleManager on {}: lightingIntensity has no keys; the light stays at 0", gameObject().name);
}

void DayCycleManager::Start() {
    // The junkyard issue restocks here: Junkyard->Spawn().
    if (Preferences::GetInt("Tutorial", 0) != 1) {
        // The map issue draws here: uiMap->GenerateMap(); uiMap->GenerateMarkers(false).
    }
    if (Light* s = sun.get()) s->transform().setEulerAngles({90, 0, 0});
    UpdateText();
    // The slices must exist before the lighting routine starts searching them.
    BuildSky();
    StartRoutine(Lighting());
    CheckSeason();
    if (WeatherManager* w = weatherManager.get()) w->UpdateWeather(*this);
}

void DayCycleManager::Update() {
    time += Time::deltaTime();
    if (time > cycleDuration) NextDay();
}

void DayCycleManager::NextDay() {
    time = 0;
    // The weekday ignores month ends. Twenty days are two weeks and six days, so a month that
    // starts on a Monday is followed by one that starts on a Sunday.
    year.currentWeekday = year.currentWeekday == static_cast<int>(Weekdays::Sunday) ? 0 : year.currentWeekday + 1;
    year.day = year.day == 20 ? 1 : year.day + 1;
    // Day 1 here can only mean that day 20 has just ended, so this block runs once a month. The
    // month moves on before the bills are paid, and the year only when the new month is January:
    // 20 December is followed by 1 January of the next year.
    if (year.day == 1) {
        year.currentMonth = year.currentMonth == static_cast<int>(Months::December) ? 0 : year.currentMonth + 1;
        PayMonthlyBills();
        if (year.currentMonth == static_cast<int>(Months::January)) year.year += 1;
    }
    CheckSeason();
    // The junkyard issue restocks here: Junkyard->Spawn().
    UpdateText();
}

// Looks the houses up in the scene at each payment instead of keeping a list that would have to be
// maintained.
void DayCycleManager::PayMonthlyBills() { PayHouses(gameObject().scene().FindObjectsOfType<House>()); }

Seasons DayCycleManager::SeasonOfMonth(int month) {
    // Months count from 0, so winter spans the turn of the year: 11, 0 and 1.
    switch (month) {
        case 11:
        case 0:
        case 1:
            return Seasons::Winter;
        case 2:
        case 3:
        case 4:
            return Seasons::Spring;
        case 5:
        case 6:
        case 7:
            return Seasons::Summer;
        default:
            return Seasons::Autumn;
    }
}

// Runs every day, not just when the month changes, so the weather manager gets a call per day. The
// season is stored first because the manager receives this object.
void DayCycleManager::CheckSeason() {
    season = SeasonOfMonth(year.currentMonth);
    if (WeatherManager* w = weatherManager.get()) w->UpdateWeather(*this);
}

std::string DayCycleManager::DateLabel(const Year& y) {
    return fmt::format("{} {}\n{} {}", y.day, NameOf(kWeekdays, y.currentWeekday), NameOf(kMonths, y.currentMonth),
                       y.year);
}

void DayCycleManager::UpdateText() {
    if (Text* t = yearText.get()) t->text = DateLabel(year);
    // The browser issue rolls its rate here: browserSites->SetCurrency().
}

// Not clamped: after AddTime the result can exceed 1 until the next Update ends the day. Hour and
// Minute do their own clamping.
float DayCycleManager::Fraction() const { return cycleDuration > 0 ? time / cycleDuration : 0; }

// The last instant of a day (time == cycleDuration, which does not yet end it) still reads
// 23:59, never 24:00.
int DayCycleManager::Hour(float fraction) { return static_cast<int>(math::Clamp(std::floor(fraction * 24), 0, 23)); }

int DayCycleManager::Minute(float fraction) {
    const int hour = Hour(fraction);
    // A fraction of 0.53 is 12.72 hours: hour 12, and 0.72 x 60 = 43.2 gives minute 43. At
    // fraction 1 the hour is held at 23, which leaves 60 minutes, held at 59.
    return static_cast<int>(math::Clamp(std::floor((fraction * 24 - static_cast<float>(hour)) * 60), 0, 59));
}

std::string DayCycleManager::TimeLabel(float fraction) {
    return fmt::format("{:02}:{:02}", Hour(fraction), Minute(fraction));
}

void DayCycleManager::BuildSky() {
    sky.clear();
    if (skyboxes.empty()) return;
    // Four sky-boxes in a 60-second day get 15 seconds each: 0 to 15, 15 to 30 and so on. A later
    // change of cycleDuration does not move these bounds.
    const float slice = cycleDuration / static_cast<float>(skyboxes.size());
    float t0 = 0;
    for (const auto& m : skyboxes) {
        sky.push_back({m, t0, t0 + slice});
        t0 += slice;
    }
}

void DayCycleManager::ApplyLighting() {
    // When time equals cycleDuration no slice need match, and the sky-box already showing stays. A
    // slice without a material keeps the previous one too.
    for (const Sky& s : sky)
        if (s.time0 <= time && time < s.time1) {
            if (s.material) RenderSettings::Of(gameObject().scene()).skybox = s.material;
            break;
        }
    const float f = Fraction();
    if (Text* t = timeTxt.get()) t->text = TimeLabel(f);
    const float intensity = lightingIntensity.Evaluate(f);
    RenderSettings& settings = RenderSettings::Of(gameObject().scene());
    settings.reflectionIntensity = intensity;
    settings.ambientIntensity = intensity;
    if (Light* s = sun.get()) {
        // The pitch is -90 degrees at midnight, 0 at 06:00, 90 at noon and 180 at 18:00.
        s->transform().setEulerAngles({f * 360 - 90, 0, 0});
        s->intensity = intensity;
    }
}

Routine DayCycleManager::Lighting() {
    for (;;) {
        // Applies before waiting, so the first pass needs no delay. In a 60-second day each
        // 2-second wait is 48 game minutes, which is how far the time label jumps.
        ApplyLighting();
        co_await Wait::Seconds(2);
    }
}

OUTSKIRTS_REGISTER_COMPONENT(DayCycleManager);
