/*
 * Starts one routine that waits 3 s and loads the scene at the saved map number, while onFrame
 * advances the bar separately; the load does not check the bar.
 */
#include "game/track/player_connect.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "platform/engine/engine.h"

namespace hillrace {

void player_Connect::describe(hr::TypeBuilder<player_Connect>& type) {
    type.HR_FIELD(fill).HR_FIELD(scene);
}

void player_Connect::onStart() {
    startRoutine(connect(), "connect");
}

hr::Routine player_Connect::connect() {
    co_await hr::wait(3.0);
    int map = SavedData(engine().preferences()).getInt(keys::kCurrentTrack);
    // This screen's list is indexed by the map number itself.
    if (map < 0 || map >= static_cast<int>(scene.size())) {
        engine().log().warning("player_Connect: saved map {} has no scene among {}; opening the first", map,
                               scene.size());
        map = 0;
    }
    // An empty list loads nothing, since index 0 is then out of range too.
    if (!scene.empty()) engine().loadSceneAsync(scene[static_cast<size_t>(map)]);
}

void player_Connect::onFrame() {
    // A bar that starts at 0 gains 0.3 per second, so it stands near 0.9 after 3 s.
    if (fill && fill->fillAmount() <= 1.0f) fill->setFillAmount(fill->fillAmount() + time().delta() * 0.3f);
}

}  // namespace hillrace
