#pragma once
// A running engine with the physics module over a throw-away asset folder, and small builders for
// the bodies the tests drop, drive and cast rays at. One 1/60 s frame is one physics step.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/box_collider_2d.h"
#include "platform/physics/chain_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/physics_module.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/wheel_joint_2d.h"
#include "tests/engine/engine_fixture.h"

namespace hr::testing {

// The game's layers, with the opponents' layer kept apart from the player's car and itself.
inline constexpr const char* kPhysicsSettings = R"({
    "scenes": [{"name": "A", "file": "scenes/a.json"}],
    "tags": ["Untagged", "Car", "CoinTrigger"],
    "layers": ["Default", "TransparentFX", "Ignore Raycast", "Water", "UI", "IgnoreRaycast1", "Car"],
    "physics": {"ignoreCollisions": [["IgnoreRaycast1", "IgnoreRaycast1"], ["IgnoreRaycast1", "Car"]]}
})";

// Writes down every contact hook it receives, and runs a test's action from them when given one.
class ContactLog final : public Component {
    HR_COMPONENT(ContactLog)
  public:
    struct Hit {
        std::string other;
        Vec2 relativeVelocity;
        Vec2 normal;
        bool otherHasBody = false;
        int contactCount = 0;
    };
    std::vector<std::string> entries;  // "enter /Other", "exit /Other", "hit /Other"
    std::vector<Hit> hits;
    std::function<void(Collider2D&)> atEnter;
    std::function<void(Collider2D&)> atExit;

    static void describe(TypeBuilder<ContactLog>&) {}

    void onTriggerEnter(Collider2D& other) override {
        entries.push_back("enter " + other.gameObject().path());
        if (atEnter) atEnter(other);
    }
    void onTriggerExit(Collider2D& other) override {
        entries.push_back("exit " + other.gameObject().path());
        if (atExit) atExit(other);
    }
    void onCollisionEnter(const Collision2D& collision) override {
        entries.push_back("hit " + collision.gameObject().path());
        hits.push_back({collision.gameObject().path(), collision.relativeVelocity, collision.normal,
                        collision.rigidbody != nullptr, collision.contactCount});
    }
};

class PhysicsTest : public ::testing::Test {
  public:
    void SetUp() override {
        assets.write("settings.json", kPhysicsSettings);
        assets.write("scenes/a.json", R"({"objects": []})");
    }

    // Creates the engine; call after writing the asset files a test needs.
    Engine& start() {
        EngineOptions options;
        options.assets = assets.path();
        engine = std::make_unique<Engine>(options);
        engine->log().setEchoToStandardError(false);
        engine->setPreferences(std::make_unique<MemoryPreferences>());
        startModule(*engine, PhysicsModule());
        engine->types().add<ContactLog>();
        world = engine->subsystem<PhysicsWorld>();
        return *engine;
    }

    void steps(int count) {
        for (int i = 0; i < count; ++i)
            engine->runFrame(1.0 / 60.0);
    }
    void seconds(float duration) { steps(static_cast<int>(duration * 60.0f + 0.5f)); }

    int layer(const char* name) const { return engine->layerIndex(name); }

    GameObject& object(const std::string& name, Vec2 position, GameObject* parent = nullptr) {
        GameObject& o = parent ? parent->createChild(name) : engine->createObject(name);
        o.transform().setPosition({position.x, position.y, 0});
        return o;
    }

    // A static box without a body: the floor, a wall, a trigger zone.
    GameObject& staticBox(const std::string& name, Vec2 position, Vec2 size, bool trigger = false) {
        GameObject& o = object(name, position);
        auto& box = o.addComponent<BoxCollider2D>();
        box.size = size;
        box.isTrigger = trigger;
        return o;
    }

    GameObject& floor(float top = 0.0f) { return staticBox("Floor", {0, top - 0.5f}, {400, 1}); }

    GameObject& dynamicBox(const std::string& name, Vec2 position, Vec2 size = {1, 1}, float mass = 1.0f) {
        GameObject& o = object(name, position);
        auto& body = o.addComponent<Rigidbody2D>();
        body.setMass(mass);
        o.addComponent<BoxCollider2D>().size = size;
        return o;
    }

    // A box body on two wheels, the joints on the body, the wheels as the connected bodies.
    struct Cart {
        GameObject* root;
        GameObject* body;
        GameObject* back;
        GameObject* front;
        WheelJoint2D* drive;
    };
    Cart makeCart(const std::string& name, Vec2 position, float wheelRadius = 0.5f) {
        GameObject& root = object(name, position);
        GameObject& body = root.createChild("Body");
        body.transform().setLocalPosition({0, wheelRadius + 0.5f, 0});
        body.addComponent<Rigidbody2D>().setMass(20.0f);
        body.addComponent<BoxCollider2D>().size = {3.0f, 0.6f};
        auto wheel = [&](const char* wheelName, float x) -> GameObject& {
            GameObject& w = root.createChild(wheelName);
            w.transform().setLocalPosition({x, wheelRadius, 0});
            w.addComponent<Rigidbody2D>().setMass(2.0f);
            auto& circle = w.addComponent<CircleCollider2D>();
            circle.radius = wheelRadius;
            circle.friction = 1.0f;
            auto& joint = body.addComponent<WheelJoint2D>();
            joint.connectedBody = Ref<Rigidbody2D>(w.getComponent<Rigidbody2D>());
            joint.anchor = {x, -0.5f};
            joint.suspension = {4.0f, 0.7f, 90.0f};
            joint.useMotor = false;
            return w;
        };
        GameObject& back = wheel("Back", -1.1f);
        GameObject& front = wheel("Front", 1.1f);
        WheelJoint2D* drive = body.getComponents<WheelJoint2D>().front();
        drive->useMotor = true;
        drive->motor = {0.0f, 500.0f};
        return {&root, &body, &back, &front, drive};
    }

    TemporaryFolder assets;
    std::unique_ptr<Engine> engine;
    PhysicsWorld* world = nullptr;
};

}  // namespace hr::testing
