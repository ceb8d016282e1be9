#pragma once
// Tweens: move, scale and pulse a transform, or drive any value, over a duration with an ease. They run
// in game time, so a time scale of 0 holds them, and they end with the object they move.

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace hr {

class GameObject;

enum class Ease {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    SineInOut,
    BackOut,
    ElasticOut,
    BounceOut,
};

// Eased progress for t in [0, 1].
float applyEase(Ease ease, float t);

struct TweenState {
    bool killed = false;
    bool finished = false;
};

class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}
    bool running() const { return state_ && !state_->killed && !state_->finished; }
    void kill() {
        if (state_) state_->killed = true;
    }

  private:
    std::shared_ptr<TweenState> state_;
};

struct TweenOptions {
    Ease ease = Ease::Linear;
    // -1 repeats forever; each repeat runs the other way when yoyo is set.
    int loops = 1;
    bool yoyo = false;
    float delay = 0.0f;
    std::function<void()> onComplete;
};

class Tweens {
  public:
    // Local position, scale or x of an object, from where it stands when the tween is made.
    TweenHandle moveLocal(GameObject& object, Vec3 to, float duration, TweenOptions options = {});
    TweenHandle moveLocalX(GameObject& object, float to, float duration, TweenOptions options = {});
    TweenHandle scaleTo(GameObject& object, Vec3 to, float duration, TweenOptions options = {});
    // Grows to `to` and back forever, each half taking `halfCycle` seconds.
    TweenHandle pulse(GameObject& object, Vec3 to, float halfCycle, Ease ease = Ease::Linear);
    // Any value: `apply` receives the eased value from `from` to `to`. Ends with `owner` when given.
    TweenHandle value(float from, float to, float duration, std::function<void(float)> apply,
                      TweenOptions options = {}, GameObject* owner = nullptr);
    // Ends every tween of an object without finishing it.
    void killAll(const GameObject& object);

    // Engine only: advances every tween by this frame's game time.
    void update(float gameDelta);
    size_t count() const { return tweens_.size(); }

  private:
    struct Tween {
        Ref<GameObject> owner;
        bool hasOwner = false;
        float duration = 0.0f;
        float elapsed = 0.0f;
        int loopsDone = 0;
        TweenOptions options;
        std::function<void(float)> apply;  // receives eased progress 0..1 of the current loop direction
        std::shared_ptr<TweenState> state;
    };
    TweenHandle add(GameObject* owner, float duration, TweenOptions options,
                    std::function<void(float)> apply);

    std::vector<Tween> tweens_;
    std::vector<Tween> added_;  // made during update; they start with the next update
    bool updating_ = false;
};

}  // namespace hr
