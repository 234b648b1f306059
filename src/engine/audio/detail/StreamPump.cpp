/*
 * Holds the playing streams and refills them under mutex_, from its own thread or from whoever
 * calls ServiceAll. Loop alternates a refill with a wait of up to 5 ms. The destructor sets quit_,
 * wakes the thread and joins it.
 */
#include "engine/audio/detail/StreamPump.h"

#include <algorithm>
#include <chrono>

#include "engine/audio/detail/StreamVoice.h"

StreamPump::StreamPump(bool ownThread) {
    if (ownThread) thread_ = std::thread([this] { Loop(); });
}

StreamPump::~StreamPump() {
    {
        std::lock_guard lock(wakeMutex_);
        // Set under wakeMutex_, so the change can't slip between Loop's check and its wait.
        quit_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void StreamPump::Add(StreamVoice* v) {
    std::lock_guard lock(mutex_);
    voices_.push_back(v);
}

void StreamPump::Remove(StreamVoice* v) {
    std::lock_guard lock(mutex_);
    std::erase(voices_, v);
}

void StreamPump::ServiceAll() {
    // Stream callbacks run under this lock, so one that starts or stops a playing stream would
    // deadlock in Add or Remove.
    std::lock_guard lock(mutex_);
    for (StreamVoice* v : voices_) v->Refill();
}

void StreamPump::Loop() {
    // Under a third of a buffer (16.7 ms): refills long before the queue of three runs dry.
    constexpr auto kPeriod = std::chrono::milliseconds(5);
    std::unique_lock lock(wakeMutex_);
    while (!quit_) {
        lock.unlock();
        ServiceAll();
        lock.lock();
        wake_.wait_for(lock, kPeriod, [this] { return quit_; });
    }
}
