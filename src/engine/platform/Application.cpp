#include "engine/platform/Application.h"

#include <SDL.h>

#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#ifndef OUTSKIRTS_VERSION
#define OUTSKIRTS_VERSION "0.0.0"
#endif

std::string Application::version() { return OUTSKIRTS_VERSION; }

namespace {
struct QuitHandlers {
    int nextId = 1;
    std::vector<std::pair<int, std::function<bool()>>> list;
};
QuitHandlers& Handlers() {
    static QuitHandlers h;
    return h;
}
}  // namespace

void Application::Quit() {
    if (App* app = App::Current()) app->Quit(0);
}

void Application::RequestQuit() {
    // A copy: a handler may add or remove handlers (a scene load) while it is asked.
    const auto handlers = Handlers().list;
    for (const auto& [id, handler] : handlers)
        if (!handler()) return;
    Quit();
}

int Application::AddWantsToQuit(std::function<bool()> handler) {
    const int id = Handlers().nextId++;
    Handlers().list.emplace_back(id, std::move(handler));
    return id;
}

void Application::RemoveWantsToQuit(int id) {
    std::erase_if(Handlers().list, [id](const auto& h) { return h.first == id; });
}

bool Application::OpenURL(const std::string& url) {
    // Only web addresses: anything else (a file path, a program) is not ours to open.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::Error("Not a web address: {}", url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("Cannot open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

void Application::UnloadUnusedAssets() {
    // Asset caches keep every loaded key; drop those that no scene object holds any more.
    Material::UnloadUnused();
    Texture::UnloadUnused();
    AudioClip::UnloadUnused();
}
