#pragma once
// The ghost of a level's best run. While racing it records the player's car at a fixed rate (the world
// pose of the body's picture and of both wheels, from the release of the cars to the finish); the
// level's records keep that run when it sets the best time (Save). When a race starts and the "Ghost"
// setting is on, the level's kept run drives again as a translucent copy of the car that made it: a
// picture only, with no body or collider, so it touches nothing and is no opponent. A missing or damaged
// ghost file is left alone with a log line, and the race runs without a ghost.

#include <string>
#include <vector>

#include "game/race/ghost_run.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace hr {
class SpriteRenderer;
}

namespace hillrace {

class LevelRecord;

class GhostCar final : public hr::Component {
    HR_COMPONENT(GhostCar)
  public:
    // The race's clock and the level raced.
    hr::Ref<LevelRecord> record;
    // Physics steps between two recorded poses.
    int stepsPerSample = 2;
    // The child of the car's body that draws the car.
    std::string bodyPart = "BodySprite";
    // The ghost's pictures: their alpha, and where they sort among the world's: the body here, the wheels
    // one above, so the ghost drives in front of the road's scenery, its track objects and the opponents'
    // bodies, and just behind the player's car (whose lowest part sorts at 9). Much fainter, whatever lay
    // behind it showed through so strongly that it seemed to pass in front of the ghost.
    float alpha = 0.65f;
    int sortingOrder = 7;

    // The name of the level's ghost file in the data folder.
    std::string fileName() const;
    // Keeps the run recorded so far as the level's ghost; false (and a log line) when there is none or
    // it cannot be written.
    bool Save();

    static void describe(hr::TypeBuilder<GhostCar>& type);

  protected:
    void onStart() override;
    void onPhysicsStep() override;
    void onFrame() override;

  private:
    void load();
    void recordPose();
    void showGhost();
    void place(double sampleIndex);

    // Physics steps since the release of the cars.
    int steps_ = 0;
    // The run being recorded, its pictures taken from the car at its first pose.
    GhostRun recorded_;
    bool recordingStopped_ = false;
    // The kept run being shown, and its car's three pictures (body, rear and front wheel).
    GhostRun shown_;
    hr::Ref<hr::GameObject> ghost_;
    hr::Ref<hr::SpriteRenderer> parts_[3];
};

}  // namespace hillrace
