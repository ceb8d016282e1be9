/*
 * Times a race in physics steps and compares it once with the saved best. onStart fixes the map
 * and level, onPhysicsStep counts from the release to the finish, and onFrame waits for both the
 * finish and the open screen before it calls writeRecords. GhostCar depends on this state: it
 * takes its file name from map and level, and its recording span from released and finished().
 */
#include "game/race/level_record.h"

#include <cmath>
#include <cstdio>

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "game/menus/map_road.h"
#include "game/race/active_level.h"
#include "game/race/game_manager.h"
#include "game/race/ghost_car.h"
#include "game/race/start_point.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"

namespace hillrace {

std::string formatRaceTime(int milliseconds) {
    // 65320 ms gives 6532 hundredths: 1 minute, 65 % 60 = 5 seconds and 32, shown as 1:05.32. The
    // last digit is cut off, not rounded, and a negative time shows as 0:00.00.
    int hundredths = milliseconds < 0 ? 0 : milliseconds / 10;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d.%02d", hundredths / 6000, hundredths / 100 % 60,
                  hundredths % 100);
    return text;
}

void LevelRecord::describe(hr::TypeBuilder<LevelRecord>& type) {
    type.HR_FIELD(gameManager)
        .HR_FIELD(activeLevel)
        .HR_FIELD(ghost)
        .HR_FIELD(screen)
        .HR_FIELD(timeText)
        .HR_FIELD(bestText)
        .HR_FIELD(newRecordLabel)
        .HR_FIELD(timePrefix)
        .HR_FIELD(bestPrefix)
        .HR_FIELD(map)
        .HR_FIELD(level)
        .HR_FIELD(released)
        .HR_FIELD(raceSteps)
        .HR_FIELD(raceMilliseconds)
        .HR_FIELD(previousBest)
        .HR_FIELD(bestMilliseconds)
        .HR_FIELD(newRecord)
        .HR_FIELD(written)
        .readOnly("finished", [](const LevelRecord& r) { return r.finished(); });
}

bool LevelRecord::finished() const {
    return gameManager && gameManager->Finished;
}

void LevelRecord::onStart() {
    if (newRecordLabel) newRecordLabel->setActive(false);
    if (MapRoad* road = engine().findObjectOfType<MapRoad>()) map = road->mapNumber();
    level = SavedData(engine().preferences()).getInt(keys::kSelectedLevel);
    // The road and the level loader build level 1 for a saved level that is not one.
    if (level < 0 || level >= MapRoad::kLevels) level = 0;
}

void LevelRecord::onPhysicsStep() {
    // Once true this stays true, even if isRace drops again. The step that sees the release is
    // itself counted.
    if (!released) released = StartPoint::instance && StartPoint::instance->isRace;
    if (released && !finished()) ++raceSteps;
}

void LevelRecord::onFrame() {
    if (!written && finished() && screen && screen->activeInHierarchy()) writeRecords();
}

void LevelRecord::writeRecords() {
    // Set first, so onFrame calls this once even for a race that keeps no records.
    written = true;
    // With a physics step of 0.02 s, 3266 steps give 65320 ms. This must come before
    // ghost->Save(), which writes the value into its file.
    raceMilliseconds = static_cast<int>(std::lround(raceSteps * hr::Time::kPhysicsStep * 1000.0));
    if (map < 1 || raceMilliseconds <= 0) {
        engine().log().info("LevelRecord: this race keeps no records (map {}, {} ms)", map, raceMilliseconds);
        return;
    }
    SavedData saved(engine().preferences());
    const std::string timeKey = keys::levelBestTime(map, level);
    previousBest = saved.getInt(timeKey);
    // A stored 0 means no record yet: a first finish is saved but not announced as a new record.
    // An equal time leaves the old record in place.
    if (previousBest <= 0 || raceMilliseconds < previousBest) {
        bestMilliseconds = raceMilliseconds;
        newRecord = previousBest > 0;
        // The run goes first, so a crash between the two never leaves a record without its ghost.
        if (ghost) ghost->Save();
        saved.setInt(timeKey, raceMilliseconds);
    } else {
        bestMilliseconds = previousBest;
    }
    if (activeLevel && level < static_cast<int>(activeLevel->LevelDistance.size())) {
        // The distance key takes the map counted from 0, while the time key takes the map number
        // itself.
        const std::string distanceKey = keys::bestDistance(map - 1);
        int distance = activeLevel->LevelDistance[static_cast<size_t>(level)];
        if (distance > saved.getInt(distanceKey)) saved.setInt(distanceKey, distance);
    }
    if (timeText) timeText->text = timePrefix + formatRaceTime(raceMilliseconds);
    if (bestText) bestText->text = bestPrefix + formatRaceTime(bestMilliseconds);
    if (newRecordLabel) newRecordLabel->setActive(newRecord);
    engine().log().info("LevelRecord: map {} level {} in {} ms, best {} ms{}", map, level + 1,
                        raceMilliseconds, bestMilliseconds, newRecord ? ", a new record" : "");
}

}  // namespace hillrace
