#pragma once
// The television's menu: the identifier of a video to play, with Play and Cancel. While it shows,
// the mouse cursor is free (on computers).
//
//   fields     menu (the panel), inputField (the identifier), tv (the television being operated)
//   operations ActivateMenu(currentTV), Play, Cancel (bound to the menu's buttons)
#include "engine/core/Component.h"

class InputField;
class Television;

class TVManager : public Component {
    OUTSKIRTS_COMPONENT(TVManager)
public:
    Ref<Object> menu;
    Ref<InputField> inputField;
    Ref<Television> tv;

    void Fields(FieldVisitor& f) override;

    /// Remembers the television and shows the menu.
    void ActivateMenu(Television* currentTV);
    /// Plays the identifier on the television and hides the menu.
    void Play();
    /// Hides the menu.
    void Cancel();

private:
    void ShowMenu(bool show);
};
