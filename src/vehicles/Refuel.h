#pragma once
// A fuel pump (an "Action"-button interactable on the pump): "Action" takes its nozzle into the
// player's hand and hangs it back; only one nozzle can be in hand. With the nozzle in hand the
// interaction ray fills tanks and canisters of the pump's fuel and runs up the pump's bill.
// A tanker pump (`onlyForCisterns`) fills only tanks without an engine and charges nothing.
// The bill goes to the station shop's till (`shop`, else the first shop named `shopName`); a
// pump without a shop keeps it in its own fuelPaymentAmount.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "player/ActionButtonInteractable.h"
#include "vehicles/FuelType.h"

class AudioClip;
class AudioSource;
class FirstPersonMovement;
class Shop;

class Refuel : public ActionButtonInteractable {
    OUTSKIRTS_COMPONENT(Refuel)
public:
    /// The player controller, found at the first frame on "Player".
    Ref<FirstPersonMovement> player;
    /// The nozzle hanging on the pump, hidden while in hand.
    Ref<Object> fuelPumpModel;
    FuelType fuelType = FuelType::Petrol;
    /// The player holds this pump's nozzle.
    bool playerIsRefueling = false;
    /// Fills only tanks without an engine (a tanker's cargo tank), for free.
    bool onlyForCisterns = false;
    /// Money owed for the fuel drawn so far, while the pump has no shop.
    float fuelPaymentAmount = 0;
    /// The station shop whose till takes the bill (found by shopName when the scene starts).
    Ref<Shop> shop;
    std::string shopName = "Fuel station";
    /// The clack of the nozzle taken off or put on its hook, played on `effects`.
    Ref<AudioSource> effects;
    std::shared_ptr<AudioClip> nozzleSound;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void PerformAction() override;

    /// Takes the nozzle, or hangs it back when it is this pump's.
    void Action();
    /// Money owed for one portion of this pump's fuel.
    float PortionPrice() const;
    /// Puts one portion on the bill.
    void Bill();
};
