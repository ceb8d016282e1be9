#pragma once
// Runs the routines and delayed calls of the running game at their points of the frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace hr {

class Component;
class Log;
class Time;

class RoutineScheduler {
  public:
    RoutineScheduler(Time& time, Log& log);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. `owner` ends it when its object goes.
    RoutineHandle start(Routine routine, std::shared_ptr<const Lifetime> owner, std::string name);
    // Ends every routine of one owner.
    void stopAll(const Lifetime* owner);

    // The routine step of the frame: game-time, real-time, next-frame and until waits that are due.
    void runFrameWaits();
    // After rendering: the end-of-frame waits.
    void runEndOfFrameWaits();

    // Delayed calls by operation name.
    using Invoker = std::function<void(Component&, const std::string&)>;
    void schedule(Component& target, std::string operation, double delay);
    void cancel(const Component& target, std::string_view operation);
    bool pending(const Component& target, std::string_view operation) const;
    void runDelayedCalls(const Invoker& invoker);

    size_t waitingCount() const { return waiting_.size() + incoming_.size() + endOfFrame_.size(); }

    // Called by the awaiters.
    void suspend(Routine::Handle handle, WaitRequest request);

  private:
    struct Entry {
        Routine::Handle handle;
        WaitRequest request;
        double due = 0.0;
        uint64_t frame = 0;
    };
    struct DelayedCall {
        Ref<Component> target;
        const Lifetime* owner = nullptr;
        std::string operation;
        double due = 0.0;
        uint64_t frame = 0;
        uint64_t sequence = 0;
    };

    bool ownerGone(const Entry& entry) const;
    bool ready(const Entry& entry) const;
    // Resumes a routine and cleans up after it when it has finished.
    void resume(Entry& entry);
    void destroy(Routine::Handle handle);

    Time& time_;
    Log& log_;
    std::vector<Entry> waiting_;
    std::vector<Entry> incoming_;  // waits begun during the current pass
    std::vector<Entry> endOfFrame_;
    std::vector<DelayedCall> delayed_;
    uint64_t nextSequence_ = 0;
    Routine::Handle running_;
};

}  // namespace hr
