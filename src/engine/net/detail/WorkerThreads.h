#pragma once
// Internal to net/ and audio/: the background threads that run transfers and decoding. Jobs
// queue for a small pool, so a music folder of hundreds of files holds only a few of them in
// memory at once. A job owns what it touches (shared state), so nobody waits for it; the pool
// finishes its queue and joins its threads when the program exits.
#include <functional>

class WorkerThreads {
public:
    /// Threads that run jobs at the same time.
    static constexpr int kThreads = 8;
    /// Queues `job` to run on one of the pool's threads.
    static void Start(std::function<void()> job);
};
