/*
 * Removes or hides the component's own object; onStart in each class passes the name
 * CheckObjectDestoyr to invoke with DestoryeTime as the delay, and describe registers that same
 * name as an operation.
 */
#include "game/track/destorye_object.h"

#include "platform/engine/engine.h"

namespace hillrace {

void Destorye_Object::describe(hr::TypeBuilder<Destorye_Object>& type) {
    type.HR_FIELD(DestoryeTime).HR_OPERATION(CheckObjectDestoyr);
}

void Destorye_Object::CheckObjectDestoyr() {
    engine().destroy(gameObject());
}

void Destorye_Object1::describe(hr::TypeBuilder<Destorye_Object1>& type) {
    type.HR_FIELD(DestoryeTime).HR_OPERATION(CheckObjectDestoyr).HR_OPERATION(OnCheckDisableObject);
}

void Destorye_Object1::CheckObjectDestoyr() {
    engine().destroy(gameObject());
}

void Destorye_Object1::OnCheckDisableObject() {
    gameObject().setActive(false);
}

}  // namespace hillrace
