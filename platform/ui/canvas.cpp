/*
 * Adds the canvas to the user interface while enabled and removes it when disabled; without that
 * subsystem both steps do nothing.
 */
#include "platform/ui/canvas.h"

#include "platform/engine/engine.h"
#include "platform/ui/user_interface.h"

namespace hr {

void Canvas::describe(TypeBuilder<Canvas>& type) {
    type.HR_FIELD(sortingOrder).HR_FIELD(ignoresTopInset);
}

void Canvas::onEnable() {
    if (auto* ui = engine().subsystem<UserInterface>()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
    if (auto* ui = engine().subsystem<UserInterface>()) ui->removeCanvas(*this);
}

}  // namespace hr
