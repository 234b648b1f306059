/*
 * Shows two objects in turn and then loads the next scene; a coroutine does the timing while
 * Update only raises the skip flag.
 */
#include "game/StartupSequence.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"

namespace {
void Show(Ref<Object>& o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void StartupSequence::Start() { StartRoutine(Run()); }

void StartupSequence::Update() {
    bool tapped = false;
    for (int i = 0; i < Input::touchCount(); ++i) tapped |= Input::GetTouch(i).phase == TouchPhase::Began;
    skipped_ |= Input::anyKeyDown() || tapped;
}

Wait::Awaiter StartupSequence::ShowFor(float seconds) {
    const double end = Time::time() + seconds;
    // skipped_ is never cleared, so one press during the logo also ends the notice's wait.
    // Otherwise a 3 second wait begun at time 10 ends at 13.
    return Wait::Until([this, end] { return skipped_ || Time::time() >= end; });
}

Routine StartupSequence::Run() {
    Show(logo, true);
    Show(notice, false);
    co_await ShowFor(logoSeconds);
    Show(logo, false);
    Show(notice, true);
    co_await ShowFor(noticeSeconds);
    SceneManager::LoadScene(nextScene);
}

OUTSKIRTS_REGISTER_COMPONENT(StartupSequence);
