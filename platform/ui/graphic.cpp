#include "platform/ui/graphic.h"

namespace hr {

void Graphic::describe(TypeBuilder<Graphic>& type) {
    type.HR_FIELD(color);
    type.HR_FIELD(raycastTarget);
}

}  // namespace hr
