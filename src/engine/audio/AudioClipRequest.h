#pragma once
// An audio file fetched and decoded in the background: the music loader's request.
//
//   AudioClipRequest req = AudioClipRequest::Get("file://" + path);
//   co_await Wait::Until([&] { return req.isDone(); });
//   if (req.succeeded()) clips.push_back(req.clip()); else Log::Error("{}", req.error());
//
// The transfer and the decoding run on a worker thread; the outcome becomes visible on the main
// thread through isDone(). An undecodable file ends with an error text naming the file.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/net/WebRequest.h"

class AudioClipRequest {
public:
    /// Starts fetching `url` ("file://" + full path, or http) and decoding it (WAV, OGG, MP3).
    static AudioClipRequest Get(const std::string& url);
    AudioClipRequest(AudioClipRequest&&) noexcept;
    AudioClipRequest& operator=(AudioClipRequest&&) noexcept;
    /// Releasing a running request aborts it.
    ~AudioClipRequest();

    /// True once the request has ended, well or badly (main thread).
    bool isDone() const;
    /// Ended with a clip.
    bool succeeded() const;
    /// Why it failed ("" while running and on success).
    const std::string& error() const;
    /// The decoded clip (nullptr until it succeeded).
    std::shared_ptr<AudioClip> clip() const;
    /// Transfer progress 0..1.
    float progress() const;
    void Abort();

private:
    struct Result;
    AudioClipRequest(WebRequest request, std::shared_ptr<Result> result);
    WebRequest request_;
    std::shared_ptr<Result> result_;
};
