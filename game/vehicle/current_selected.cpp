#include "game/vehicle/current_selected.h"

#include "game/menus/level_select.h"
#include "game/vehicle/car_select.h"
#include "platform/engine/engine.h"
#include "platform/ui/user_interface.h"

namespace hillrace {

namespace {
// Where an object stands: on a canvas, its laid-out centre in canvas units; elsewhere, its world place.
hr::Vec2 placeOf(hr::Engine& engine, const hr::GameObject& object) {
    if (auto* ui = engine.subsystem<hr::UserInterface>()) {
        if (auto frame = ui->frameOf(object)) return frame->centre();
    }
    hr::Vec3 p = object.transform().position();
    return {p.x, p.y};
}
}  // namespace

void CurrentSelected::describe(hr::TypeBuilder<CurrentSelected>& type) {
    type.HR_FIELD(id).HR_FIELD(centerPoint).HR_FIELD(Dist).HR_FIELD(carSelect).HR_FIELD(levelSelect);
}

void CurrentSelected::onFrame() {
    if (!centerPoint) return;
    Dist = (placeOf(engine(), gameObject()) - placeOf(engine(), *centerPoint)).length();
    if (Dist < 100.0f) {
        if (carSelect) carSelect->id = id;
        if (levelSelect) levelSelect->id = id;
    }
}

}  // namespace hillrace
