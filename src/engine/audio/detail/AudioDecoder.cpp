/*
 * Turns audio files, from disk or memory, into interleaved 16-bit samples through libsndfile.
 * DecodeFile and DecodeMemory differ in how they open the handle; both pass it to ReadAll, which
 * checks the format and reads to the end, and then close it. The memory route gives libsndfile
 * callbacks over a MemoryFile, whose pos they share. On failure the result is false with a message
 * in error, and out may already hold part of the samples.
 */
#include "engine/audio/detail/AudioDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace {
// A read cursor over bytes it doesn't own; Seek and Read keep pos within 0..size.
struct MemoryFile {
    std::span<const uint8_t> bytes;
    sf_count_t pos = 0;
};

sf_count_t Length(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto& f = *static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(f.bytes.size());
    const sf_count_t base = whence == SEEK_CUR ? f.pos : whence == SEEK_END ? size : 0;
    // Clamped so that Read never computes a negative remainder: in 100 bytes, +20 from the end
    // gives 100.
    f.pos = std::clamp<sf_count_t>(base + offset, 0, size);
    return f.pos;
}

sf_count_t Read(void* out, sf_count_t count, void* user) {
    auto& f = *static_cast<MemoryFile*>(user);
    // Short at the end: with 10 bytes left, a request for 64 returns 10 and the next one 0.
    const sf_count_t n = std::min<sf_count_t>(count, static_cast<sf_count_t>(f.bytes.size()) - f.pos);
    std::memcpy(out, f.bytes.data() + f.pos, static_cast<size_t>(n));
    f.pos += n;
    return n;
}

sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
sf_count_t Tell(void* user) { return static_cast<MemoryFile*>(user)->pos; }

std::string Failure(const std::string& source, const std::string& why) {
    return "Cannot decode audio file \"" + source + "\": " + why;
}

int16_t ToPcm16(float v) { return static_cast<int16_t>(std::lrintf(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }

// Reads every frame as float (libsndfile scales each format to -1..1) and keeps 16 bits.
bool ReadAll(SNDFILE* f, const SF_INFO& info, const std::string& source, DecodedAudio& out, std::string& error) {
    if (info.channels < 1 || info.channels > 2) {
        error = Failure(source, std::to_string(info.channels) + " channels (only mono and stereo can be played)");
        return false;
    }
    if (info.samplerate <= 0) {
        error = Failure(source, "no sample rate");
        return false;
    }
    out.channels = info.channels;
    out.frequency = info.samplerate;
    out.pcm.clear();
    // Only saves regrowth; a count that is zero or huge is ignored, and the loop below decides the
    // real length.
    if (info.frames > 0 && info.frames < (1 << 30)) out.pcm.reserve(static_cast<size_t>(info.frames * info.channels));
    std::vector<float> chunk(4096u * static_cast<size_t>(info.channels));
    sf_count_t got = 0;
    // Reads count frames, not samples: 10000 frames arrive as 4096, 4096 and 1808, then 0 ends the
    // loop.
    while ((got = sf_readf_float(f, chunk.data(), 4096)) > 0)
        std::transform(chunk.begin(), chunk.begin() + got * info.channels, std::back_inserter(out.pcm), ToPcm16);
    // A read error can end the loop just as the end of the file does; this check tells them apart.
    if (sf_error(f) != SF_ERR_NO_ERROR) {
        error = Failure(source, sf_strerror(f));
        return false;
    }
    if (out.pcm.empty()) {
        error = Failure(source, "it holds no samples");
        return false;
    }
    return true;
}
}  // namespace

bool AudioDecoder::DecodeFile(const std::string& path, DecodedAudio& out, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "Audio file not found: \"" + path + "\"";
        return false;
    }
    // Zeroed because libsndfile wants format 0 when opening for reading.
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) {
        // With no handle to ask, a null argument fetches the reason the open failed.
        error = Failure(path, sf_strerror(nullptr));
        return false;
    }
    const bool ok = ReadAll(f, info, path, out, error);
    sf_close(f);
    return ok;
}

bool AudioDecoder::DecodeMemory(std::span<const uint8_t> bytes, const std::string& source, DecodedAudio& out,
                                std::string& error) {
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    // This cursor and the caller's bytes must outlive the handle, since reads go back to them
    // until sf_close.
    MemoryFile file{bytes};
    SF_INFO info{};
    SNDFILE* f = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!f) {
        error = Failure(source, sf_strerror(nullptr));
        return false;
    }
    const bool ok = ReadAll(f, info, source, out, error);
    sf_close(f);
    return ok;
}
