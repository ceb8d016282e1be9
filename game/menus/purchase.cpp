/*
 * Carries out the sale: trySpend decides alone and comes first, so a refused sale stores no flag
 * and leaves the lock and the balance text as they were.
 */
#include "game/menus/purchase.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"

namespace hillrace {

bool Purchase::buy(hr::Engine& engine) const {
    SavedData saved(engine.preferences());
    if (!saved.trySpend(price_)) {
        if (shortPanel_) shortPanel_->setActive(true);
        return false;
    }
    if (!flag_.empty()) saved.setInt(flag_, value_);
    if (lock_) lock_->setActive(false);
    if (balance_) balance_->text = std::to_string(saved.getInt(keys::kCoins));
    return true;
}

}  // namespace hillrace
