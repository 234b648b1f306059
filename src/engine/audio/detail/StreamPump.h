#pragma once
// Internal to audio/: keeps playing streams fed. On a real-time device its own thread (the
// engine's audio thread) refills them every few milliseconds; on a loopback device the renderer
// calls ServiceAll after every buffer it renders.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class StreamVoice;

class StreamPump {
public:
    explicit StreamPump(bool ownThread);
    ~StreamPump();
    StreamPump(const StreamPump&) = delete;
    StreamPump& operator=(const StreamPump&) = delete;

    void Add(StreamVoice* v);
    /// Returns once `v` is no longer being refilled.
    void Remove(StreamVoice* v);
    /// Refills every stream's processed buffers.
    void ServiceAll();

private:
    void Loop();

    std::mutex mutex_;  // held while streams are refilled
    std::vector<StreamVoice*> voices_;
    std::mutex wakeMutex_;
    std::condition_variable wake_;
    bool quit_ = false;
    std::thread thread_;
};
