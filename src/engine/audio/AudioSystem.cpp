#include "engine/audio/AudioSystem.h"

void AudioSystem::Init(bool) {}
void AudioSystem::Update(Scene&) {}
void AudioSystem::Shutdown() {}
