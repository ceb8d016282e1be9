// Work done ahead on background threads: every job runs once whoever takes it, a job no worker has
// begun is done by its taker, what the work throws reaches the taker, and jobs outlive their pool.

#include <gmock/gmock.h>

#include <atomic>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/worker_pool.h"

namespace hr::testing {
namespace {

using ::testing::HasSubstr;

TEST(WorkerPool, EveryJobRunsOnceAndGivesItsOwnValueWhoeverTakesIt) {
    std::atomic<int> runs = 0;
    std::vector<std::shared_ptr<Deferred<int>>> jobs;
    {
        WorkerPool pool(3);
        for (int i = 0; i < 300; ++i) {
            jobs.push_back(std::make_shared<Deferred<int>>([i, &runs] {
                ++runs;
                return i * i;
            }));
            pool.submit(jobs.back());
        }
        // Taken while the workers are still at it: some here, some waited for.
        for (int i = 0; i < 300; ++i)
            EXPECT_EQ(jobs[static_cast<size_t>(i)]->take(), i * i);
        EXPECT_LE(pool.threadCount(), 3);
        EXPECT_TRUE(jobs.front()->finished());
    }
    EXPECT_EQ(runs, 300);
}

TEST(WorkerPool, AJobNoWorkerBeganIsDoneByItsTakerEvenAfterThePoolHasGone) {
    auto job = std::make_shared<Deferred<std::thread::id>>([] { return std::this_thread::get_id(); });
    {
        WorkerPool none(0);
        none.submit(job);
        EXPECT_EQ(none.threadCount(), 0);
    }
    EXPECT_FALSE(job->finished());
    EXPECT_EQ(job->take(), std::this_thread::get_id());
}

TEST(WorkerPool, WhatTheWorkThrowsComesOutWhereItIsTaken) {
    WorkerPool pool(1);
    auto job = std::make_shared<Deferred<int>>([]() -> int { throw std::runtime_error("no pixels today"); });
    pool.submit(job);
    try {
        job->take();
        FAIL() << "the failure was lost";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("no pixels today"));
    }
}

// A busy worker turns next to the newest job, and skips one that nobody holds any more.
TEST(WorkerPool, TheNewestJobGoesFirstAndOneNobodyHoldsIsSkipped) {
    std::promise<void> begun, release;
    std::shared_future<void> released = release.get_future().share();
    std::mutex mutex;
    std::vector<std::string> order;
    auto record = [&](std::string name) {
        return std::make_shared<Deferred<int>>([&, name] {
            std::lock_guard lock(mutex);
            order.push_back(name);
            return 0;
        });
    };
    WorkerPool pool(1);
    auto blocker = std::make_shared<Deferred<int>>([&] {
        begun.set_value();
        released.wait();
        return 0;
    });
    pool.submit(blocker);
    begun.get_future().wait();
    auto older = record("older"), newer = record("newer"), dropped = record("dropped");
    pool.submit(older);
    pool.submit(dropped);
    pool.submit(newer);
    dropped.reset();
    release.set_value();
    blocker->take();
    while (!older->finished())
        std::this_thread::yield();
    std::lock_guard lock(mutex);
    EXPECT_EQ(order, (std::vector<std::string>{"newer", "older"}));
}

}  // namespace
}  // namespace hr::testing
