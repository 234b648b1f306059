#pragma once
// A push button: onClick fires when a press on it is released over it.
//
//   scene file:  { "type": "Button", "onClick": [ { "target": "GameManager",
//                  "component": "GameManager", "method": "ExitGame" } ] }
//   code:        button->onClick.AddListener([this] { SpawnItem(i); });
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

class Button : public Selectable {
    OUTSKIRTS_COMPONENT(Button)
public:
    UiEvent<> onClick;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void OnPointerUp(const PointerEvent& e, bool click) override;
    /// Clicks it from code, as a player's click would (nothing when not interactable).
    void Press();
};
