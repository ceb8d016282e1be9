#include "game/track/destorye_object.h"

#include "platform/engine/engine.h"

namespace hillrace {

void Destorye_Object::describe(hr::TypeBuilder<Destorye_Object>& type) {
    type.field("DestoryeTime", &Destorye_Object::DestoryeTime)
        .operation("CheckObjectDestoyr", &Destorye_Object::CheckObjectDestoyr);
}

void Destorye_Object::CheckObjectDestoyr() {
    engine().destroy(gameObject());
}

void Destorye_Object1::describe(hr::TypeBuilder<Destorye_Object1>& type) {
    type.field("DestoryeTime", &Destorye_Object1::DestoryeTime)
        .operation("CheckObjectDestoyr", &Destorye_Object1::CheckObjectDestoyr)
        .operation("OnCheckDisableObject", &Destorye_Object1::OnCheckDisableObject);
}

void Destorye_Object1::CheckObjectDestoyr() {
    engine().destroy(gameObject());
}

void Destorye_Object1::OnCheckDisableObject() {
    gameObject().setActive(false);
}

}  // namespace hillrace
