#pragma once
// Work done on background threads ahead of its first use (pictures drawn, music synthesized while a
// scene loads), so the frame that first needs it does not wait for all of it. A job the main thread
// needs before any worker has begun it is done on the main thread at once, not waited for behind the
// queue; one a worker has begun is waited for. Workers take the newest job first (the scene loaded
// last is the one about to be shown) and skip a job nobody holds any more.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace hr {

class BackgroundJob {
  public:
    virtual ~BackgroundJob() = default;
    // Whether the work has ended (on a worker or here); never waits.
    bool finished() const;
    // Does the work here unless a worker has begun it, then waits for it to end.
    void finish();

  protected:
    // Runs once; must not throw (the result types keep what went wrong).
    virtual void work() = 0;

  private:
    friend class WorkerPool;
    // True for the one caller that gets to do the work.
    bool claim() { return !claimed_.exchange(true); }
    void runClaimed();

    std::atomic<bool> claimed_{false};
    mutable std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
};

// A value made in the background.
template <class T>
class Deferred final : public BackgroundJob {
  public:
    explicit Deferred(std::function<T()> make) : make_(std::move(make)) {}
    // The value, made here or waited for; rethrows what making it threw. Once only.
    T take() {
        finish();
        if (error_) std::rethrow_exception(error_);
        return std::move(value_);
    }

  private:
    void work() override {
        try {
            value_ = make_();
        } catch (...) {
            error_ = std::current_exception();
        }
        make_ = nullptr;
    }

    std::function<T()> make_;
    T value_{};
    std::exception_ptr error_;
};

class WorkerPool {
  public:
    // At most `threads` workers, started as jobs come (none for 0: every job waits for its taker).
    explicit WorkerPool(int threads) : limit_(threads) {}
    // Lets the running jobs end; jobs not begun stay for whoever takes them.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void submit(std::shared_ptr<BackgroundJob> job);
    int threadCount() const { return static_cast<int>(threads_.size()); }

    // The cores this process may run on besides the one of the main thread (at least 1), up to `most`.
    static int spareCores(int most);

  private:
    void run();

    int limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<BackgroundJob>> queue_;
    std::vector<std::thread> threads_;
    int idle_ = 0;
    bool stopping_ = false;
};

}  // namespace hr
