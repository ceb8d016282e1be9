#include "platform/ui/keyboard_navigation.h"

namespace hr {

void KeyboardNavigation::describe(TypeBuilder<KeyboardNavigation>& type) {
    type.HR_FIELD(firstSelected).HR_FIELD(onBack).HR_FIELD(onLeft).HR_FIELD(onRight);
}

}  // namespace hr
