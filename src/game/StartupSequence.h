#pragma once
// The first scene: the logo, then the notice screen, then the main menu. Any key, click, gamepad
// button or tap goes straight to the menu.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class StartupSequence : public Component {
    OUTSKIRTS_COMPONENT(StartupSequence)
public:
    Ref<Object> logo;
    Ref<Object> notice;
    float logoSeconds = 3;
    float noticeSeconds = 5;
    std::string nextScene = "Menu";

    void Fields(FieldVisitor& f) override {
        f("logo", logo)("notice", notice)("logoSeconds", logoSeconds)("noticeSeconds", noticeSeconds)("nextScene",
                                                                                                      nextScene);
    }
    void Start() override;
    void Update() override;

private:
    Routine Run();
    /// Waits `seconds` or until the player skips.
    Wait::Awaiter ShowFor(float seconds);
    bool skipped_ = false;
};
