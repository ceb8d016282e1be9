/*
 * A touch by a CoinTrigger collider spawns the optional template, plays the sound, moves the
 * spawned object to the fruit's position and only then asks for the fruit to be destroyed.
 */
#include "game/track/fruite_collide.h"

#include "platform/engine/engine.h"
#include "platform/physics/collider_2d.h"

namespace hillrace {

void Fruite_Collide::describe(hr::TypeBuilder<Fruite_Collide>& type) {
    type.HR_FIELD(part).HR_FIELD(pickupSound);
}

void Fruite_Collide::onTriggerEnter(hr::Collider2D& other) {
    if (other.gameObject().tag() != "CoinTrigger") return;
    hr::GameObject* burst = part ? &engine().instantiate(part) : nullptr;
    if (pickupSound) pickupSound->Play();
    if (burst) burst->transform().setPosition(transform().position());
    engine().destroy(gameObject());
}

}  // namespace hillrace
