#pragma once
// Short keyframed animations defined in data: named states that move, scale and turn the object, fade
// its graphic and flip through sprite frames, looping or not, with events at set times that call
// operations of the object's components by name. The default state plays whenever the animator is
// enabled; play() switches at once and crossFade() blends over a time.
//
// A state in data:
//   {"name": "Go", "loop": false, "length": 1.2,
//    "positionX": [[0, 0], [0.5, 40]], "positionY": [...], "scaleX": [...], "scaleY": [...],
//    "scale": [[0, 0], [0.3, 1.2], [0.5, 1]],     // both scale axes
//    "rotation": [[0, 0], [1, 360]], "alpha": [[0, 0], [0.2, 1]],
//    "sprites": [[0, "light_red"], [0.5, "light_green"]],
//    "events": [{"time": 0.5, "operation": "PlayOneShot"}]}
// Each track is a list of [time, value] keys, linearly interpolated; a property without a track is left
// alone. "length" defaults to the last key's time.

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/enum_codec.h"
#include "platform/render/sprite.h"
#include "platform/render/view_band.h"

namespace hr {

enum class AnimatedProperty { PositionX, PositionY, ScaleX, ScaleY, Rotation, Alpha };

// The names of the tracks in a state.
template <>
struct EnumNames<AnimatedProperty> {
    static constexpr std::string_view what = "an animated property";
    static constexpr EnumName<AnimatedProperty> names[] = {
        {AnimatedProperty::PositionX, "positionX"}, {AnimatedProperty::PositionY, "positionY"},
        {AnimatedProperty::ScaleX, "scaleX"},       {AnimatedProperty::ScaleY, "scaleY"},
        {AnimatedProperty::Rotation, "rotation"},   {AnimatedProperty::Alpha, "alpha"}};
};

struct AnimationKey {
    float time = 0;
    float value = 0;
};

struct AnimationTrack {
    AnimatedProperty property = AnimatedProperty::PositionX;
    std::vector<AnimationKey> keys;
    float sample(float time) const;
};

struct SpriteFrame {
    float time = 0;
    Sprite sprite;
};

struct AnimationEvent {
    float time = 0;
    std::string operation;
    Value argument;
};

struct AnimationState {
    std::string name;
    bool loop = false;
    float length = 0;
    std::vector<AnimationTrack> tracks;
    std::vector<SpriteFrame> sprites;
    std::vector<AnimationEvent> events;
    Value source;  // as written in data, for printing it back
};

template <>
struct FieldCodec<AnimationState> {
    static Value toValue(const AnimationState& state) { return state.source; }
    static void fromValue(AnimationState& out, const Value& v, const Resolver& resolver);
};

class Animator final : public Component, public ViewMotion {
    HR_COMPONENT(Animator)
  public:
    std::vector<AnimationState> states;
    // Played when the animator is enabled; empty means the first state.
    std::string defaultState;
    float speed = 1.0f;
    // Seconds of the blend that CrossFade from data or the console uses.
    float crossFadeSeconds = 0.25f;
    // Runs in real time, so menus animate while the game is paused.
    bool unscaledTime = false;
    // For a motion only the eye needs (a bob, a blink, a flicker of a picture nothing touches): runs
    // while its object is near the main camera's view and catches up on what it missed when it comes
    // back, so a long level's props cost nothing far off. Game-time animators only.
    bool onlyNearCamera = false;

    // Starts a state from its beginning; logs and does nothing for an unknown name.
    void play(std::string state);
    void crossFade(std::string state, float seconds);
    // From data and the console: a state name (blended over crossFadeSeconds) or
    // {"state": name, "seconds": s}.
    void crossFadeFromData(Value argument);
    const std::string& currentState() const;
    // Seconds into the current state.
    float stateTime() const { return time_; }
    bool isPlaying() const { return current_ >= 0 && !finished_; }
    // Advances by a time and applies the pose (the frame hook calls it with the frame time).
    void advance(float seconds);
    void advanceMotion(float seconds) override { advance(seconds); }

    static void describe(TypeBuilder<Animator>& type);

  protected:
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

  private:
    struct Pose {
        std::optional<float> values[6];
    };
    // Joins or leaves the view band as onlyNearCamera now asks; whether the band runs it.
    bool runByViewBand();
    int find(const std::string& name) const;
    Pose sample(int state, float time) const;
    void apply(const Pose& pose);
    void fireEvents(int state, float from, float to);

    int current_ = -1;
    float time_ = 0.0f;
    bool finished_ = false;
    int previous_ = -1;  // the state blended out of during a cross-fade
    float previousTime_ = 0.0f;
    float fadeLength_ = 0.0f;
    float fadeTime_ = 0.0f;
    int lastSpriteFrame_ = -1;
    ViewBand* band_ = nullptr;
};

}  // namespace hr
