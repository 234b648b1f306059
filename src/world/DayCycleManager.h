#pragma once
// The game's only clock: time of day, the calendar (20-day months, 12 months, a 7-day week on
// its own cycle) and the season. Every frame the time advances by the scaled frame time (so a
// paused game stops it); past the end of the day the calendar moves on. Every 2 seconds the
// sky-box, the time label, the sun's angle and the light intensity follow the time.
//
//   fields      skyboxes / sky, sun, cycleDuration, lightingIntensity, time, yearText / timeTxt,
//               year, weatherManager, season
//   operations  AddTime / GetCurrentTime / SetTime / NextDay / CheckSeason / UpdateText
//   derived     Fraction / Hour / Minute / TimeLabel / DateLabel / SeasonOfMonth
//   notified    the season switcher (UpdateWeather); houses, the junkyard, the browser's currency
//               and the map are marked calls for the issues that bring them
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "world/Sky.h"
#include "world/Year.h"

class Light;
class Material;
class Text;
class WeatherManager;

enum class Seasons { Winter = 0, Spring, Summer, Autumn };

class DayCycleManager : public Component {
    OUTSKIRTS_COMPONENT(DayCycleManager)
public:
    /// Sky-box materials in the order they follow each other through the day.
    std::vector<std::shared_ptr<Material>> skyboxes;
    /// Built from skyboxes at scene start: equal slices of the day.
    std::vector<Sky> sky;
    Ref<Light> sun;
    /// Real (scaled frame) seconds per game day.
    float cycleDuration = 60;
    /// Sun, ambient and reflection intensity over the fraction of the day (0..1).
    AnimationCurve lightingIntensity;
    /// Seconds since midnight, 0..cycleDuration.
    float time = 0;
    Ref<Text> yearText;
    Ref<Text> timeTxt;
    Year year;
    Ref<WeatherManager> weatherManager;
    Seasons season = Seasons::Winter;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- operations ---------------------------------------------------------------------
    /// Adds time; a run past the end of the day is settled by the next frame (surplus dropped).
    void AddTime(float addTime) { time += addTime; }
    float GetCurrentTime() const { return time; }
    void SetTime(float newTime) { time = newTime; }
    /// Advances the calendar by one day and starts it at midnight.
    void NextDay();
    /// Takes the season from the month and tells the season switcher.
    void CheckSeason();
    /// Refreshes the date label (and rolls the browser's currency rate once that exists).
    void UpdateText();
    /// Applies the time of day now: sky-box, time label, sun angle, light intensity.
    void ApplyLighting();

    // ---- derived ------------------------------------------------------------------------
    /// time / cycleDuration.
    float Fraction() const;
    /// Hour of a day fraction, 0..23.
    static int Hour(float fraction);
    /// Minute of a day fraction, 0..59.
    static int Minute(float fraction);
    /// "HH:MM" of a day fraction.
    static std::string TimeLabel(float fraction);
    /// "day Weekday\nMonth year".
    static std::string DateLabel(const Year& y);
    /// The season of a Months value (Autumn for values outside 0..11).
    static Seasons SeasonOfMonth(int month);

    /// Calls HousePayment on every house of `houses` that is purchased with a non-zero payment.
    template <class House>
    static void PayHouses(const std::vector<House*>& houses) {
        for (House* h : houses)
            if (h->isPurchased && h->payment != 0) h->HousePayment();
    }

protected:
    /// The first of a month: every owned house with a payment pays (virtual for stand-in houses).
    virtual void PayMonthlyBills();

private:
    void BuildSky();
    Routine Lighting();
};
