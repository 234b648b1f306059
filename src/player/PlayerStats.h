#pragma once
// The player's body and purse, on "Player": hunger, thirst, energy, bladder and drunkenness,
// money, work level and fishing supplies. Needs drain and are shown every fixed step; a need
// that runs out, or a hard knock, ends the game with the death screen and a fade to "Menu".
//
//   needs      the *Level fields, read and written directly by food, drink, the bed and the
//              computer; caps are applied at the next fixed step
//   money      ChangeMoney is the only way money changes anywhere in the game; it never
//              refuses, so callers check `money` before paying
//   death      Death(cause) with a cause number (see DeathCause); collisions call it themselves
//   urinating  the virtual button "Urine" or Urine() empties the bladder over time
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/TranslatedText.h"

class AudioClip;
class Camera;
class Image;
class ParticleSystem;
class Text;

/// Indexes of PlayerStats::deathCauses (3 is never raised).
enum class DeathCause { Hunger = 0, Thirst = 1, Exhaustion = 2, Impact = 4, Train = 5 };

class PlayerStats : public Component {
    OUTSKIRTS_COMPONENT(PlayerStats)
public:
    // ---- purse and progress --------------------------------------------------------------
    /// Balance in whole units of the game's currency.
    int money = 0;
    /// Jobs completed.
    int workLevel = 0;
    /// Bait for fishing.
    int fishingWorms = 0;
    /// Owns a fishing rod (enables the third tool slot).
    bool haveFishingRod = false;

    // ---- needs (levels 0..cap, speeds in units per second) ------------------------------
    float hungerLevel = 100;  ///< satiety, 0..180
    float hungerSpeed = 1;
    float thirstLevel = 100;  ///< 0..140
    float thirstSpeed = 1;
    float energyLevel = 100;  ///< 0..100
    float energySpeed = 1;
    /// Bladder, 0..100 while not urinating; only drinks raise it.
    float urineLevel = 0;
    /// 0..1; above zero the view sways and the vignette shows.
    float drunkLevel = 0;
    /// Sway in degrees per second at full drunkenness.
    float drunkSpeed = 1;
    /// Drunkenness lost per second.
    float soberingSpeed = 0.006f;
    /// +1 or -1: the way the view sways now.
    int drunkRotateDirection = 1;
    /// Urinating now.
    bool isUrine = false;
    /// Collision speed (m/s) above which the player dies.
    float deathImpactValue = 100;

    // ---- display ------------------------------------------------------------------------
    Ref<Image> hungerBar, thirstBar, energyBar, urineBar;
    /// The balance.
    Ref<Text> moneyTxt;
    /// The money-change popup.
    Ref<Text> moneyCountChangeTXT;
    /// Played on every money change through the main camera's audio source.
    std::shared_ptr<AudioClip> moneySfx;
    /// Colour of the current popup.
    Color moneyColor = Color::White();
    Ref<ParticleSystem> urineParticle;
    /// The view rig swayed while drunk.
    Ref<Transform> drunkCamera;
    /// White overlay whose opacity is drunkLevel.
    Ref<Image> drunkVignette;
    /// The sleep hint, shown by the bed.
    Ref<Object> sleepText;
    /// Full-screen black for the death fade and for sleeping.
    Ref<Image> blackScreen;
    Ref<Text> deathCauseTxt;
    /// One message per DeathCause index, one translation per language (at least six entries).
    std::vector<TranslatedText> deathCauses;
    /// The main camera, taken at the first frame.
    Ref<Camera> main;

    void Fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& c) override;

    // ---- operations ---------------------------------------------------------------------
    /// Adds `count` (negative to pay) to money, plays the sound and shows the popup.
    void ChangeMoney(int count);
    /// Shows the message of cause `causeNum` and fades to the menu.
    void Death(int causeNum);
    /// Starts urinating (the touch button); nothing while already urinating.
    void Urine();

    /// True from the first Death call on.
    bool dying() const { return dying_; }

private:
    void DrainNeeds(float dt);
    void Sway(float dt);
    void ShowBalance();
    void ShowDeathMessage(int causeNum);
    Routine MoneyPopup();
    Routine Urinating();
    Routine FadeToMenu();

    RoutineHandle moneyRoutine_;
    bool dying_ = false;
    bool urinePressed_ = false;
    long lastFixedFrame_ = -1;
};
