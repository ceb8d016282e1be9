/*
 * Records the player's car while it races and replays a kept run as a picture beside it. At the
 * start the level's file is decoded into shown_ and a root with three sprites is built; after the
 * release a physics step may add a pose to recorded_, and each frame moves the sprites to the
 * place that the step count gives. Both halves share steps_, so recording and replay run on the
 * same clock. Save encodes recorded_; the level's records call it after the finish, once the race
 * time is set.
 */
#include "game/race/ghost_car.h"

#include <algorithm>
#include <cmath>

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "game/race/level_record.h"
#include "game/race/start_point.h"
#include "game/vehicle/car_controller.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/wheel_joint_2d.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"

namespace hillrace {

namespace {

// Index 0 is the body, 1 the rear wheel and 2 the front wheel. The picture names, parts_ and the
// pose arrays below keep the same order, so a change here must be made in each of them.
constexpr const char* kPartNames[3] = {"Body", "RearWheel", "FrontWheel"};

// The player's car as the ghost records it: the body's picture and the pictures of the wheels its
// joints drive, in the joints' order (rear first).
struct CarPictures {
    hr::SpriteRenderer* parts[3] = {nullptr, nullptr, nullptr};
    bool complete() const { return parts[0] && parts[1] && parts[2]; }
};

// Searches the car afresh for each sample, so the raw pointers are used only within the step that
// found them.
CarPictures picturesOf(CarController& car, const std::string& bodyPart) {
    CarPictures pictures;
    if (hr::GameObject* body = car.gameObject().findChild(bodyPart))
        pictures.parts[0] = body->getComponent<hr::SpriteRenderer>();
    int wheel = 1;
    for (hr::WheelJoint2D* joint : car.gameObject().getComponents<hr::WheelJoint2D>()) {
        if (wheel > 2) break;
        // A joint with no connected body takes no slot, so the next joint's wheel moves up into
        // it.
        if (joint->connectedBody)
            pictures.parts[wheel++] = joint->connectedBody->gameObject().getComponent<hr::SpriteRenderer>();
    }
    return pictures;
}

GhostPose poseOf(const hr::SpriteRenderer& picture) {
    hr::Vec3 at = picture.transform().position();
    return {at.x, at.y, picture.transform().rotation()};
}

GhostPose between(const GhostPose& a, const GhostPose& b, float t) {
    // Angles turn the short way round, so a wheel passing 180 degrees does not spin back.
    float turn = std::remainder(b.angle - a.angle, 360.0f);
    // From 170 to -170 degrees the difference of -340 becomes a turn of 20, so t = 0.5 gives 180
    // and not 0.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.angle + turn * t};
}

}  // namespace

void GhostCar::describe(hr::TypeBuilder<GhostCar>& type) {
    type.HR_FIELD(record)
        .HR_FIELD(stepsPerSample)
        .HR_FIELD(bodyPart)
        .HR_FIELD(alpha)
        .HR_FIELD(sortingOrder)
        .readOnly("file", [](const GhostCar& g) { return g.fileName(); })
        .readOnly("fileName", [](const GhostCar& g) { return g.fileName(); })
        .readOnly("step", [](const GhostCar& g) { return g.steps_; })
        .readOnly("recording",
                  [](const GhostCar& g) {
                      return g.record && g.record->released && !g.record->finished() && !g.recordingStopped_;
                  })
        .readOnly("recordedSamples",
                  [](const GhostCar& g) { return static_cast<int>(g.recorded_.samples.size()); })
        .readOnly("playing", [](const GhostCar& g) { return static_cast<bool>(g.ghost_); })
        .readOnly("sampleCount", [](const GhostCar& g) { return static_cast<int>(g.shown_.samples.size()); })
        .readOnly("ghostMilliseconds", [](const GhostCar& g) { return g.shown_.raceMilliseconds; })
        .readOnly("ghost", [](const GhostCar& g) { return g.ghost_; })
        .HR_OPERATION(Save);
}

// An empty name stands for a race that keeps no ghost, and both load and Save stop on it. The
// level is an index from 0, so map 2 with level index 0 gives Map2Level0.ghost.
std::string GhostCar::fileName() const {
    if (!record || record->map < 1) return {};
    return "Map" + std::to_string(record->map) + "Level" + std::to_string(record->level) + ".ghost";
}

void GhostCar::onStart() {
    // Zero would divide by zero in the rate below and in the remainder of onPhysicsStep.
    if (stepsPerSample < 1) stepsPerSample = 1;
    // The file holds the rate as a whole number: with a physics step of 0.02 s and 2 steps per
    // sample, 1 / 0.04 gives 25.
    recorded_.samplesPerSecond =
        static_cast<int>(std::lround(1.0 / (hr::Time::kPhysicsStep * stepsPerSample)));
    const int setting = SavedData(engine().preferences()).getInt(keys::kGhost, keys::kOn);
    // Only the showing of a kept ghost is skipped here; onPhysicsStep does not look at the
    // setting, so a new run is still recorded and can be kept.
    if (setting == 0) {
        engine().log().info("GhostCar: the ghost is switched off");
        return;
    }
    // The file name comes from the record's map and level, which LevelRecord fills in its own
    // onStart. While the map is still 0 the name is empty and no ghost is loaded.
    load();
}

void GhostCar::load() {
    const std::string name = fileName();
    auto* device = engine().subsystem<hr::Device>();
    if (name.empty() || !device) return;
    std::string problem;
    std::optional<std::string> bytes = device->readDataFile(name, GhostRun::maxFileSize(), problem);
    if (!bytes) {
        engine().log().info("GhostCar: no ghost for this level ({})", problem);
        return;
    }
    std::optional<GhostRun> run = decodeGhostRun(*bytes, problem);
    if (!run) {
        engine().log().warning("GhostCar: the ghost file {} is ignored: {}", name, problem);
        return;
    }
    // decodeGhostRun refuses a run without samples, so showGhost can place the first pose without
    // a test.
    shown_ = std::move(*run);
    showGhost();
}

// Sets ghost_ last: a picture that cannot be found destroys the root and clears shown_, and with
// ghost_ still unset onFrame does nothing. Without a render system the parts are made but get no
// sprite.
void GhostCar::showGhost() {
    auto* render = engine().subsystem<hr::RenderSystem>();
    hr::GameObject& root = engine().createObject("Ghost");
    const std::string* pictures[3] = {&shown_.bodyPicture, &shown_.rearWheelPicture,
                                      &shown_.frontWheelPicture};
    for (int i = 0; i < 3; ++i) {
        hr::GameObject& part = root.createChild(kPartNames[i]);
        auto& picture = part.addComponent<hr::SpriteRenderer>();
        picture.color = {1.0f, 1.0f, 1.0f, alpha};
        // The wheels in front of the body, as on the car itself.
        picture.sortingOrder = sortingOrder + (i == 0 ? 0 : 1);
        if (render) {
            // Decoding checks only the characters of a name, not that a sprite bears it, so the
            // lookup can still fail.
            try {
                picture.sprite = render->sprites().find(*pictures[i]);
            } catch (const hr::ValueError& e) {
                engine().log().warning("GhostCar: the ghost file {} is ignored: {}", fileName(), e.what());
                engine().destroy(root);
                shown_ = {};
                return;
            }
        }
        parts_[i] = &picture;
    }
    ghost_ = &root;
    place(0.0);
    engine().log().info("GhostCar: the ghost of a {} ms run drives along ({} poses)", shown_.raceMilliseconds,
                        shown_.samples.size());
}

void GhostCar::onPhysicsStep() {
    if (!record || !record->released) return;
    // The pose is taken before the count goes up, so the first step after the release stores
    // sample 0. With 2 steps per sample, steps 0, 2 and 4 give samples 0, 1 and 2.
    if (!recordingStopped_ && !record->finished() && steps_ % stepsPerSample == 0) recordPose();
    // The count goes on after the finish and after a stopped recording, because the replay in
    // onFrame needs it.
    ++steps_;
}

// Adds one sample, or sets recordingStopped_ when the car cannot be recorded. That flag also makes
// Save refuse, so the poses gathered before it are not written.
void GhostCar::recordPose() {
    CarController* car = StartPoint::instance ? StartPoint::instance->playerCar.get() : nullptr;
    if (!car) return;
    CarPictures pictures = picturesOf(*car, bodyPart);
    if (!pictures.complete()) {
        engine().log().warning(
            "GhostCar: the player's car has no body picture '{}' or lacks a wheel; no ghost "
            "is recorded",
            bodyPart);
        recordingStopped_ = true;
        return;
    }
    // The names are taken once, with the first sample. They must pass the check here because
    // encodeGhostRun writes them unchecked.
    if (recorded_.samples.empty()) {
        std::string* names[3] = {&recorded_.bodyPicture, &recorded_.rearWheelPicture,
                                 &recorded_.frontWheelPicture};
        for (int i = 0; i < 3; ++i) {
            *names[i] = pictures.parts[i]->sprite ? pictures.parts[i]->sprite.name() : std::string();
            if (!isGhostPictureName(*names[i])) {
                engine().log().warning(
                    "GhostCar: the car's picture '{}' cannot be kept; no ghost is recorded", *names[i]);
                recordingStopped_ = true;
                return;
            }
        }
    }
    // The limit is 216000 poses, two hours at 30 a second; decodeGhostRun would refuse a file with
    // more.
    if (recorded_.samples.size() >= GhostRun::kMaxSamples) {
        engine().log().warning("GhostCar: the run is longer than a ghost can keep; no ghost is recorded");
        recordingStopped_ = true;
        recorded_.samples.clear();
        return;
    }
    recorded_.samples.push_back(
        {poseOf(*pictures.parts[0]), poseOf(*pictures.parts[1]), poseOf(*pictures.parts[2])});
}

void GhostCar::onFrame() {
    if (!ghost_ || shown_.samples.empty()) return;
    // Seconds since the release times the ghost's own rate give a fractional index, so a file made
    // at another rate still plays at its true speed. With a step of 0.02 s and 30 samples a
    // second, step 50 is 1 s and index 30.
    place(steps_ * shown_.samplesPerSecond * hr::Time::kPhysicsStep);
}

void GhostCar::place(double sampleIndex) {
    // Needs at least one sample, since size() - 1 would wrap round on none.
    const size_t last = shown_.samples.size() - 1;
    // Past the end the ghost halts on its last pose. With 10 samples, 3.25 mixes samples 3 and 4
    // with t = 0.25, while 20 becomes 9, where both samples are the last one.
    const double at = std::clamp(sampleIndex, 0.0, static_cast<double>(last));
    const size_t first = static_cast<size_t>(at);
    const size_t next = std::min(first + 1, last);
    const float t = static_cast<float>(at - static_cast<double>(first));
    const GhostSample& a = shown_.samples[first];
    const GhostSample& b = shown_.samples[next];
    const GhostPose poses[3] = {between(a.body, b.body, t), between(a.rearWheel, b.rearWheel, t),
                                between(a.frontWheel, b.frontWheel, t)};
    for (int i = 0; i < 3; ++i) {
        if (!parts_[i]) continue;
        parts_[i]->transform().setPosition({poses[i].x, poses[i].y, 0.0f});
        parts_[i]->transform().setRotation(poses[i].angle);
    }
}

bool GhostCar::Save() {
    const std::string name = fileName();
    if (recorded_.samples.empty() || recordingStopped_ || name.empty()) {
        engine().log().warning("GhostCar: there is no recorded run to keep as a ghost");
        return false;
    }
    auto* device = engine().subsystem<hr::Device>();
    if (!device) return false;
    // The record's time is preferred, so the file agrees with the saved best time. Otherwise the
    // step count serves, raised to at least 1 because decodeGhostRun refuses a time of 0.
    recorded_.raceMilliseconds =
        record && record->raceMilliseconds > 0
            ? record->raceMilliseconds
            : std::max(1, static_cast<int>(std::lround(steps_ * hr::Time::kPhysicsStep * 1000.0)));
    std::string problem;
    if (!device->writeDataFile(name, encodeGhostRun(recorded_), problem)) {
        engine().log().warning("GhostCar: the ghost could not be kept: {}", problem);
        return false;
    }
    engine().log().info("GhostCar: kept the {} ms run as the ghost of {}", recorded_.raceMilliseconds, name);
    return true;
}

}  // namespace hillrace
