#pragma once
// A video file decoded as it plays (FFmpeg's libraries underneath): pictures scaled to at most
// kMaxWidth pixels across, as RGBA rows from the bottom, and the sound as interleaved stereo
// floats at 44.1 kHz, kept for the audio thread to take. Any container and codec the libraries
// know; a file they cannot open or decode is refused with a reason.
//
//   open      Open(path, &error)
//   picture   AdvanceTo(seconds) / pixels / width / height / ended
//   sound     hasSound / ReadSound (any thread)
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

class VideoFile {
public:
    static constexpr int kMaxWidth = 480;
    static constexpr int kSampleRate = 44100;

    /// The opened file, or nullptr with `error` saying why.
    static std::unique_ptr<VideoFile> Open(const std::string& path, std::string* error);
    ~VideoFile();
    VideoFile(const VideoFile&) = delete;
    VideoFile& operator=(const VideoFile&) = delete;

    int width() const;
    int height() const;
    /// Decodes up to `seconds` into the video; true when the picture changed.
    bool AdvanceTo(double seconds);
    /// The current picture, width × height, rows from the bottom.
    const std::vector<Color32>& pixels() const;
    /// The last picture has been shown.
    bool ended() const;
    bool hasSound() const;
    /// Moves decoded sound into `out` (interleaved stereo); returns the floats written. Thread-safe.
    size_t ReadSound(std::span<float> out);

private:
    struct Impl;
    explicit VideoFile(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};
