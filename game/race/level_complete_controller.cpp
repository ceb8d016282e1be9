/*
 * Sends the player from the level-complete screen to the store page, whose address is looked up at
 * each press.
 */
#include "game/race/level_complete_controller.h"

#include "game/services/assign_ad_ids_qx.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"

namespace hillrace {

void LevelComplete_Controller::describe(hr::TypeBuilder<LevelComplete_Controller>& type) {
    type.HR_STATIC_FIELD(instance).HR_OPERATION(RateUsLoad);
}

void LevelComplete_Controller::RateUsLoad() {
    AssignAdIds_Qx* facade = AssignAdIds_Qx::instance.get();
    // With no facade or address the press only leaves a log line; a missing device is passed over
    // in silence.
    if (!facade || facade->rates_us.empty()) {
        engine().log().warning("RateUsLoad: no store page is configured");
        return;
    }
    if (auto* device = engine().subsystem<hr::Device>()) device->openWebAddress(facade->rates_us);
}

}  // namespace hillrace
