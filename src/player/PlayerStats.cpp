/*
 * Runs the needs down, rocks the view while drunk, changes the balance and ends the game on death.
 * Update only keeps a button release for FixedUpdate, which starts urinating, then shows the
 * balance, drains the needs and sways the view. The slow effects (money popup, emptying bladder,
 * death fade) are routines that wait frame by frame beside these steps and share fields with them,
 * such as urineLevel and isUrine. Drained needs and collisions both end in Death.
 */
#include "player/PlayerStats.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Cursor.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/MethodRegistry.h"
#include "engine/ui/Text.h"
#include "game/LocalizationManager.h"

namespace {

// The bars are full at 100, so hunger and thirst can hold a reserve that does not show: at hunger
// 150 and speed 1, the bar starts to move after 50 seconds.
constexpr float kHungerCap = 180, kThirstCap = 140, kEnergyCap = 100, kBladderCap = 100;
// The view rocks within this many degrees at full drunkenness.
constexpr float kSwayLimit = 12;

/// Lowers a need by `dt` × `speed`, caps it and shows it; true when it has run out.
bool Drain(float& level, float speed, float cap, float dt, Image* bar) {
    // The cap is applied after the drain, so a meal that goes above it is cut here: hunger 200 at
    // speed 1 and a step of 0.02 becomes 199.98, then 180.
    level = math::Clamp(level - dt * speed, 0, cap);
    if (bar) bar->fillAmount = math::Clamp01(level / 100);
    return level <= 0;
}

/// Adds without wrapping round: a purse at the limit stays there.
int SaturatingAdd(int a, int b) {
    // Summed in 64 bits, since an int sum could overflow before the clamp: 2147483647 + 1 stays
    // 2147483647.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// How fast the bladder empties at a level, and how thick the stream looks: strong, weaker, a trickle.
struct UrineFlow {
    float perSecond, particlesPerSecond;
};
// The limits belong to the weaker flow: exactly 30 gives 6 a second. A bladder of 100 takes about
// 7 + 3.3 + 5 seconds, some 15 in all.
UrineFlow FlowAt(float level) {
    if (level > 30) return {10, 100};
    if (level > 10) return {6, 50};
    return {2, 5};
}

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

}  // namespace

void PlayerStats::Fields(FieldVisitor& f) {
    f("money", money)("workLevel", workLevel)("fishingWorms", fishingWorms)("haveFishingRod", haveFishingRod);
    f("hungerLevel", hungerLevel)("hungerSpeed", hungerSpeed)("thirstLevel", thirstLevel)("thirstSpeed", thirstSpeed);
    f("energyLevel", energyLevel)("energySpeed", energySpeed)("urineLevel", urineLevel)("drunkLevel", drunkLevel);
    f("drunkSpeed", drunkSpeed)("soberingSpeed", soberingSpeed)("drunkRotateDirection", drunkRotateDirection);
    f("isUrine", isUrine)("deathImpactValue", deathImpactValue);
    f("hungerBar", hungerBar)("thirstBar", thirstBar)("energyBar", energyBar)("urineBar", urineBar);
    f("moneyTxt", moneyTxt)("moneyCountChangeTXT", moneyCountChangeTXT)("moneySfx", moneySfx)("moneyColor", moneyColor);
    f("urineParticle", urineParticle)("drunkCamera", drunkCamera)("drunkVignette", drunkVignette);
    f("sleepText", sleepText)("blackScreen", blackScreen)("deathCauseTxt", deathCauseTxt)("deathCauses", deathCauses);
    f("main", main);
}

void PlayerStats::Start() { main = Camera::main(); }

// A release in a frame without a fixed step is kept for the next step, so no tap is lost.
void PlayerStats::Update() {
    // Equal frame numbers mean that FixedUpdate has run in this frame and read the button itself;
    // keeping the release as well would call Urine once more in the next step.
    if (lastFixedFrame_ != Time::frameCount() && Input::GetButtonUp("Urine")) urinePressed_ = true;
}

void PlayerStats::FixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    if (urinePressed_ || Input::GetButtonUp("Urine")) Urine();
    urinePressed_ = false;
    lastFixedFrame_ = Time::frameCount();
    ShowBalance();
    DrainNeeds(dt);
    Sway(dt);
}

void PlayerStats::ShowBalance() {
    if (Text* t = moneyTxt.get()) t->text = "Money: " + std::to_string(money) + " \u0420";
}

// Each need that has run out calls Death again, so of several the last one's message stays.
void PlayerStats::DrainNeeds(float dt) {
    if (Drain(hungerLevel, hungerSpeed, kHungerCap, dt, hungerBar.get())) Death(static_cast<int>(DeathCause::Hunger));
    if (Drain(thirstLevel, thirstSpeed, kThirstCap, dt, thirstBar.get())) Death(static_cast<int>(DeathCause::Thirst));
    if (Drain(energyLevel, energySpeed, kEnergyCap, dt, energyBar.get()))
        Death(static_cast<int>(DeathCause::Exhaustion));
    // During a stream the level is left to Urinating, which sets it to 0 at the end; the cap waits
    // until then.
    if (!isUrine) urineLevel = math::Clamp(urineLevel, 0, kBladderCap);
    if (Image* bar = urineBar.get()) bar->fillAmount = math::Clamp01(urineLevel / 100);
}

void PlayerStats::Sway(float dt) {
    Transform* rig = drunkCamera.get();
    Image* vignette = drunkVignette.get();
    if (drunkLevel <= 0) {
        // The sway may end off centre, so a sober player's view is set straight here.
        if (rig) rig->setLocalRotation(Quaternion(1, 0, 0, 0));
        if (vignette) vignette->color = WithAlpha(Color::White(), 0);
        return;
    }
    // At the default 0.006 per second, full drunkenness lasts about 167 seconds.
    drunkLevel = math::Clamp01(drunkLevel - dt * soberingSpeed);
    if (rig) {
        const float a = dt * drunkSpeed * drunkLevel * static_cast<float>(drunkRotateDirection);
        rig->Rotate(Vector3(a, a, a));
        // DeltaAngle gives a signed angle, so a pitch of 350 reads as -10 and can be compared with
        // both limits.
        const float pitch = math::DeltaAngle(0, rig->localEulerAngles().x);
        // The limit shrinks with sobering, 12 degrees at level 1 and 6 at 0.5, so the pitch may
        // come to lie outside it. Setting the direction, rather than flipping it, keeps the view
        // turning back until it is inside.
        if (pitch >= kSwayLimit * drunkLevel)
            drunkRotateDirection = -1;
        else if (pitch <= -kSwayLimit * drunkLevel)
            drunkRotateDirection = 1;
    }
    if (vignette) vignette->color = WithAlpha(Color::White(), drunkLevel);
}

void PlayerStats::OnCollisionEnter(const Collision& c) {
    // Speed is tested first, so a hit by a train above the limit counts as Impact; the tag matters
    // only at or below it.
    if (math::Length(c.relativeVelocity) > deathImpactValue)
        Death(static_cast<int>(DeathCause::Impact));
    else if (c.gameObject && c.gameObject->tag == "Train")
        Death(static_cast<int>(DeathCause::Train));
}

// ---- money --------------------------------------------------------------------------------

void PlayerStats::ChangeMoney(int count) {
    // Ends the previous popup's routine; otherwise two would fade the same text and the old one
    // would dim the new amount early.
    StopRoutine(moneyRoutine_);
    money = SaturatingAdd(money, count);
    if (Camera* cam = main.get())
        if (auto* source = cam->GetComponent<AudioSource>()) source->PlayOneShot(moneySfx);
    // A negative count brings its own minus sign. The popup shows the requested change, even if
    // the balance stopped at its limit.
    if (Text* popup = moneyCountChangeTXT.get()) popup->text = (count > 0 ? "+" : "") + std::to_string(count) + " P";
    moneyColor = count > 0 ? Color::Green() : count < 0 ? Color::Red() : Color::White();
    moneyRoutine_ = StartRoutine(MoneyPopup());
}

Routine PlayerStats::MoneyPopup() {
    if (Text* popup = moneyCountChangeTXT.get()) popup->color = moneyColor;
    const Color target = WithAlpha(moneyColor, 0);
    co_await Wait::Seconds(2);
    const double start = Time::time();
    for (;;) {
        Text* popup = moneyCountChangeTXT.get();
        if (!popup || popup->color.a <= 0) co_return;
        // The factor grows by 0.1 a second but acts on the colour already faded, so the fade is
        // much quicker than ten seconds: at 60 frames a second, about 5% of the opacity is left
        // after one second.
        popup->color = math::Lerp(popup->color, target, static_cast<float>((Time::time() - start) * 0.1));
        co_await Wait::Frame();
    }
}

// ---- urinating ----------------------------------------------------------------------------

// One stream at a time: a second start would empty the bladder twice as fast.
void PlayerStats::Urine() {
    if (!isUrine) StartRoutine(Urinating());
}

Routine PlayerStats::Urinating() {
    isUrine = true;
    if (ParticleSystem* effect = urineParticle.get()) effect->Play();
    for (;;) {
        co_await Wait::Frame();
        ParticleSystem* effect = urineParticle.get();
        // Tested before draining, so an empty bladder ends the stream at the first check, and a
        // level driven below zero is set back to 0.
        if (urineLevel <= 0) {
            if (effect) effect->Stop();
            urineLevel = 0;
            isUrine = false;
            co_return;
        }
        const UrineFlow flow = FlowAt(urineLevel);
        urineLevel -= flow.perSecond * Time::deltaTime();
        if (effect) effect->emissionRate = flow.particlesPerSecond;
    }
}

// ---- death --------------------------------------------------------------------------------

void PlayerStats::Death(int causeNum) {
    dying_ = true;
    ShowDeathMessage(causeNum);
    StartRoutine(FadeToMenu());
}

void PlayerStats::ShowDeathMessage(int causeNum) {
    Text* label = deathCauseTxt.get();
    if (!label) return;
    const int language = LocalizationManager::StoredLanguage();
    // The index is checked before deathCauses is read, as Death takes a plain int that need not be
    // a DeathCause.
    const bool known = causeNum >= 0 && causeNum < static_cast<int>(deathCauses.size());
    if (!known || !deathCauses[static_cast<size_t>(causeNum)].Has(language))
        Log::Error("No death message for cause {} in language {}", causeNum, language);
    else
        label->text = deathCauses[static_cast<size_t>(causeNum)].translations[static_cast<size_t>(language)];
    // Shown even when no message was found, with whatever text the label already had.
    label->gameObject().SetActive(true);
}

// Every Death call runs its own fade; the first to reach full black loads the menu.
Routine PlayerStats::FadeToMenu() {
    if (Image* black = blackScreen.get()) black->gameObject().SetActive(true);
    // Keeps the overlay's own colour and raises only its opacity. Without an overlay the loop ends
    // at once and the menu loads with no fade.
    const Color target = blackScreen ? WithAlpha(blackScreen->color, 1) : Color::Black();
    const double start = Time::time();
    for (;;) {
        Image* black = blackScreen.get();
        if (!black || black->color.a >= 1) break;
        // As in MoneyPopup, the factor acts on the colour already reached; it gets to 1 after 20
        // seconds, which bounds the fade.
        black->color = math::Lerp(black->color, target, static_cast<float>((Time::time() - start) * 0.05));
        co_await Wait::Frame();
    }
    Cursor::SetLocked(false);
    Cursor::SetVisible(true);
    SceneManager::LoadScene("Menu");
}

OUTSKIRTS_REGISTER_COMPONENT(PlayerStats);
OUTSKIRTS_REGISTER_METHOD(PlayerStats, Urine);
