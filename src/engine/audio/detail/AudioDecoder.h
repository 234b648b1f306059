#pragma once
// Internal to audio/: WAV, OGG and MP3 (and whatever else libsndfile reads) into 16-bit samples.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct DecodedAudio {
    std::vector<int16_t> pcm;  // interleaved
    int channels = 0;
    int frequency = 0;
};

class AudioDecoder {
public:
    /// Decodes the file at `path`; false with `error` naming it when it cannot be decoded.
    static bool DecodeFile(const std::string& path, DecodedAudio& out, std::string& error);
    /// Decodes a file's bytes; `source` names it in `error`.
    static bool DecodeMemory(std::span<const uint8_t> bytes, const std::string& source, DecodedAudio& out,
                             std::string& error);
};
