#include "platform/ui/graphic.h"

namespace hr {

void Graphic::describe(TypeBuilder<Graphic>& type) {
    type.HR_FIELD(color);
    type.HR_FIELD(raycastTarget);
    // Read only: the control that owns the graphic sets it again at every layout.
    type.readOnly("tint", [](const Graphic& g) { return g.tint; });
}

}  // namespace hr
