/*
 * Moves its own object, which must also carry the Camera, by the gap between the target and the
 * world point now seen at the wanted viewport point.
 */
#include "tests/render/camera_follow.h"

#include <limits>

#include "platform/engine/time.h"
#include "platform/render/camera.h"

namespace hr {

void CameraFollow::describe(TypeBuilder<CameraFollow>& type) {
    type.HR_FIELD(target);
    type.HR_FIELD(viewportPoint);
    type.HR_FIELD(smoothTime);
}

void CameraFollow::onAfterFrame() {
    GameObject* followed = target.get();
    Camera* camera = gameObject().getComponent<Camera>();
    // Without a target or a camera the object stays where it is.
    if (!followed || !camera) return;
    Vec3 at = followed->transform().position();
    Vec3 held = camera->viewportToWorld({viewportPoint.x, viewportPoint.y, camera->worldToViewport(at).z});
    Transform& t = transform();
    Vec3 here = t.position();
    // With the target at x = 10 and the held point at 7, the goal is 3 further right; z is kept.
    Vec3 desired{here.x + at.x - held.x, here.y + at.y - held.y, here.z};
    t.setPosition(smoothDamp(here, desired, velocity_, smoothTime, std::numeric_limits<float>::infinity(),
                             time().delta()));
}

}  // namespace hr
