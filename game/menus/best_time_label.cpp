/*
 * Looks up the stored best time of one level and writes it, formatted, to a label.
 */
#include "game/menus/best_time_label.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "game/race/level_record.h"
#include "platform/engine/engine.h"

namespace hillrace {

void BestTimeLabel::describe(hr::TypeBuilder<BestTimeLabel>& type) {
    type.HR_FIELD(map)
        .HR_FIELD(level)
        .HR_FIELD(label)
        .HR_FIELD(prefix)
        .HR_FIELD(bestMilliseconds)
        .HR_OPERATION(Refresh);
}

void BestTimeLabel::Refresh() {
    SavedData saved(engine().preferences());
    const int number = map != 0 ? map : saved.getInt(keys::kCurrentTrack);
    // A number outside 1 to kMaps, such as 0 before a map is chosen, builds no key and counts as
    // no time, which clears the label.
    bestMilliseconds =
        number >= 1 && number <= keys::kMaps ? saved.getInt(keys::levelBestTime(number, level)) : 0;
    if (label) label->text = bestMilliseconds > 0 ? prefix + formatRaceTime(bestMilliseconds) : std::string();
}

}  // namespace hillrace
