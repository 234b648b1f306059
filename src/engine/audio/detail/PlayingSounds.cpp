/*
 * Keeps two lists: tracked sources, which it doesn't own, and free one-shots, which it does.
 * SyncAll updates the sources first, then destroys the one-shots that report they are done, while
 * Clear empties only the second list. Neither list has a lock, so calls belong on one thread.
 */
#include "engine/audio/detail/PlayingSounds.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/detail/Voice.h"

namespace {
std::vector<AudioSource*>& Sources() {
    static std::vector<AudioSource*> sources;
    return sources;
}
std::vector<std::unique_ptr<Voice>>& FreeVoices() {
    static std::vector<std::unique_ptr<Voice>> voices;
    return voices;
}
}  // namespace

void PlayingSounds::Track(AudioSource* s) { Sources().push_back(s); }
// Removes every entry for the source, as Track doesn't check for duplicates.
void PlayingSounds::Untrack(AudioSource* s) { std::erase(Sources(), s); }
void PlayingSounds::AddFree(std::unique_ptr<Voice> v) { FreeVoices().push_back(std::move(v)); }

void PlayingSounds::SyncAll() {
    // A source that has finished takes itself off the list while we walk it: walk a copy.
    const std::vector<AudioSource*> sources = Sources();
    for (AudioSource* s : sources) s->SyncVoices();
    std::erase_if(FreeVoices(), [](const std::unique_ptr<Voice>& v) { return v->ReleaseIfDone(); });
}

void PlayingSounds::Clear() { FreeVoices().clear(); }
