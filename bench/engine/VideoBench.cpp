// The television's share of a frame: decoding a 640 x 360, 25 fps clip with sound and scaling
// each picture to the screen texture's 480 pixels, one 60th of a second of video per iteration.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/video/VideoFile.h"

namespace {

std::string Clip() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "outskirts-bench-clip.mp4").string();
        const std::string cmd =
            "ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc=size=640x360:rate=25:duration=20 "
            "-f lavfi -i sine=frequency=440:duration=20 -c:v mpeg4 -q:v 4 -c:a aac -shortest '" +
            p + "'";
        return std::system(cmd.c_str()) == 0 ? p : std::string();
    }();
    return path;
}

void BM_VideoFrame(benchmark::State& state) {
    const std::string path = Clip();
    if (path.empty()) {
        state.SkipWithError("ffmpeg is not installed");
        return;
    }
    std::unique_ptr<VideoFile> file = VideoFile::Open(path, nullptr);
    double t = 0;
    std::vector<float> sound(735 * 2);
    for (auto _ : state) {
        t += 1.0 / 60;
        if (file->ended()) {
            state.PauseTiming();
            file = VideoFile::Open(path, nullptr);
            t = 0;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(file->AdvanceTo(t));
        file->ReadSound(sound);
    }
}
BENCHMARK(BM_VideoFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
