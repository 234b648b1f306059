#include "engine/net/detail/WorkerThreads.h"

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace {
struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
};

struct Pool {
    std::mutex mutex;
    std::list<Worker> workers;

    void JoinFinished() {
        for (auto it = workers.begin(); it != workers.end();) {
            if (!it->finished->load()) { ++it; continue; }
            it->thread.join();
            it = workers.erase(it);
        }
    }
    ~Pool() {
        for (auto& w : workers) w.thread.join();
    }
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}
}  // namespace

void WorkerThreads::Start(std::function<void()> job) {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    pool.JoinFinished();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread t([job = std::move(job), finished] {
        job();
        finished->store(true);
    });
    pool.workers.push_back({std::move(t), std::move(finished)});
}
