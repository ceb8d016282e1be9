/*
 * Drives coroutines and named delayed calls from the engine clock. start runs a routine to its
 * first co_await, whose awaiter calls suspend to queue the handle; a later frame pass picks it up
 * and resume continues it until it waits again or ends. New frame waits go to incoming_ and join
 * waiting_ at the next pass, while end-of-frame waits have their own list. Delayed calls are
 * separate: a sorted list of operation names, handed to an invoker when due.
 */
#include "platform/engine/routine_scheduler.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace hr {

namespace {
// Tolerance on due times, so a wait of exactly N frames is not pushed to N+1 by rounding. Waits and
// delays mostly come from float tuning fields, whose rounding is far larger than the running sums'
// (0.15f is 0.15000000596): a microsecond covers it for waits of up to several seconds and is still
// far below any frame.
constexpr double kDueTolerance = 1e-6;
}  // namespace

// Relies on the promise's scheduler pointer, which start sets before the first resume.
void RoutineAwaiter::await_suspend(Routine::Handle handle) {
    handle.promise().scheduler->suspend(handle, std::move(request));
}

RoutineScheduler::RoutineScheduler(Time& time, Log& log) : time_(time), log_(log) {}

RoutineScheduler::~RoutineScheduler() {
    // A suspended coroutine frame is not freed by itself; the scheduler took ownership in start,
    // so it destroys the frames still queued.
    for (auto& e : waiting_)
        e.handle.destroy();
    for (auto& e : incoming_)
        e.handle.destroy();
    for (auto& e : endOfFrame_)
        e.handle.destroy();
}

RoutineHandle RoutineScheduler::start(Routine routine, std::shared_ptr<const Lifetime> owner,
                                      std::string name) {
    Routine::Handle handle = routine.release();
    if (!handle) return {};
    auto& promise = handle.promise();
    promise.scheduler = this;
    promise.owner = std::move(owner);
    promise.name = std::move(name);
    promise.gameClock = time_.gameTime();
    promise.realClock = time_.realTime();
    // Taken before the routine runs: one that never waits is finished and destroyed inside resume,
    // and its promise goes with it. The shared state outlives the frame.
    RoutineHandle result(promise.state);
    // The default request kind is NextFrame, so resume sets both clocks to the present time.
    Entry entry{handle, {}, 0.0, time_.frameCount()};
    resume(entry);
    return result;
}

void RoutineScheduler::suspend(Routine::Handle handle, WaitRequest request) {
    auto& promise = handle.promise();
    Entry entry{handle, std::move(request), 0.0, time_.frameCount()};
    switch (entry.request.kind) {
        case WaitKind::GameTime:
            // Counts from the promise's clock, not from the current time. A wait of 0.5 begun at
            // 10.0 is due at 10.5; if the frame that resumes it is at 10.512, a following wait of
            // 0.5 is due at 11.0, not 11.012.
            entry.due = promise.gameClock + entry.request.seconds;
            break;
        case WaitKind::RealTime:
            entry.due = promise.realClock + entry.request.seconds;
            break;
        default:
            break;
    }
    if (entry.request.kind == WaitKind::EndOfFrame) {
        endOfFrame_.push_back(std::move(entry));
    } else {
        incoming_.push_back(std::move(entry));
    }
}

bool RoutineScheduler::ownerGone(const Entry& entry) const {
    const auto& promise = entry.handle.promise();
    if (promise.state->cancelled) return true;
    const auto& owner = promise.owner;
    // A routine started without an owner ends early only through its cancelled flag.
    return owner && (!owner->alive || owner->destroying);
}

bool RoutineScheduler::ready(const Entry& entry) const {
    // Nothing resumes in the frame its wait began.
    if (time_.frameCount() <= entry.frame) return false;
    switch (entry.request.kind) {
        case WaitKind::GameTime:
            // Nine frames of 1/60 s add up to about 0.15, just short of a due time of
            // 0.15000000596. With the tolerance the left side is about 0.150001, so the wait ends
            // on the ninth frame and not the tenth.
            return time_.gameTime() + kDueTolerance >= entry.due;
        case WaitKind::RealTime:
            return time_.realTime() + kDueTolerance >= entry.due;
        case WaitKind::NextFrame:
        case WaitKind::EndOfFrame:
            return true;
        case WaitKind::Until:
            // An empty condition never becomes ready.
            return entry.request.condition && entry.request.condition();
    }
    return false;
}

void RoutineScheduler::resume(Entry& entry) {
    Routine::Handle handle = entry.handle;
    auto& promise = handle.promise();
    // The next wait counts from this wait's due time (no drift), or from now after other kinds.
    promise.gameClock = entry.request.kind == WaitKind::GameTime ? entry.due : time_.gameTime();
    promise.realClock = entry.request.kind == WaitKind::RealTime ? entry.due : time_.realTime();
    // A routine may start another from its body, which nests this call, so the outer handle is
    // saved and put back. stopAll uses running_ because a routine that is executing is in none of
    // the lists.
    Routine::Handle previous = std::exchange(running_, handle);
    handle.resume();
    running_ = previous;
    // Not done means it stopped at another wait and suspend has already queued it again. Asking is
    // valid even after the end, because the final suspend keeps the frame alive until destroy.
    if (!handle.done()) return;
    // The promise stored the exception, so it is reported here and does not reach whoever resumed
    // the routine.
    if (promise.exception) {
        try {
            std::rethrow_exception(promise.exception);
        } catch (const std::exception& e) {
            log_.exception(
                std::string_view("routine " + promise.name + " ended by an exception: " + e.what()));
        } catch (...) {
            log_.exception(std::string_view("routine " + promise.name + " ended by an unknown exception"));
        }
    }
    destroy(handle);
}

void RoutineScheduler::destroy(Routine::Handle handle) {
    // Set first, since the promise lies inside the frame that the next line frees.
    handle.promise().state->finished = true;
    handle.destroy();
}

// Only sets flags. A queued routine is destroyed when its list is next run, and the running one
// continues until its next wait or its end.
void RoutineScheduler::stopAll(const Lifetime* owner) {
    auto mark = [owner](std::vector<Entry>& list) {
        for (auto& e : list) {
            if (e.handle.promise().owner.get() == owner) e.handle.promise().state->cancelled = true;
        }
    };
    mark(waiting_);
    mark(incoming_);
    mark(endOfFrame_);
    if (running_ && running_.promise().owner.get() == owner) running_.promise().state->cancelled = true;
}

void RoutineScheduler::runFrameWaits() {
    // Waits begun before this pass, in the order they began; waits begun by the routines resumed here
    // wait for the next frame.
    std::vector<Entry> current;
    // Iterating over a local list lets resumed routines call suspend, which appends to incoming_,
    // without invalidating the entry in use.
    current.swap(waiting_);
    current.insert(current.end(), std::make_move_iterator(incoming_.begin()),
                   std::make_move_iterator(incoming_.end()));
    incoming_.clear();
    std::vector<Entry> kept;
    kept.reserve(current.size());
    for (auto& entry : current) {
        // Tested before ready, so an Until condition is not called once its owner is gone.
        if (ownerGone(entry)) {
            destroy(entry.handle);
            continue;
        }
        bool due = false;
        try {
            due = ready(entry);
        } catch (const std::exception& e) {
            log_.exception(std::string_view("routine " + entry.handle.promise().name +
                                            " ended: its wait condition threw: " + e.what()));
            destroy(entry.handle);
            continue;
        }
        if (due) {
            resume(entry);
        } else {
            kept.push_back(std::move(entry));
        }
    }
    // Waits begun during the pass go behind those kept, which preserves the order in which they
    // began.
    kept.insert(kept.end(), std::make_move_iterator(incoming_.begin()),
                std::make_move_iterator(incoming_.end()));
    incoming_.clear();
    waiting_ = std::move(kept);
}

void RoutineScheduler::runEndOfFrameWaits() {
    std::vector<Entry> current;
    // A routine that waits for the end of the frame again lands in the emptied member list and so
    // runs at the next call, not in this loop.
    current.swap(endOfFrame_);
    for (auto& entry : current) {
        if (ownerGone(entry)) {
            destroy(entry.handle);
        } else {
            resume(entry);
        }
    }
}

void RoutineScheduler::schedule(Component& target, std::string operation, double delay) {
    DelayedCall call;
    call.target = Ref<Component>(&target);
    // Used only as an identity to compare in cancel and pending, never dereferenced.
    call.owner = target.lifetime().get();
    call.operation = std::move(operation);
    call.due = time_.gameTime() + delay;
    call.frame = time_.frameCount();
    call.sequence = nextSequence_++;
    // Kept sorted by due time, then by the order of scheduling.
    auto position =
        std::upper_bound(delayed_.begin(), delayed_.end(), call, [](const auto& a, const auto& b) {
            return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
        });
    delayed_.insert(position, std::move(call));
}

void RoutineScheduler::cancel(const Component& target, std::string_view operation) {
    const Lifetime* owner = target.lifetime().get();
    std::erase_if(delayed_, [&](const DelayedCall& call) {
        // An empty operation name matches all delayed calls of the target.
        return call.owner == owner && (operation.empty() || call.operation == operation);
    });
}

bool RoutineScheduler::pending(const Component& target, std::string_view operation) const {
    const Lifetime* owner = target.lifetime().get();
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const DelayedCall& call) {
        return call.owner == owner && (operation.empty() || call.operation == operation);
    });
}

void RoutineScheduler::runDelayedCalls(const Invoker& invoker) {
    double now = time_.gameTime() + kDueTolerance;
    uint64_t frame = time_.frameCount();
    // Calls scheduled by the calls made here wait at least for the next frame.
    uint64_t lastSequence = nextSequence_;
    size_t i = 0;
    // The list is sorted by due time, so the first call not yet due ends the search.
    while (i < delayed_.size() && delayed_[i].due <= now) {
        if (delayed_[i].frame >= frame || delayed_[i].sequence >= lastSequence) {
            ++i;
            continue;
        }
        // Moved out and erased before it is invoked, because the invoked operation may schedule or
        // cancel calls and so shift the list.
        DelayedCall call = std::move(delayed_[i]);
        delayed_.erase(delayed_.begin() + static_cast<long>(i));
        Component* target = call.target.get();
        if (!target || target->lifetime()->destroying) continue;
        invoker(*target, call.operation);
        // The call may have scheduled or cancelled others; start again from the earliest.
        i = 0;
    }
}

}  // namespace hr
