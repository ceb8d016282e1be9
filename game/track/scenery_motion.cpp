#include "game/track/scenery_motion.h"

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

void Y::onFrame() {
    speed += time().delta() * multiple;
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
    hr::Vec3 s = transform().localScale();
    pulse_ = engine().tweens().pulse(gameObject(), {s.x + Value, s.y + Value, s.z + Value}, Scale_Time);
}

}  // namespace hillrace
