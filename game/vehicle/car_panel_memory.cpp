#include "game/vehicle/car_panel_memory.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "platform/engine/engine.h"

namespace hillrace {

void CarPanelMemory::describe(hr::TypeBuilder<CarPanelMemory>& type) {
    type.HR_FIELD(scrollView).HR_OPERATION(StorePanel);
}

bool CarPanelMemory::onVehicleScreen() {
    return engine().activeScene().name() == "Vehicle_Setting";
}

void CarPanelMemory::onStart() {
    if (!scrollView || !onVehicleScreen()) return;
    // Whether the view has started or not; a stored panel beyond the roster opens the nearest one.
    int panel = SavedData(engine().preferences()).getInt(keys::kSetPanel);
    scrollView->startPanel = panel;
    scrollView->jumpToPanel(panel);
}

void CarPanelMemory::StorePanel(int panel) {
    if (onVehicleScreen()) SavedData(engine().preferences()).setInt(keys::kSetPanel, panel);
}

}  // namespace hillrace
