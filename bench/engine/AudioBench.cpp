// Audio costs: decoding a song (the music loader's work per file) and mixing one frame of the
// headless device with many sources playing (what every headless frame pays).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {
// A three-minute stereo song made once with sox and lame ("" when they are missing).
const std::string& Song() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "outskirts-bench-song.mp3").string();
        const std::string cmd =
            "sox -n -b 16 -r 44100 -c 2 -t wav - synth 180 sine 220 sine 330 vol 0.4 2>/dev/null | "
            "lame --quiet -b 192 - '" +
            p + "' 2>/dev/null";
        return std::system(cmd.c_str()) == 0 ? p : std::string();
    }();
    return path;
}

void BM_DecodeThreeMinuteMp3(benchmark::State& state) {
    if (Song().empty()) return state.SkipWithError("sox or lame is missing");
    for (auto _ : state) {
        std::string error;
        auto clip = AudioClip::FromFile(Song(), error);
        benchmark::DoNotOptimize(clip);
    }
}
BENCHMARK(BM_DecodeThreeMinuteMp3)->Unit(benchmark::kMillisecond);

void BM_MixOneFrame(benchmark::State& state) {
    AudioSystem::Init(true);
    std::vector<float> tone(44100);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.3f * std::sin(0.0627f * static_cast<float>(i));
    auto clip = AudioClip::Create("tone", tone, 1, 44100);
    {
        Scene scene("bench");
        for (int i = 0; i < state.range(0); ++i) {
            auto& source = scene.CreateObject("Speaker").AddComponent<AudioSource>();
            source.transform().setPosition({static_cast<float>(i % 16), 0, static_cast<float>(i / 16)});
            source.clip = clip;
            source.loop = true;
            source.spatialBlend = 1;
            source.pitch = 0.8f + 0.01f * static_cast<float>(i % 40);
            source.Play();
        }
        for (auto _ : state) {
            Time::BeginFrame(1.0f / 60);
            AudioSystem::Update(scene);
        }
    }
    AudioSystem::Shutdown();
}
BENCHMARK(BM_MixOneFrame)->Arg(8)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);
}  // namespace
