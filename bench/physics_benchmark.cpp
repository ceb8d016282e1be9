// What the physics costs a race frame: one step with three wheeled cars driving over a 2,000-point
// chain terrain past 300 trigger colliders (coins), and the ground probe each car casts per frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/chain_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_module.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/wheel_joint_2d.h"

namespace {

constexpr int kTerrainPoints = 2000;
constexpr float kTerrainSpacing = 1.0f;
constexpr int kCoins = 300;

// The one source of heights for the terrain, the coins and the cars, so all of them follow the
// same hills. The result stays within 2.5 of zero.
float groundAt(float x) {
    return 2.0f * std::sin(x * 0.05f) + 0.5f * std::sin(x * 0.31f);
}

// Builds an engine with the physics module alone, lays out the road, coins and cars, and keeps the
// starting positions so that a benchmark can run for any number of steps.
class RaceTrack {
  public:
    RaceTrack() {
        hr::EngineOptions options;
        options.assets = HILLRACE_ASSETS_DIR;
        engine_ = std::make_unique<hr::Engine>(options);
        engine_->log().setEchoToStandardError(false);
        hr::PhysicsModule physics;
        physics.registerTypes(engine_->types());
        physics.start(*engine_);
        world_ = engine_->subsystem<hr::PhysicsWorld>();

        std::vector<hr::Vec2> line;
        for (int i = 0; i < kTerrainPoints; ++i) {
            float x = static_cast<float>(i) * kTerrainSpacing;
            line.push_back({x, groundAt(x)});
        }
        engine_->createObject("Ground").addComponent<hr::ChainCollider2D>().points = line;
        for (int i = 0; i < kCoins; ++i) {
            // The coins stand 6 apart from x = 20 to 20 + 299 * 6 = 1814, short of the terrain's
            // last point at 1999.
            float x = 20.0f + static_cast<float>(i) * 6.0f;
            hr::GameObject& coin = engine_->createObject("Coin" + std::to_string(i));
            coin.transform().setPosition({x, groundAt(x) + 1.5f, 0});
            auto& trigger = coin.addComponent<hr::CircleCollider2D>();
            trigger.radius = 0.4f;
            trigger.isTrigger = true;
        }
        // The cars start at x = 10, 22 and 34, so the last one made is in front; restartIfFar
        // relies on that.
        for (int i = 0; i < 3; ++i)
            cars_[i] = addCar("Car" + std::to_string(i), 10.0f + 12.0f * static_cast<float>(i));
        world_->flush();
        // Finds the bodies by their component: the body and two wheels of each car, nine in all.
        // The car roots, the coins and the ground have no Rigidbody2D and stay where they are.
        engine_->forEachObject([this](hr::GameObject& o) {
            if (o.getComponent<hr::Rigidbody2D>()) starts_.push_back({&o, o.transform().position()});
        });
    }

    hr::PhysicsWorld& world() { return *world_; }
    hr::Rigidbody2D& car(int i) { return *cars_[i]; }

    // Back to the start (a teleport that keeps the speed) before the cars run out of road.
    void restartIfFar() {
        // The front car stands for all three: the limit is 2000 * 1 - 100 = 1900, which leaves it
        // 99 units of road.
        if (cars_[2]->position().x < static_cast<float>(kTerrainPoints) * kTerrainSpacing - 100.0f) return;
        for (auto& [object, position] : starts_) {
            // Each body goes back to its own recorded place, so wheels and chassis keep the
            // spacing their joints were built with.
            object->transform().setPosition(position);
            object->transform().setRotation(0.0f);
        }
    }

  private:
    // Builds one car and returns its chassis body, not the root, which has no rigidbody. The
    // wheels' centres sit 0.5 above the root and their radius is 0.5, so they start 0.2 above the
    // ground height at the car's x and drop onto it.
    hr::Rigidbody2D* addCar(const std::string& name, float x) {
        hr::GameObject& root = engine_->createObject(name);
        root.transform().setPosition({x, groundAt(x) + 0.2f, 0});
        hr::GameObject& body = root.createChild("Body");
        body.transform().setLocalPosition({0, 1.0f, 0});
        auto& rigidbody = body.addComponent<hr::Rigidbody2D>();
        rigidbody.setMass(20.0f);
        body.addComponent<hr::BoxCollider2D>().size = {3.0f, 0.6f};
        hr::GameObject& collector = body.createChild("Collector");
        auto& trigger = collector.addComponent<hr::BoxCollider2D>();
        trigger.size = {3.0f, 1.0f};
        trigger.isTrigger = true;
        for (float wheelX : {-1.1f, 1.1f}) {
            hr::GameObject& wheel = root.createChild(wheelX < 0 ? "Back" : "Front");
            wheel.transform().setLocalPosition({wheelX, 0.5f, 0});
            wheel.addComponent<hr::Rigidbody2D>().setMass(2.0f);
            auto& circle = wheel.addComponent<hr::CircleCollider2D>();
            circle.radius = 0.5f;
            circle.friction = 1.0f;
            auto& joint = body.addComponent<hr::WheelJoint2D>();
            joint.connectedBody = hr::Ref<hr::Rigidbody2D>(wheel.getComponent<hr::Rigidbody2D>());
            // The anchor is relative to the chassis, which sits 1.0 above the root: 1.0 - 0.5 =
            // 0.5 is the height of the wheel's centre. Change one of these numbers and the others
            // must follow.
            joint.anchor = {wheelX, -0.5f};
            joint.suspension = {4.0f, 0.7f, 90.0f};
            // Just the back wheel is driven; the front one gets the same motor values with the
            // motor switched off.
            joint.useMotor = wheelX < 0;
            joint.motor = {-1400.0f, 1000.0f};
        }
        return &rigidbody;
    }

    // Owns the objects that the pointers below refer to, so those hold only while the engine
    // lives.
    std::unique_ptr<hr::Engine> engine_;
    hr::PhysicsWorld* world_ = nullptr;
    hr::Rigidbody2D* cars_[3] = {};
    std::vector<std::pair<hr::GameObject*, hr::Vec3>> starts_;
};

void PhysicsStepThreeCars(benchmark::State& state) {
    RaceTrack track;
    // Let the cars settle onto their springs and get going first.
    for (int i = 0; i < 120; ++i)
        track.world().physicsStep(1.0f / 60.0f);
    for (auto _ : state) {
        track.world().physicsStep(1.0f / 60.0f);
        // A comparison nearly always; a rare teleport of the nine bodies otherwise.
        track.restartIfFar();
    }
    // Shows that the cars were really driving: a speed near zero would mean that the steps timed a
    // standing car.
    state.counters["carSpeed"] = track.car(0).velocity().length();
}
BENCHMARK(PhysicsStepThreeCars)->Unit(benchmark::kMicrosecond);

// The world is not stepped inside the loop, so each iteration casts the same ray, straight down
// from the middle car's chassis. The 120 steps before it, two simulated seconds, put the car in a
// driving position first.
void GroundProbeRaycast(benchmark::State& state) {
    RaceTrack track;
    for (int i = 0; i < 120; ++i)
        track.world().physicsStep(1.0f / 60.0f);
    hr::Rigidbody2D& car = track.car(1);
    for (auto _ : state) {
        auto hit = track.world().raycast(car.position(), {0, -1}, 1000.0f, &car);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(GroundProbeRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
