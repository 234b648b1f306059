#pragma once
// Internal to net/ and audio/: background threads for transfers and decoding. A job owns what it
// touches (shared state), so nobody waits for it: finished threads are joined when the next job
// starts, and the rest when the program exits.
#include <functional>

class WorkerThreads {
public:
    /// Runs `job` on a thread of its own.
    static void Start(std::function<void()> job);
};
