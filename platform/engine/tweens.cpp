/*
 * Drives eased changes over game time by handing progress values to callbacks. The functions that
 * make tweens capture a start value and build a lambda that blends towards the target, and all of
 * them end in add(). A tween with no length, no delay and one loop is applied there; others are
 * stored for update(), which advances them frame by frame. Each handle shares a TweenState with
 * its tween, so killing one only sets a flag, and the entry leaves the list at the end of an
 * update().
 */
#include "platform/engine/tweens.h"

#include <algorithm>

#include <tweeny/tweeny.h>

#include "platform/engine/object.h"

namespace hr {

// Only the input is clamped. BackOut and ElasticOut overshoot on the way, so callbacks must accept
// progress above 1.
float applyEase(Ease ease, float t) {
    t = clamp01(t);
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::QuadIn:
            return E::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::QuadOut:
            return E::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::QuadInOut:
            return E::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::CubicIn:
            return E::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::CubicOut:
            return E::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::CubicInOut:
            return E::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::SineInOut:
            return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case Ease::BackOut:
            return E::backOut.run(t, 0.0f, 1.0f);
        case Ease::ElasticOut:
            return E::elasticOut.run(t, 0.0f, 1.0f);
        case Ease::BounceOut:
            return E::bounceOut.run(t, 0.0f, 1.0f);
    }
    return t;
}

TweenHandle Tweens::add(GameObject* owner, float duration, TweenOptions options,
                        std::function<void(float)> apply) {
    Tween tween;
    tween.owner = Ref<GameObject>(owner);
    // An empty owner alone could mean either "never had one" or "destroyed since"; update() kills
    // only the second kind.
    tween.hasOwner = owner != nullptr;
    tween.duration = duration < 0.0f ? 0.0f : duration;
    tween.options = std::move(options);
    tween.apply = std::move(apply);
    tween.state = std::make_shared<TweenState>();
    TweenHandle handle(tween.state);
    if (tween.duration == 0.0f && tween.options.delay <= 0.0f && tween.options.loops == 1) {
        // A zero-length tween lands at once.
        tween.apply(1.0f);
        tween.state->finished = true;
        if (tween.options.onComplete) tween.options.onComplete();
        return handle;
    }
    (updating_ ? added_ : tweens_).push_back(std::move(tween));
    return handle;
}

TweenHandle Tweens::moveLocal(GameObject& object, Vec3 to, float duration, TweenOptions options) {
    Ref<GameObject> ref(object);
    Vec3 from = object.transform().localPosition();
    return add(&object, duration, std::move(options), [ref, from, to](float t) {
        if (ref) ref->transform().setLocalPosition(from + (to - from) * t);
    });
}

TweenHandle Tweens::moveLocalX(GameObject& object, float to, float duration, TweenOptions options) {
    Ref<GameObject> ref(object);
    float from = object.transform().localPosition().x;
    return add(&object, duration, std::move(options), [ref, from, to](float t) {
        if (!ref) return;
        // The position is read afresh on each step, so changes others make to y and z survive;
        // moveLocal() overwrites all three.
        Vec3 p = ref->transform().localPosition();
        p.x = from + (to - from) * t;
        ref->transform().setLocalPosition(p);
    });
}

TweenHandle Tweens::scaleTo(GameObject& object, Vec3 to, float duration, TweenOptions options) {
    Ref<GameObject> ref(object);
    Vec3 from = object.transform().localScale();
    return add(&object, duration, std::move(options), [ref, from, to](float t) {
        if (ref) ref->transform().setLocalScale(from + (to - from) * t);
    });
}

TweenHandle Tweens::pulse(GameObject& object, Vec3 to, float halfCycle, Ease ease) {
    TweenOptions options;
    options.ease = ease;
    // A negative count never meets the finish test in update(), so this ends only by a kill or
    // with its object.
    options.loops = -1;
    options.yoyo = true;
    return scaleTo(object, to, halfCycle, std::move(options));
}

TweenHandle Tweens::value(float from, float to, float duration, std::function<void(float)> apply,
                          TweenOptions options, GameObject* owner) {
    return add(owner, duration, std::move(options),
               [from, to, apply = std::move(apply)](float t) { apply(from + (to - from) * t); });
}

void Tweens::killAll(const GameObject& object) {
    auto kill = [&](std::vector<Tween>& list) {
        for (auto& t : list) {
            if (t.owner.get() == &object) t.state->killed = true;
        }
    };
    kill(tweens_);
    kill(added_);
}

void Tweens::update(float gameDelta) {
    updating_ = true;
    for (auto& tween : tweens_) {
        if (tween.state->killed || (tween.hasOwner && !tween.owner)) {
            tween.state->killed = true;
            continue;
        }
        float step = gameDelta;
        if (tween.options.delay > 0.0f) {
            // What the delay does not use goes into the tween: 0.1 s of delay and a 0.25 s step
            // leave 0.15 s.
            float used = std::min(tween.options.delay, step);
            tween.options.delay -= used;
            step -= used;
            if (tween.options.delay > 0.0f) continue;
        }
        tween.elapsed += step;
        // A long frame may finish several loops; each loop that ends lands exactly on its end value.
        // The tolerance keeps a tween of N frames from needing an N+1th for float rounding.
        constexpr float kTolerance = 1e-5f;
        // For an endless tween of 0.5 s with 1.2 s elapsed, two loops land here and 0.2 s remains,
        // so the eased step below starts from fraction 0.4.
        while (!tween.state->finished &&
               (tween.duration <= 0.0f || tween.elapsed + kTolerance >= tween.duration)) {
            bool reversed = tween.options.yoyo && (tween.loopsDone % 2 == 1);
            tween.apply(reversed ? 0.0f : 1.0f);
            ++tween.loopsDone;
            tween.elapsed = std::max(0.0f, tween.elapsed - tween.duration);
            if (tween.options.loops >= 0 && tween.loopsDone >= tween.options.loops) {
                tween.state->finished = true;
                if (tween.options.onComplete) tween.options.onComplete();
            }
            // A zero-length tween uses up no time, so it gets one loop per update; without this an
            // endless one would never leave the loop.
            if (tween.duration <= 0.0f) break;
        }
        if (tween.state->finished || tween.duration <= 0.0f) continue;
        bool reversed = tween.options.yoyo && (tween.loopsDone % 2 == 1);
        float fraction = tween.elapsed / tween.duration;
        // The fraction is flipped before easing, so the way back retraces the same curve: QuadIn
        // at 0.25 of a reversed loop gives 0.75 squared, 0.5625.
        tween.apply(applyEase(tween.options.ease, reversed ? 1.0f - fraction : fraction));
    }
    updating_ = false;
    std::erase_if(tweens_, [](const Tween& t) { return t.state->killed || t.state->finished; });
    for (auto& t : added_)
        tweens_.push_back(std::move(t));
    added_.clear();
}

}  // namespace hr
