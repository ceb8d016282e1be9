#include "platform/ui/graphic.h"

namespace hr {

void Graphic::describe(TypeBuilder<Graphic>& type) {
    type.field("color", &Graphic::color);
    type.field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace hr
