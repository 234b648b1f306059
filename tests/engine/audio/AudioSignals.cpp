/*
 * Makes test tones, either as samples in memory or as files written by command-line tools, and
 * measures the pitch and loudness of interleaved samples. Tests create a file with a known sine,
 * decode it with the engine, and compare the measurements with what was asked for. Nothing is kept
 * between calls.
 */
#include "AudioSignals.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace audiotest {

std::vector<float> Tone(float hz, float seconds, int rate, int channels, float amplitude) {
    // The frame count is rounded down, and each frame's value is repeated for every channel.
    const int frames = static_cast<int>(seconds * static_cast<float>(rate));
    std::vector<float> out;
    out.reserve(static_cast<size_t>(frames * channels));
    for (int i = 0; i < frames; ++i) {
        const float v =
            amplitude * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / static_cast<float>(rate));
        for (int c = 0; c < channels; ++c) out.push_back(v);
    }
    return out;
}

// A sine changes sign twice per cycle, so half the crossings divided by the duration is the pitch:
// 880 crossings in 44100 frames at 44100 Hz give 440. Noise or silence in the recording shifts the
// result.
float Frequency(const std::vector<float>& interleaved, int rate, int channel, int channels) {
    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    int crossings = 0;
    for (size_t i = 1; i < frames; ++i) {
        const float a = interleaved[(i - 1) * channels + channel], b = interleaved[i * channels + channel];
        // Zero counts as positive, so a sample exactly on the axis is not counted twice.
        if ((a < 0) != (b < 0)) ++crossings;
    }
    return frames ? crossings / 2.0f * static_cast<float>(rate) / static_cast<float>(frames) : 0.0f;
}

float Rms(const std::vector<float>& interleaved, int channel, int channels) {
    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    double sum = 0;
    for (size_t i = 0; i < frames; ++i)
        sum += double(interleaved[i * channels + channel]) * interleaved[i * channels + channel];
    // No frames gives 0 and avoids dividing by zero.
    return frames ? static_cast<float>(std::sqrt(sum / static_cast<double>(frames))) : 0.0f;
}

// The shell's command -v exits with 0 only if it finds the name.
bool HaveTool(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0; }

std::string ToolFor(const std::string& ending) {
    if (ending == "ogg") return "oggenc";
    if (ending == "mp3") return "lame";
    return "";
}

std::string MakeToneFile(const std::string& dir, const std::string& stem, const std::string& ending, int channels,
                         float seconds) {
    // Encoders need a WAV to read, so for ogg the tone goes to tone-source.wav and the result to
    // tone.ogg. For wav both names are the same file. The source stays in the folder for the
    // caller to clean up.
    const std::string wav = dir + "/" + stem + (ending == "wav" ? "" : "-source") + ".wav";
    const std::string made = dir + "/" + stem + "." + ending;
    // 16-bit samples: oggenc refuses the 32-bit ones sox would write by default.
    std::string cmd = "sox -n -b 16 -r 44100 -c " + std::to_string(channels) + " '" + wav + "' synth " +
                      std::to_string(seconds) + " sine 440 vol 0.5";
    if (ending == "ogg") cmd += " && oggenc -Q -o '" + made + "' '" + wav + "'";
    // Players' MP3s carry ID3 tags in front of the first frame.
    if (ending == "mp3") cmd += " && lame --quiet -b 128 --add-id3v2 --tt Tone '" + wav + "' '" + made + "'";
    // The commands are joined with &&, so a failure in sox or the encoder makes the whole line
    // fail, and the caller gets an empty path.
    if (std::system((cmd + " >/dev/null 2>&1").c_str()) != 0) return "";
    return std::filesystem::exists(made) ? made : "";
}

}  // namespace audiotest
