/*
 * Copies the balance from the preferences into the label on each enable and on request, keeping no
 * count of its own that could go stale.
 */
#include "game/race/coin_update.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "platform/engine/engine.h"

namespace hillrace {

void Coin_Update::describe(hr::TypeBuilder<Coin_Update>& type) {
    type.HR_STATIC_FIELD(instance).HR_FIELD(CoinText).HR_OPERATION(OnCheckCoiUpdate);
}

void Coin_Update::OnCheckCoiUpdate() {
    if (CoinText) CoinText->text = std::to_string(SavedData(engine().preferences()).getInt(keys::kCoins));
}

}  // namespace hillrace
