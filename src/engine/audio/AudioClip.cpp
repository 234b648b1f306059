/*
 * Turns sound files, encoded bytes or generated floats into clips of interleaved 16-bit samples.
 * Load goes through a cache shared by the whole program, resolving the key to a path and decoding
 * with FromFile on a miss; FromFile, FromMemory and Create all end in Make, and none of the three
 * touches the cache.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/audio/detail/AudioDecoder.h"
#include "engine/audio/detail/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/data/AssetPaths.h"

namespace fs = std::filesystem;

namespace {
std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}

// An absolute path as it is; else a file under assets/sounds, trying the endings a key may omit.
std::string PathOf(const std::string& key) {
    if (fs::path(key).is_absolute()) return key;
    const std::string path = AssetPaths::Resolve("sounds/" + key);
    if (fs::path(key).has_extension()) return path;
    // With an error code, exists reports a failed lookup as false and does not throw.
    std::error_code ec;
    for (const char* ending : {".wav", ".ogg", ".mp3"})
        if (fs::exists(path + ending, ec)) return path + ending;
    // No ending matched: the bare path goes on to the decoder, whose failure Load then logs.
    return path;
}

std::string StemOf(const std::string& source) {
    // Both separators are cut by hand, since a backslash is an ordinary character to fs::path
    // outside Windows.
    const auto slash = source.find_last_of("/\\");
    return fs::path(slash == std::string::npos ? source : source.substr(slash + 1)).stem().string();
}
}  // namespace

AudioClip::~AudioClip() { AudioDevice::ReleaseBuffer(*this); }

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& key) {
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::string error;
    auto clip = FromFile(PathOf(key), error);
    if (!clip) {
        Log::Error("{}", error);
        clip = std::make_shared<AudioClip>();
        clip->name = StemOf(key);
    }
    clip->key = key;
    // The cache is indexed by the key as written: "engine" and "engine.ogg" give two clips even
    // when both resolve to the same file.
    cache[key] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, const std::vector<float>& samples, int channels,
                                             int frequency) {
    // The remainder test rejects an incomplete last frame, such as 5 samples for 2 channels.
    if (channels < 1 || channels > 2 || frequency <= 0 || samples.size() % static_cast<size_t>(channels) != 0) {
        Log::Error("AudioClip \"{}\": {} samples cannot make {} channels at {} Hz", name, samples.size(), channels,
                   frequency);
        return nullptr;
    }
    std::vector<int16_t> pcm(samples.size());
    // Clamping comes before scaling because a value beyond the 16-bit range would not survive the
    // cast: 1.5 becomes 32767 and -1 becomes -32767.
    std::transform(samples.begin(), samples.end(), pcm.begin(),
                   [](float v) { return static_cast<int16_t>(std::lrintf(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); });
    return Make(std::move(name), channels, frequency, std::move(pcm));
}

std::shared_ptr<AudioClip> AudioClip::Make(std::string name, int channels, int frequency, std::vector<int16_t> pcm) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->pcm_ = std::move(pcm);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& path, std::string& error) {
    DecodedAudio decoded;
    if (!AudioDecoder::DecodeFile(path, decoded, error)) return nullptr;
    return Make(StemOf(path), decoded.channels, decoded.frequency, std::move(decoded.pcm));
}

std::shared_ptr<AudioClip> AudioClip::FromMemory(std::span<const uint8_t> bytes, const std::string& source,
                                                 std::string& error) {
    DecodedAudio decoded;
    if (!AudioDecoder::DecodeMemory(bytes, source, decoded, error)) return nullptr;
    return Make(StemOf(source), decoded.channels, decoded.frequency, std::move(decoded.pcm));
}

void AudioClip::UnloadUnused() {
    // A count of 1 means that the cache holds the only reference.
    std::erase_if(Cache(), [](const auto& kv) { return kv.second.use_count() == 1; });
}

bool AudioClip::GetData(std::span<float> out, int offsetSamples) const {
    const size_t start = static_cast<size_t>(offsetSamples) * static_cast<size_t>(channels_);
    // A negative offset has already wrapped to a huge size_t above, so the signed value is tested
    // too. An offset exactly at the end passes and yields only silence.
    if (offsetSamples < 0 || start > pcm_.size()) return false;
    // For a stereo clip of 100 frames, offset 90 and room for 40 values, start is 180 and n is 20;
    // the other 20 values are filled with zeros.
    const size_t n = std::min(out.size(), pcm_.size() - start);
    std::transform(pcm_.begin() + static_cast<long>(start), pcm_.begin() + static_cast<long>(start + n), out.begin(),
                   [](int16_t v) { return static_cast<float>(v) / 32767.0f; });
    std::fill(out.begin() + static_cast<long>(n), out.end(), 0.0f);
    return true;
}
