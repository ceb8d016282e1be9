/*
 * Sorts each collision by the length of its relative velocity into nothing, a scratch or a burst,
 * using thresholds supplied by the derived class. A scratch swaps the sprite; a burst starts a
 * routine that spawns particles, hides the box, waits a second and then deactivates the object.
 * Two flags limit each sound to one play until onStart arms them again.
 */
#include "game/track/breakable_box.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/physics/collision_2d.h"

namespace hillrace {

void BreakableBox::describe(hr::TypeBuilder<BreakableBox>& type) {
    type.HR_FIELD(explossionParticles)
        .HR_FIELD(ScratchSprite)
        .HR_FIELD(Crack)
        .HR_FIELD(BoxBlast)
        .HR_FIELD(IsCrackSound)
        .HR_FIELD(IsBlastSound)
        .HR_FIELD(spriteRenderer)
        .HR_FIELD(boxCollider)
        .HR_FIELD(temp);
}

void BreakableBox::onStart() {
    IsCrackSound = true;
    IsBlastSound = true;
}

BreakableBox::Impact BreakableBox::judge(float impactSpeed) const {
    // A speed equal to a threshold falls in the milder class: with 10 and 15, a speed of 10 does
    // nothing, 15 scratches and 15.1 bursts.
    if (impactSpeed > scratchAbove() && impactSpeed <= burstAbove()) return Impact::Scratch;
    if (impactSpeed > burstAbove()) return Impact::Burst;
    return Impact::None;
}

void BreakableBox::onCollisionEnter(const hr::Collision2D& collision) {
    switch (judge(collision.relativeVelocity.length())) {
        case Impact::Scratch:
            if (spriteRenderer) spriteRenderer->sprite = ScratchSprite;
            if (IsCrackSound && Crack) {
                Crack->Play();
                IsCrackSound = false;
            }
            break;
        case Impact::Burst:
            startRoutine(burst(), "burst");
            break;
        case Impact::None:
            break;
    }
}

hr::Routine BreakableBox::burst() {
    hr::GameObject& holder = engine().createObject("temp");
    temp = &holder;
    if (vibrates() && SavedData(engine().preferences()).getInt(keys::kVibration) == 0) {
        if (auto* device = engine().subsystem<hr::Device>()) device->vibrate();
    }
    // The particles take their angles from the holder, so it must be turned before they are
    // spawned.
    holder.transform().setEulerAngles({-90.0f, 0.0f, 0.0f});
    if (explossionParticles) {
        engine().instantiate(explossionParticles, transform().position(), holder.transform().eulerAngles());
    }
    if (spriteRenderer) spriteRenderer->setEnabled(false);
    if (boxCollider) boxCollider->setEnabled(false);
    if (IsBlastSound && BoxBlast) {
        BoxBlast->Play();
        IsBlastSound = false;
    }
    co_await hr::wait(1.0);
    if (temp) engine().destroy(*temp);
    // The renderer and collider are enabled again before the object is deactivated, so a later
    // activation finds both on.
    if (auto* own = gameObject().getComponent<hr::SpriteRenderer>()) own->setEnabled(true);
    if (auto* own = gameObject().getComponent<hr::BoxCollider2D>()) own->setEnabled(true);
    gameObject().setActive(false);
}

}  // namespace hillrace
