#pragma once
// Motions only the eye needs (a coin's spin, a glow's pulse) run while their object is in or near the
// main camera's view, not every frame everywhere: a long level holds hundreds of coins, and a frame
// should cost what is near the camera, not what the level holds. A motion that comes back into the band
// first catches up on the game time it missed, so whatever is seen, or read, near the camera is where it
// would have been had it run all along; far from the camera it reads as it was when it left.
//
// Members are filed by the world x their object stands at when they join, in cells along x, and filed
// again whenever they run. With no usable camera every member runs every frame.

#include <cstddef>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/ref.h"

namespace hr {

class Engine;
struct CameraView;

// What a member of the band does when it runs.
class ViewMotion {
  public:
    // Moves on by `seconds` of game time: a frame's worth, or all it missed while out of the band.
    virtual void advanceMotion(float seconds) = 0;

  protected:
    ~ViewMotion() = default;
};

class ViewBand {
  public:
    // Beyond each side of what the camera sees, as a share of the view's width: what comes into view
    // has already caught up.
    static constexpr float kMarginOfViewWidth = 0.5f;
    static constexpr float kCellWidth = 10.0f;

    // The band of the running engine's render system; nullptr without one.
    static ViewBand* of(Engine& engine);

    // From now on `motion` runs while `object` is near the view; joining again only files it anew.
    void join(ViewMotion& motion, const GameObject& object, double gameTime);
    void leave(ViewMotion& motion);
    size_t size() const { return members_.size(); }

    // Runs every member in the band around `view` (every member when it is nullptr) up to `gameTime`.
    void run(const CameraView* view, double gameTime);

  private:
    struct Member {
        ViewMotion* motion = nullptr;
        Ref<GameObject> object;
        double ranAt = 0;
        int cell = 0;
        float depth = 0;
    };
    static int cellOf(float x);
    void file(Member& member);
    void unfile(const Member& member);
    void runMember(Member& member, double gameTime);

    std::unordered_map<ViewMotion*, Member> members_;
    // Ordered, so that members run in the same order in every run.
    std::map<int, std::vector<ViewMotion*>> cells_;
    // The deepest a member stands: the band is as wide as the view is there.
    float deepest_ = 0;
    std::vector<ViewMotion*> due_;
};

}  // namespace hr
