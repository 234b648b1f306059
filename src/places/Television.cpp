/*
 * Turns an identifier into a file of the "Videos" folder, plays it, and puts failures on the
 * screen as a timed message. A click either stops the running video or hands this television to
 * the menu, which calls PlayVideo and then runs Timer. Start decides once, through isReady,
 * whether clicks do anything at all.
 */
#include "places/Television.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/platform/Paths.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "places/TVManager.h"

namespace fs = std::filesystem;

void Television::Fields(FieldVisitor& f) {
    f("player", player)("manager", manager)("message", message)("messageBoard", messageBoard)("isReady", isReady);
}

void Television::Start() {
    if (!manager) manager = gameObject().scene().FindObjectOfType<TVManager>(true);
    ShowMessage(false);
    // Overwrites whatever value the field was loaded with. PerformAction uses player and manager
    // without testing them again, so it relies on this check.
    isReady = player && manager;
    if (!isReady) Log::Error("Television {}: no video player or no menu; it stays off", gameObject().name);
}

void Television::PerformAction() {
    if (!isReady) return;
    // Only the player is stopped here; the running Timer darkens the screen once isPlaying turns
    // false.
    if (player->isPlaying()) {
        player->Stop();
        return;
    }
    manager->ActivateMenu(this);
}

std::string Television::VideoPath(const std::string& identifier) {
    // The identifier is typed by the player: a bare file name only, never a way out of the folder.
    if (identifier.empty() || identifier == "." || identifier == ".." ||
        identifier.find_first_of("/\\") != std::string::npos || identifier.find('\0') != std::string::npos)
        return "";
    const fs::path dir = fs::path(Paths::InData("Videos"));
    std::error_code ec;
    // The exact file name wins over a match without extension, so "news" finds a file called just
    // "news" before "news.mp4".
    const fs::path exact = dir / identifier;
    if (fs::is_regular_file(exact, ec)) return exact.string();
    // With the error code, a folder that cannot be opened yields an empty loop and the result "".
    // If "news.mp4" and "news.avi" both exist, "news" takes whichever the directory lists first,
    // an order the standard leaves open.
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file(ec) && e.path().stem() == identifier) return e.path().string();
    return "";
}

bool Television::PlayVideo(const std::string& identifier) {
    const std::string path = VideoPath(identifier);
    if (path.empty()) {
        Log::Error("Television: no video \"{}\" in {}", identifier, Paths::InData("Videos"));
        Show("No video \"" + identifier + "\"");
        return false;
    }
    std::string error;
    if (!player->Play(path, &error)) {
        Log::Error("Television: {} does not play: {}", path, error);
        Show("Cannot play \"" + identifier + "\"");
        return false;
    }
    // Clears an earlier failure message that may still be showing, so it does not cover the video.
    ShowMessage(false);
    return true;
}

void Television::ShowMessage(bool on) {
    if (Text* m = message.get()) m->gameObject().SetActive(on);
    if (Object* b = messageBoard.get()) b->SetActive(on);
}

void Television::Show(const std::string& text) {
    if (Text* m = message.get()) m->text = text;
    ShowMessage(true);
    // The previous countdown has to end first: a message shown 3 seconds after another would
    // otherwise vanish after 1 second instead of 4.
    StopRoutine(messageRoutine_);
    messageRoutine_ = StartRoutine(HideMessage());
}

Routine Television::HideMessage() {
    co_await Wait::Seconds(kMessageSeconds);
    ShowMessage(false);
}

Routine Television::Timer() {
    // Checks once per frame, so the same path serves a video that ended and one that a click
    // stopped.
    VideoPlayer* p = player.get();
    while (p && p->isPlaying()) co_await Wait::Frame();
    // Off: the screen goes back to its dark glass.
    if (p)
        if (MeshRenderer* r = p->targetRenderer.get())
            if (auto m = r->material()) {
                m->mainTexture = nullptr;
                m->color = Color(0.06f, 0.08f, 0.09f, 1);
            }
}

OUTSKIRTS_REGISTER_COMPONENT(Television);
