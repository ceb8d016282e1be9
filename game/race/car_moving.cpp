/*
 * Each showing slides the object to local x 200 beside an equally long hide timer; disabling
 * cancels both before putting x back to -200 for the next run.
 */
#include "game/race/car_moving.h"

#include "platform/engine/engine.h"

namespace hillrace {

void Car_Moving::onEnable() {
    glide_ = engine().tweens().moveLocalX(gameObject(), 200.0f, 6.0f);
    hiding_ = startRoutine(hideLater(), "hideLater");
}

hr::Routine Car_Moving::hideLater() {
    co_await hr::wait(6.0);
    gameObject().setActive(false);
}

void Car_Moving::onDisable() {
    glide_.kill();
    hiding_.stop();
    engine().tweens().moveLocalX(gameObject(), -200.0f, 0.0f);
}

}  // namespace hillrace
