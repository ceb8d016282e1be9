/*
 * Adds the three component types that tests use to the registry passed in, so scenes can name
 * them.
 */
#include "tests/engine/test_module.h"

#include "platform/engine/reflection.h"
#include "tests/engine/ticker.h"
#include "tests/physics/axis_motor_driver.h"
#include "tests/render/camera_follow.h"

namespace hr {

void TestModule::registerTypes(TypeRegistry& types) {
    types.add<Ticker>();
    types.add<AxisMotorDriver>();
    types.add<CameraFollow>();
}

}  // namespace hr
