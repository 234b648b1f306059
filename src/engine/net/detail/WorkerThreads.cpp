/*
 * Starts queued jobs in order of arrival on up to kThreads threads, made on demand. One mutex
 * guards the queue, the idle count and the quit flag, and each thread loops between waiting,
 * taking a job and running it.
 */
#include "engine/net/detail/WorkerThreads.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {
class Pool {
public:
    void Push(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            // Threads are made as jobs need them, up to the limit.
            if (jobs_.size() > static_cast<size_t>(idle_) && threads_.size() < WorkerThreads::kThreads)
                threads_.emplace_back([this] { Work(); });
        }
        wake_.notify_one();
    }

    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }

private:
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
            --idle_;
            if (jobs_.empty()) return;  // quitting with nothing left to do
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            // Jobs run unlocked, so others can queue and start meanwhile; an exception escaping
            // one would end the program.
            lock.unlock();
            job();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    int idle_ = 0;
    bool quit_ = false;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}
}  // namespace

void WorkerThreads::Start(std::function<void()> job) { ThePool().Push(std::move(job)); }
