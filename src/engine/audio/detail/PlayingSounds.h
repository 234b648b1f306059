#pragma once
// Internal to audio/: what AudioSystem::Update keeps in step every frame — the sources that have
// something playing (they add and remove themselves) and the free one-shots of PlayClipAtPoint.
#include <memory>

class AudioSource;
class Voice;

class PlayingSounds {
public:
    static void Track(AudioSource* s);
    static void Untrack(AudioSource* s);
    /// Keeps a free one-shot until it has finished.
    static void AddFree(std::unique_ptr<Voice> v);
    /// Pushes every tracked source's pose and settings; releases finished free one-shots.
    static void SyncAll();
    /// Drops every free one-shot.
    static void Clear();
};
