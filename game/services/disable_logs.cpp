/*
 * Copies ShowLogs to the engine log's switch in onStart; a later change to the field is not passed
 * on here.
 */
#include "game/services/disable_logs.h"

#include "platform/engine/engine.h"

namespace hillrace {

void DisableLogs::describe(hr::TypeBuilder<DisableLogs>& type) {
    type.HR_FIELD(ShowLogs);
}

void DisableLogs::onStart() {
    engine().log().setEnabled(ShowLogs);
}

}  // namespace hillrace
