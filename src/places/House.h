#pragma once
// A home. Owned or not (owning unlocks the main door and brings the computer); an owned house
// with a payment pays it on the first day of every month, burnt or not. A fire burns 150 s,
// leaves a heap of coal and gives the player the replacement house, then dies down 150 s later.
//
//   fields      fire, fireLight, house, coal, audioSource, mainDoor, payment, newHouse, isBurned,
//               isPurchased, pcHere, player, pcHome
//   operations  HousePayment, Load, OpenHouse, FireHouse, ChangePcPosition
#include <vector>

#include "engine/core/Component.h"
#include "places/NewTransform.h"

class AudioSource;
class Light;
class ParticleSystem;
class PlayerStats;
class SimpleDoor;

class House : public Component {
    OUTSKIRTS_COMPONENT(House)
public:
    /// Flames and smoke.
    std::vector<Ref<ParticleSystem>> fire;
    /// The glow of the fire.
    Ref<Light> fireLight;
    /// The intact building.
    Ref<Object> house;
    /// The burnt remains, inactive until burnt.
    Ref<Object> coal;
    /// The fire's sound.
    Ref<AudioSource> audioSource;
    /// Locked until the house is owned.
    Ref<SimpleDoor> mainDoor;
    /// Charged on the first day of every month while owned; 0 is free.
    int payment = 0;
    /// Given after a fire.
    Ref<House> newHouse;
    bool isBurned = false;
    bool isPurchased = false;
    /// The computer stands here.
    bool pcHere = false;
    /// Found on "Player".
    Ref<PlayerStats> player;
    /// Where the computer's pieces stand in this house.
    std::vector<NewTransform> pcHome;

    /// Seconds the house burns before it falls, and then before the fire is out.
    static constexpr float kBurnSeconds = 150;

    void Fields(FieldVisitor& f) override;
    void Start() override;

    /// Charges the month's payment.
    void HousePayment();
    /// Applies the stored state (burnt, computer, owned), in that order.
    void Load();
    /// Makes the house owned: the main door unlocks and the computer belongs here.
    void OpenHouse();
    /// Starts the fire.
    void FireHouse();
    /// Puts the computer's pieces where this house wants them.
    void ChangePcPosition();

private:
    Routine Fire();
    void FindPlayer();
};
