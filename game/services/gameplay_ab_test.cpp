/*
 * Reads the saved choice in onStart and switches the two object sets opposite ways. A value such
 * as 0 or 2 picks Default_Data, and an empty reference is skipped.
 */
#include "game/services/gameplay_ab_test.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "platform/engine/engine.h"

namespace hillrace {

void GameplayAbTest::describe(hr::TypeBuilder<GameplayAbTest>& type) {
    type.HR_FIELD(AbTest_Data).HR_FIELD(Default_Data);
}

void GameplayAbTest::onStart() {
    bool alternative = SavedData(engine().preferences()).getInt(keys::kGamePlayDv) == 1;
    if (AbTest_Data) AbTest_Data->setActive(alternative);
    if (Default_Data) Default_Data->setActive(!alternative);
}

}  // namespace hillrace
