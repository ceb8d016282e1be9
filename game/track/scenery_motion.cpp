/*
 * Moves, turns or scales scenery objects, driven in two ways. Translate and Z advance in onFrame;
 * Y and Scale_Effect join the view band when enabled, leave it when disabled, and advance by the
 * seconds passed to advanceMotion.
 */
#include "game/track/scenery_motion.h"

#include <cmath>

#include "platform/engine/engine.h"

namespace hillrace {

void Translate::onFrame() {
    hr::Transform& t = transform();
    hr::Vec2 step = t.transformDirection({0.0f, 10.0f * time().delta()});
    hr::Vec3 p = t.position();
    t.setPosition({p.x + step.x, p.y + step.y, p.z});
}

void Y::describe(hr::TypeBuilder<Y>& type) {
    type.HR_FIELD(speed).HR_FIELD(multiple);
}

void Y::onEnable() {
    if (auto* band = hr::ViewBand::of(engine())) band->join(*this, gameObject(), time().gameTime());
}

void Y::onDisable() {
    if (auto* band = hr::ViewBand::of(engine())) band->leave(*this);
}

void Y::advanceMotion(float seconds) {
    // The field speed holds the angle in degrees, not a rate: with multiple at 200, half a second
    // adds 100.
    speed += seconds * multiple;
    transform().setEulerAngles({0.0f, speed, 0.0f});
}

void Z::describe(hr::TypeBuilder<Z>& type) {
    type.HR_FIELD(speed).HR_FIELD(multiple);
}

void Z::onFrame() {
    speed -= time().delta() * multiple;
    transform().setEulerAngles({0.0f, 0.0f, speed});
}

void Scale_Effect::describe(hr::TypeBuilder<Scale_Effect>& type) {
    type.HR_FIELD(Scale_Time).HR_FIELD(Value);
}

void Scale_Effect::onEnable() {
    from_ = transform().localScale();
    elapsed_ = 0;
    if (auto* band = hr::ViewBand::of(engine())) band->join(*this, gameObject(), time().gameTime());
}

void Scale_Effect::onDisable() {
    if (auto* band = hr::ViewBand::of(engine())) band->leave(*this);
}

void Scale_Effect::advanceMotion(float seconds) {
    // The negated comparison refuses NaN along with zero and negative times, which would otherwise
    // reach the fmod and the division below.
    if (!(Scale_Time > 0.0f)) return;
    const double cycle = 2.0 * Scale_Time;
    elapsed_ = std::fmod(elapsed_ + seconds, cycle);
    // Up for the first half of the cycle, down for the second.
    const float half = static_cast<float>(elapsed_ / Scale_Time);
    // With Scale_Time 0.5 the cycle is 1 s: at 0.25 s half is 0.5 and grown 0.5; at 0.75 s half is
    // 1.5 and grown is 0.5 again.
    const float grown = half <= 1.0f ? half : 2.0f - half;
    transform().setLocalScale({from_.x + Value * grown, from_.y + Value * grown, from_.z + Value * grown});
}

}  // namespace hillrace
