/*
 * Puts a replacement text and position on a control when the run serves no adverts. Apply assigns
 * fixed values, so repeated calls end in the same state, and a missing label or rectangle is
 * skipped. Nothing here puts the earlier text or position back.
 */
#include "game/services/without_adverts.h"

#include "game/services/ads_manager.h"
#include "platform/engine/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace hillrace {

void WithoutAdverts::describe(hr::TypeBuilder<WithoutAdverts>& type) {
    type.HR_FIELD(text).HR_FIELD(moves).HR_FIELD(position).HR_OPERATION(Apply);
}

void WithoutAdverts::onEnable() {
    Apply();
}

void WithoutAdverts::Apply() {
    if (AdsManager::servesAdverts()) return;
    if (!text.empty()) {
        if (auto* label = gameObject().getComponent<hr::Text>()) label->text = text;
    }
    if (moves) {
        if (auto* rect = gameObject().getComponent<hr::RectTransform>()) rect->anchoredPosition = position;
    }
}

}  // namespace hillrace
