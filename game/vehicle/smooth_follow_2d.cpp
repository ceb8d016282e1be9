/*
 * Shifts the camera after each frame by the gap between the target and the world point now seen at
 * the wanted viewport position.
 */
#include "game/vehicle/smooth_follow_2d.h"

#include <limits>

#include "platform/engine/engine.h"
#include "platform/render/camera.h"

namespace hillrace {

void SmoothFollow2D::describe(hr::TypeBuilder<SmoothFollow2D>& type) {
    type.HR_FIELD(velocity).HR_FIELD(target).HR_FIELD(targetTag).HR_FIELD(position);
}

void SmoothFollow2D::onStart() {
    startRoutine(findTarget(), "findTarget");
}

hr::Routine SmoothFollow2D::findTarget() {
    // The tag is looked up once, after this wait; until then the camera stays put unless target
    // was already set.
    co_await hr::wait(0.1);
    target = engine().findWithTag(targetTag);
}

void SmoothFollow2D::onAfterFrame() {
    if (!target) return;
    auto* camera = gameObject().getComponent<hr::Camera>();
    if (!camera) return;
    hr::Vec3 targetPosition = target->transform().position();
    // Taking both points at the target's depth leaves no shift along the view direction.
    float depth = camera->worldToViewport(targetPosition).z;
    hr::Vec3 held = camera->viewportToWorld({position.x, position.y, depth});
    hr::Vec3 current = transform().position();
    hr::Vec3 desired = current + (targetPosition - held);
    transform().setPosition(hr::smoothDamp(current, desired, velocity, 0.0f,
                                           std::numeric_limits<float>::infinity(), time().delta()));
}

}  // namespace hillrace
