/*
 * Turns keyframed states written as data into poses and applies them to the animator's object.
 * Reading builds a complete state, with tracks, sprite frames and events in time order, before any
 * playback uses it. During play, advance() moves the clock, fires the events it passed, samples
 * the current state, blends in the one being faded out, and hands the pose to the transform or to
 * the object's placement and graphic. The clock is driven either by the frame hook or by a view
 * band, and runByViewBand() decides which. Event handlers may start another state, so clocks and
 * indices are settled before events fire.
 */
#include "platform/render/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/render/animation_targets.h"

namespace hr {

namespace {

// The range is tested on the double, before the narrowing read, so a number such as 1e300 is
// reported with its place in the data instead of reaching a track.
float number(const Value& v, const std::string& where) {
    if (!v.is_number()) throw ValueError(where + ": expected a number, got " + valueKindName(v));
    if (!fitsFloat(v.get<double>()))
        throw ValueError(where + ": number beyond the range of a float: " + toJsonText(v));
    return v.get<float>();
}

// Returns at least one key, so callers may use back() on the result. Equal neighbouring times are
// accepted and make a step: with [1, 5], [1, 9] between other keys, the value jumps to 9 at time
// 1.
std::vector<AnimationKey> readKeys(const Value& list, const std::string& where) {
    if (!list.is_array() || list.empty()) throw ValueError(where + ": expected a list of [time, value] keys");
    std::vector<AnimationKey> keys;
    for (size_t i = 0; i < list.size(); ++i) {
        const Value& key = list[i];
        std::string at = where + " key " + std::to_string(i);
        if (!key.is_array() || key.size() != 2) throw ValueError(at + ": expected [time, value]");
        keys.push_back({number(key[0], at), number(key[1], at)});
        if (i > 0 && keys[i].time < keys[i - 1].time)
            throw ValueError(at + ": keys must run forward in time");
    }
    return keys;
}

}  // namespace

// Holds the first value before the first key and the last value after the last one. Between keys
// it interpolates: with [0, 0] and [0.5, 40], time 0.25 gives 0 + 40 * 0.25 / 0.5 = 20.
float AnimationTrack::sample(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // upper_bound finds the first key strictly later than time. The early returns above ensure
    // that such a key exists and that it has a predecessor, so stepping back one is valid.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimationKey& k) { return t < k.time; });
    const AnimationKey& b = *it;
    const AnimationKey& a = *(it - 1);
    float span = b.time - a.time;
    return span > 0 ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
}

// Fills a local state and moves it into out only at the end, so a ValueError part way through
// leaves out as it was. Keys that are not handled by name must be track names; a misspelt one is
// an error rather than being ignored.
void FieldCodec<AnimationState>::fromValue(AnimationState& out, const Value& v, const Resolver& resolver) {
    if (!v.is_object())
        throw ValueError(std::string("expected an animation state object, got ") + valueKindName(v));
    AnimationState state;
    state.source = v;
    if (!v.contains("name") || !v["name"].is_string())
        throw ValueError("an animation state needs a \"name\"");
    state.name = v["name"].get<std::string>();
    std::string where = "state " + state.name;
    // The latest time among track keys and sprite frames, used as the length when none is given.
    // Event times do not count: an event later than the last key needs an explicit length that
    // reaches it.
    float lastKey = 0.0f;
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        const Value& value = it.value();
        if (key == "name") continue;
        if (key == "loop") {
            if (!value.is_boolean()) throw ValueError(where + ": loop must be true or false");
            state.loop = value.get<bool>();
        } else if (key == "length") {
            state.length = number(value, where + " length");
        } else if (key == "scale") {
            auto keys = readKeys(value, where + " scale");
            lastKey = std::max(lastKey, keys.back().time);
            // One list becomes two tracks. If scaleX or scaleY is given as well, both tracks are
            // kept and the one pushed later wins, because sampling overwrites the earlier value of
            // the same property.
            state.tracks.push_back({AnimatedProperty::ScaleX, keys});
            state.tracks.push_back({AnimatedProperty::ScaleY, keys});
        } else if (key == "sprites") {
            if (!value.is_array()) throw ValueError(where + ": sprites must be a list of [time, sprite]");
            for (size_t i = 0; i < value.size(); ++i) {
                const Value& frame = value[i];
                std::string at = where + " sprite frame " + std::to_string(i);
                if (!frame.is_array() || frame.size() != 2)
                    throw ValueError(at + ": expected [time, sprite]");
                SpriteFrame made;
                made.time = number(frame[0], at);
                FieldCodec<Sprite>::fromValue(made.sprite, frame[1], resolver);
                lastKey = std::max(lastKey, made.time);
                state.sprites.push_back(std::move(made));
            }
        } else if (key == "events") {
            if (!value.is_array()) throw ValueError(where + ": events must be a list");
            for (size_t i = 0; i < value.size(); ++i) {
                const Value& e = value[i];
                std::string at = where + " event " + std::to_string(i);
                if (!e.is_object() || !e.contains("time") || !e.contains("operation") ||
                    !e["operation"].is_string()) {
                    throw ValueError(at + ": expected {\"time\": seconds, \"operation\": name}");
                }
                AnimationEvent event{number(e["time"], at), e["operation"].get<std::string>(),
                                     e.contains("argument") ? e["argument"] : Value(nullptr)};
                state.events.push_back(std::move(event));
            }
        } else {
            std::optional<AnimatedProperty> property = enumFromName<AnimatedProperty>(key);
            if (!property) throw ValueError(where + ": unknown track \"" + key + "\"");
            auto keys = readKeys(value, where + " " + key);
            lastKey = std::max(lastKey, keys.back().time);
            state.tracks.push_back({*property, std::move(keys)});
        }
    }
    // Events and sprite frames may be written in any order, unlike track keys. Playback relies on
    // the sorting: events fire in list order, and the frame search in apply() stops at the first
    // frame still to come. Entries with equal times have no promised order.
    std::sort(state.events.begin(), state.events.end(),
              [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    std::sort(state.sprites.begin(), state.sprites.end(),
              [](const SpriteFrame& a, const SpriteFrame& b) { return a.time < b.time; });
    if (!v.contains("length")) state.length = lastKey;
    out = std::move(state);
}

// The playback position is exposed read-only because it follows from the clock; Play and CrossFade
// are the ways for data to change it.
void Animator::describe(TypeBuilder<Animator>& type) {
    type.HR_FIELD(states);
    type.HR_FIELD(defaultState);
    type.HR_FIELD(speed);
    type.HR_FIELD(crossFadeSeconds);
    type.HR_FIELD(unscaledTime);
    type.HR_FIELD(onlyNearCamera);
    type.readOnly("currentState", [](const Animator& a) { return a.currentState(); });
    type.readOnly("stateTime", [](const Animator& a) { return a.stateTime(); });
    type.readOnly("isPlaying", [](const Animator& a) { return a.isPlaying(); });
    type.operation("Play", &Animator::play);
    type.operation("CrossFade", &Animator::crossFadeFromData);
}

// The first match wins when two states share a name; -1 means there is none.
int Animator::find(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Returns a reference, so the empty answer needs a string that outlives the call. The upper bound
// is checked because states is public and may have shrunk since current_ was set.
const std::string& Animator::currentState() const {
    static const std::string none;
    return current_ >= 0 && current_ < static_cast<int>(states.size())
               ? states[static_cast<size_t>(current_)].name
               : none;
}

// Each enabling restarts from the beginning of the default state; the earlier position is not
// resumed.
void Animator::onEnable() {
    runByViewBand();
    if (states.empty()) return;
    play(defaultState.empty() ? states.front().name : defaultState);
}

// Clearing band_ makes the next runByViewBand() see a difference and join again.
void Animator::onDisable() {
    if (band_) band_->leave(*this);
    band_ = nullptr;
}

// Called on every frame, so a change to onlyNearCamera or unscaledTime takes effect on the next
// one. When the wanted band is already joined, nothing is done. Real-time animators never join,
// because the band is given game time.
bool Animator::runByViewBand() {
    ViewBand* wanted = onlyNearCamera && !unscaledTime ? ViewBand::of(engine()) : nullptr;
    if (wanted == band_) return band_ != nullptr;
    if (band_) band_->leave(*this);
    band_ = wanted;
    if (band_) band_->join(*this, gameObject(), time().gameTime());
    return band_ != nullptr;
}

// Drops any fade in progress, since previous_ is cleared. Resetting lastSpriteFrame_ makes apply()
// set the picture again even if the new state's frame has the same index as the old one's.
void Animator::play(std::string state) {
    int index = find(state);
    if (index < 0) {
        engine().log().error("Animator on {} has no state {}", gameObject().path(), state);
        return;
    }
    current_ = index;
    time_ = 0.0f;
    finished_ = false;
    previous_ = -1;
    lastSpriteFrame_ = -1;
    // The first pose shows at once, and events at time 0 fire with it.
    fireEvents(current_, -1.0f, 0.0f);
    apply(sample(current_, 0.0f));
}

// Keeps the outgoing state and its clock so that both can run during the blend. With no current
// state or no duration there is nothing to blend, and it becomes a plain play(). No pose is
// applied here; the next advance() does that.
void Animator::crossFade(std::string state, float seconds) {
    int index = find(state);
    if (index < 0) {
        engine().log().error("Animator on {} has no state {}", gameObject().path(), state);
        return;
    }
    if (current_ < 0 || seconds <= 0.0f) {
        play(std::move(state));
        return;
    }
    previous_ = current_;
    previousTime_ = time_;
    fadeLength_ = seconds;
    fadeTime_ = 0.0f;
    current_ = index;
    time_ = 0.0f;
    finished_ = false;
    lastSpriteFrame_ = -1;
    fireEvents(current_, -1.0f, 0.0f);
}

// A malformed argument throws ValueError, whereas a well-formed one naming an unknown state is
// only logged by crossFade().
void Animator::crossFadeFromData(Value argument) {
    if (argument.is_string()) {
        crossFade(argument.get<std::string>(), crossFadeSeconds);
        return;
    }
    if (argument.is_object() && argument.contains("state") && argument["state"].is_string()) {
        float seconds = crossFadeSeconds;
        if (argument.contains("seconds")) {
            seconds = number(argument["seconds"], "CrossFade: seconds");
        }
        crossFade(argument["state"].get<std::string>(), seconds);
        return;
    }
    throw ValueError("CrossFade takes a state name or {\"state\": name, \"seconds\": s}");
}

// When the band runs this animator, it calls advanceMotion(); advancing here too would count the
// same time twice.
void Animator::onFrame() {
    if (runByViewBand()) return;
    advance(unscaledTime ? time().realDelta() : time().delta());
}

void Animator::advance(float seconds) {
    if (current_ < 0 || current_ >= static_cast<int>(states.size())) return;
    float step = seconds * speed;
    // With time stopped or speed at zero or below, the clock stays put and no events fire, but the
    // pose is still written. A finished state goes on past this point.
    if (step <= 0.0f && !finished_) {
        apply(sample(current_, time_));
        return;
    }
    const AnimationState& state = states[static_cast<size_t>(current_)];
    if (!finished_) {
        float from = time_;
        time_ += step;
        if (state.loop && state.length > 0.0f) {
            // Events of every pass through the loop fire, in order.
            while (time_ >= state.length) {
                fireEvents(current_, from, state.length);
                time_ -= state.length;
                from = -1.0f;
                lastSpriteFrame_ = -1;
            }
            fireEvents(current_, from, time_);
        } else {
            // The clock stops exactly at the length, so events placed there still fire. finished_
            // is set before they do, so a handler that calls play() is not undone afterwards.
            if (time_ >= state.length) {
                time_ = state.length;
                finished_ = true;
            }
            fireEvents(current_, from, time_);
        }
    }
    // Runs even when the current state has finished, so a fade longer than its target still
    // completes. The fade uses the scaled step: at speed 2, half a second of blend takes a quarter
    // of a second. The outgoing state keeps moving but fires no events.
    if (previous_ >= 0) {
        fadeTime_ += step;
        previousTime_ += step;
        const AnimationState& before = states[static_cast<size_t>(previous_)];
        if (before.loop && before.length > 0.0f)
            previousTime_ = std::fmod(previousTime_, before.length);
        else
            previousTime_ = std::min(previousTime_, before.length);
        if (fadeTime_ >= fadeLength_) previous_ = -1;
    }
    apply(sample(current_, time_));
}

// Properties without a track stay empty, which apply() reads as leave alone. A state faded into
// itself is not blended, because previous_ equals the index.
Animator::Pose Animator::sample(int stateIndex, float time) const {
    Pose pose;
    const AnimationState& state = states[static_cast<size_t>(stateIndex)];
    for (const AnimationTrack& track : state.tracks)
        pose.values[static_cast<int>(track.property)] = track.sample(time);
    if (previous_ >= 0 && previous_ != stateIndex) {
        Pose before;
        for (const AnimationTrack& track : states[static_cast<size_t>(previous_)].tracks) {
            before.values[static_cast<int>(track.property)] = track.sample(previousTime_);
        }
        float weight = fadeLength_ > 0 ? std::clamp(fadeTime_ / fadeLength_, 0.0f, 1.0f) : 1.0f;
        // A property in both states is mixed: from 10 to 20 at weight 0.25 gives 12.5. One found
        // only in the old state holds its old value until the fade ends; one found only in the new
        // state applies at full strength at once.
        for (int i = 0; i < 6; ++i) {
            if (pose.values[i] && before.values[i])
                pose.values[i] = *before.values[i] + (*pose.values[i] - *before.values[i]) * weight;
            else if (!pose.values[i] && before.values[i] && weight < 1.0f)
                pose.values[i] = before.values[i];
        }
    }
    return pose;
}

void Animator::apply(const Pose& pose) {
    GameObject& object = gameObject();
    Transform& t = object.transform();
    auto value = [&](AnimatedProperty p) { return pose.values[static_cast<int>(p)]; };
    // The present position is read first so that an axis without a track keeps its value; on the
    // transform, z is kept as well.
    if (value(AnimatedProperty::PositionX) || value(AnimatedProperty::PositionY)) {
        AnimatedPlacement* placement = object.getComponent<AnimatedPlacement>();
        Vec2 at = placement ? placement->animatedPosition() : t.localPosition().xy();
        if (auto x = value(AnimatedProperty::PositionX)) at.x = *x;
        if (auto y = value(AnimatedProperty::PositionY)) at.y = *y;
        if (placement) {
            placement->setAnimatedPosition(at);
        } else {
            t.setLocalPosition({at.x, at.y, t.localPosition().z});
        }
    }
    if (value(AnimatedProperty::ScaleX) || value(AnimatedProperty::ScaleY)) {
        Vec3 scale = t.localScale();
        if (auto x = value(AnimatedProperty::ScaleX)) scale.x = *x;
        if (auto y = value(AnimatedProperty::ScaleY)) scale.y = *y;
        t.setLocalScale(scale);
    }
    if (auto r = value(AnimatedProperty::Rotation)) t.setLocalRotation(*r);
    AnimatedGraphic* graphic = nullptr;
    if (auto a = value(AnimatedProperty::Alpha)) {
        graphic = object.getComponent<AnimatedGraphic>();
        if (graphic)
            graphic->setAnimatedColor(graphic->animatedColor().withAlpha(std::clamp(*a, 0.0f, 1.0f)));
    }
    // Pictures cannot be mixed, so they come from the current state alone and change at once even
    // during a fade. The small tolerance admits a frame whose time the clock misses by rounding.
    // Before the first frame's time the picture is left as it is.
    const AnimationState& state = states[static_cast<size_t>(current_)];
    if (!state.sprites.empty()) {
        int frame = -1;
        for (size_t i = 0; i < state.sprites.size() && state.sprites[i].time <= time_ + 1e-6f; ++i)
            frame = static_cast<int>(i);
        // Set only when the frame changes, so a picture assigned by other code stays until the
        // next change.
        if (frame >= 0 && frame != lastSpriteFrame_) {
            if (!graphic) graphic = object.getComponent<AnimatedGraphic>();
            if (graphic) graphic->setAnimatedSprite(state.sprites[static_cast<size_t>(frame)].sprite);
            lastSpriteFrame_ = frame;
        }
    }
}

// Fires events with from < time <= to, so consecutive calls sharing a boundary neither repeat nor
// skip one. A from of -1 includes time 0.
void Animator::fireEvents(int stateIndex, float from, float to) {
    // Copied: an event may change the states or destroy the object.
    std::vector<AnimationEvent> due;
    for (const AnimationEvent& e : states[static_cast<size_t>(stateIndex)].events) {
        if (e.time > from && e.time <= to) due.push_back(e);
    }
    for (const AnimationEvent& e : due) {
        if (gameObject().destroying()) return;
        Component* receiver = nullptr;
        // The first component that has the operation receives the event, so component order
        // decides between several.
        for (const auto& c : gameObject().components()) {
            if (c->typeInfo().findOperation(e.operation)) {
                receiver = c.get();
                break;
            }
        }
        if (!receiver) {
            engine().log().error("animation event {} on {}: no component has that operation", e.operation,
                                 gameObject().path());
            continue;
        }
        engine().callOperation(*receiver, e.operation, e.argument);
    }
}

}  // namespace hr
