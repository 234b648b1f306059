#pragma once
// The first scene: the logo, then the notice screen, then the main menu.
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

private:
    Routine Run();
};
