/*
 * Ties the ad manager's left medium banner to this object being enabled and disabled; with no
 * manager registered, neither does anything.
 */
#include "game/services/left_banner.h"

#include "game/services/ads_manager.h"

namespace hillrace {

void Left_banner::describe(hr::TypeBuilder<Left_banner>&) {}

void Left_banner::onEnable() {
    if (AdsManager* manager = AdsManager::instance.get()) manager->ShowMediumBannerLeft();
}

void Left_banner::onDisable() {
    if (AdsManager* manager = AdsManager::instance.get()) manager->HideMediumBannerEventLeft();
}

}  // namespace hillrace
