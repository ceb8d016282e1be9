/*
 * Runs queued jobs on threads started on demand, while letting whoever needs a result do the job
 * itself. Workers and finish() both go through claim(), so only one of them does the work.
 * runClaimed() then sets done_ under the job's mutex and wakes those waiting in finish().
 */
#include "platform/engine/worker_pool.h"

#include <algorithm>

#ifdef __linux__
#include <sched.h>
#endif

namespace hr {

bool BackgroundJob::finished() const {
    std::lock_guard lock(mutex_);
    return done_;
}

void BackgroundJob::finish() {
    if (claim()) {
        runClaimed();
        return;
    }
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [this] { return done_; });
}

void BackgroundJob::runClaimed() {
    work();
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    ended_.notify_all();
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void WorkerPool::submit(std::shared_ptr<BackgroundJob> job) {
    if (limit_ <= 0) return;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
        // idle_ counts workers waiting in run(), so a thread is added only when none is waiting
        // and the limit allows it.
        if (idle_ == 0 && static_cast<int>(threads_.size()) < limit_)
            threads_.emplace_back([this] { run(); });
    }
    wake_.notify_one();
}

void WorkerPool::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        ++idle_;
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        --idle_;
        if (stopping_) return;
        std::shared_ptr<BackgroundJob> job = std::move(queue_.back());
        queue_.pop_back();
        // The job runs unlocked, so submit() and other workers are not held up by it.
        lock.unlock();
        // The main thread may have taken it meanwhile, or let it go (a picture released unseen).
        if (job.use_count() > 1 && job->claim()) job->runClaimed();
        job.reset();
        lock.lock();
    }
}

int WorkerPool::spareCores(int most) {
    int cores = static_cast<int>(std::thread::hardware_concurrency());
#ifdef __linux__
    // A process pinned to a few cores (taskset, a container) gains nothing from more threads.
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) cores = CPU_COUNT(&allowed);
#endif
    // With 8 cores and most 4 this gives 4; a single core still gives 1.
    return std::clamp(cores - 1, 1, std::max(most, 1));
}

}  // namespace hr
