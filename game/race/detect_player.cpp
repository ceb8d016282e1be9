/*
 * Entering and leaving share one handler, which picks out the player by tag and uses the direction
 * as the child's active state.
 */
#include "game/race/detect_player.h"

#include "platform/engine/engine.h"
#include "platform/physics/collider_2d.h"

namespace hillrace {

void Detect_Player::react(hr::Collider2D& other, bool inside) {
    hr::GameObject& object = other.gameObject();
    if (object.tag() != "Player") return;
    engine().log().info("Call" + gameObject().name());
    if (hr::GameObject* child = object.child(0)) child->setActive(inside);
}

}  // namespace hillrace
