#pragma once
// The records of a level: the race time, from the release of the cars to the finish, counted in
// physics steps (so slow motion and pauses stretch nothing), and, as the level-complete screen opens,
// the level's best time and its map's best distance (the longest level completed there). The first
// finish of a level sets its record; "New record!" shows only when an earlier record is beaten. A new
// record also keeps this run as the level's ghost.
//
// The level is the one the race built: the map of the scene's road and the level index saved when the
// race started (the unlock at the finish moves the saved one on).

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/text.h"

namespace hillrace {

class Active_Level;
class GameManager;
class GhostCar;

// A race time as the screens show it: minutes, seconds and hundredths ("1:05.32").
std::string formatRaceTime(int milliseconds);

class LevelRecord final : public hr::Component {
    HR_COMPONENT(LevelRecord)
  public:
    hr::Ref<hillrace::GameManager> gameManager;
    hr::Ref<Active_Level> activeLevel;
    hr::Ref<GhostCar> ghost;
    // The level-complete screen: the records are written as it opens.
    hr::Ref<hr::GameObject> screen;
    hr::Ref<hr::Text> timeText;
    hr::Ref<hr::Text> bestText;
    hr::Ref<hr::GameObject> newRecordLabel;
    std::string timePrefix = "Time ";
    std::string bestPrefix = "Best ";

    // The level raced: its map number (0 in a scene without a road, which keeps no records) and index.
    int map = 0;
    int level = 0;
    // Set once the cars are first released; the steps count from then until the finish.
    bool released = false;
    int raceSteps = 0;
    // This race's time, the level's record before it (0: none) and after it, once written.
    int raceMilliseconds = 0;
    int previousBest = 0;
    int bestMilliseconds = 0;
    bool newRecord = false;
    bool written = false;

    bool finished() const;

    static void describe(hr::TypeBuilder<LevelRecord>& type);

  protected:
    void onStart() override;
    void onPhysicsStep() override;
    void onFrame() override;

  private:
    void writeRecords();
};

}  // namespace hillrace
