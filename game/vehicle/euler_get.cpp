#include "game/vehicle/euler_get.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody_2d.h"

namespace hillrace {

void EulerGet::describe(hr::TypeBuilder<EulerGet>& type) {
    type.HR_FIELD(EulerX)
        .HR_FIELD(EulerY)
        .HR_FIELD(EulerZ)
        .HR_FIELD(last_euler_x)
        .HR_FIELD(last_euler_y)
        .HR_FIELD(last_euler_z)
        .HR_FIELD(euler_x_360_pass)
        .HR_FIELD(euler_y_360_pass)
        .HR_FIELD(euler_z_360_pass)
        .HR_FIELD(eularSimple);
}

float EulerGet::rightingTorque(double simpleAngle) {
    if (simpleAngle >= 40.0 && simpleAngle <= 180.0) return -160.0f;
    if (simpleAngle > 180.0 && simpleAngle <= 320.0) return 160.0f;
    return 0.0f;
}

namespace {

// The raw angle in degrees. The rotation reaches us as a single-precision quaternion, which turns a tilt
// of exactly 40 degrees into 39.999996: the angle is rounded to a ten-thousandth of a degree, well above
// that noise and far below any tilt that matters, so the righting bands start where they say.
double degreesOf(float raw) {
    constexpr float kDegrees = 57.29578f;
    return std::round(static_cast<double>(raw * kDegrees) * 1e4) / 1e4;
}

// One axis of the continuous angle: whole turns are counted when the raw angle wraps.
double continuousAngle(float raw, double& passes, double& last) {
    double angle = degreesOf(raw) + passes * 360.0;
    if (std::fabs(static_cast<float>(last - angle)) > 180.0f) {
        passes += (last - angle > 0.0) ? 1.0 : -1.0;
        angle = degreesOf(raw) + passes * 360.0;
    }
    last = angle;
    return angle;
}

}  // namespace

void EulerGet::onFrame() {
    hr::Quaternion q = transform().localRotationQuaternion();
    // Reordered so the matrix below yields the angle about the screen axis as its roll.
    float a = q.z, b = q.x, c = q.y, w = q.w;
    float r00 = 1 - 2 * (b * b + c * c);
    float r10 = 2 * (a * b + c * w);
    float r20 = 2 * (a * c - b * w);
    float r21 = 2 * (b * c + a * w);
    float r22 = 1 - 2 * (a * a + b * b);
    float rx = std::asin(std::clamp(-r20, -1.0f, 1.0f));
    float ry = std::atan2(r10, r00);
    float rz = std::atan2(r21, r22);
    EulerX = continuousAngle(rx, euler_x_360_pass, last_euler_x);
    EulerY = continuousAngle(ry, euler_y_360_pass, last_euler_y);
    EulerZ = continuousAngle(rz, euler_z_360_pass, last_euler_z);
    eularSimple = std::fmod(EulerZ, 360.0);
    if (EulerZ < 0.0) eularSimple += 360.0;
    float torque = rightingTorque(eularSimple);
    // While the game clock stands (paused) no physics step comes between frames, and every frame's torque
    // would wait for the first step after: a car paused on its side would be flung round on resume.
    if (torque != 0.0f && time().delta() > 0.0f) {
        if (auto* body = gameObject().getComponent<hr::Rigidbody2D>()) body->addTorque(torque);
    }
}

}  // namespace hillrace
