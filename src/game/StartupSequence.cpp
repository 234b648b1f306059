#include "game/StartupSequence.h"

#include "engine/core/SceneManager.h"
#include "engine/data/ComponentRegistry.h"

namespace {
void Show(Ref<Object>& o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void StartupSequence::Start() { StartRoutine(Run()); }

Routine StartupSequence::Run() {
    Show(logo, true);
    Show(notice, false);
    co_await Wait::Seconds(logoSeconds);
    Show(logo, false);
    Show(notice, true);
    co_await Wait::Seconds(noticeSeconds);
    SceneManager::LoadScene(nextScene);
}

OUTSKIRTS_REGISTER_COMPONENT(StartupSequence);
