#include "platform/ui/keyboard_navigation.h"

namespace hr {

void KeyboardNavigation::describe(TypeBuilder<KeyboardNavigation>& type) {
    type.HR_FIELD(firstSelected).HR_FIELD(onBack);
}

}  // namespace hr
