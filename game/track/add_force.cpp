/*
 * A trigger touch by a collider tagged CoinTrigger starts a routine that pushes the rigid body at
 * once, then lets Is_One decide whether the sound, the delay and the removal follow.
 */
#include "game/track/add_force.h"

#include "platform/engine/engine.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace hillrace {

void Add_Force::describe(hr::TypeBuilder<Add_Force>& type) {
    type.HR_FIELD(explossionParticles).HR_FIELD(blowUpSound).HR_FIELD(Is_One);
}

void Add_Force::onTriggerEnter(hr::Collider2D& other) {
    if (other.gameObject().tag() != "CoinTrigger") return;
    startRoutine(kick(), "kick");
}

hr::Routine Add_Force::kick() {
    if (auto* body = gameObject().getComponent<hr::Rigidbody2D>()) body->addImpulse({32.0f, 12.0f});
    if (!Is_One) co_return;
    // Cleared before the wait, so a touch during the 2.5 s pushes the body again but cannot start
    // a second countdown.
    Is_One = false;
    if (blowUpSound) blowUpSound->Play();
    co_await hr::wait(2.5);
    engine().destroy(gameObject());
    if (explossionParticles) {
        hr::GameObject& blast = engine().instantiate(explossionParticles);
        blast.transform().setPosition(transform().position());
    }
}

}  // namespace hillrace
