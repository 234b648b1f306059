#pragma once
// Test helpers for sound: generated tones, measurements of recorded samples, and media files made
// with the command-line tools (sox, oggenc, lame) at test time.
#include <string>
#include <vector>

namespace audiotest {

/// Interleaved samples of a sine tone (the same on every channel).
std::vector<float> Tone(float hz, float seconds, int rate, int channels = 1, float amplitude = 0.5f);
/// Frequency of one channel of interleaved samples, from its zero crossings.
float Frequency(const std::vector<float>& interleaved, int rate, int channel = 0, int channels = 2);
/// Root mean square of one channel.
float Rms(const std::vector<float>& interleaved, int channel = 0, int channels = 2);

/// True when `tool` is on the PATH.
bool HaveTool(const std::string& tool);
/// Makes `dir`/`stem`.`ending` ("wav", "ogg" or "mp3") holding a 440 Hz tone of `seconds`;
/// returns its path, or "" when a tool is missing or failed.
std::string MakeToneFile(const std::string& dir, const std::string& stem, const std::string& ending, int channels,
                         float seconds = 1.0f);
/// The tool a file ending needs besides sox ("" for wav).
std::string ToolFor(const std::string& ending);

}  // namespace audiotest
