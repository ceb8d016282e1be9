/*
 * Connects the physics to the engine: it registers the component types, adds the world as a
 * subsystem and installs the console command. The module keeps no state of its own; the command
 * walks the scene's objects afresh each time it runs.
 */
#include "platform/physics/physics_module.h"

#include <cstdio>
#include <cstring>

#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/chain_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/polygon_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/wheel_joint_2d.h"

namespace hr {

void PhysicsModule::registerTypes(TypeRegistry& types) {
    types.add<Rigidbody2D>();
    types.add<Collider2D>();
    types.add<BoxCollider2D>();
    types.add<CircleCollider2D>();
    types.add<PolygonCollider2D>();
    types.add<ChainCollider2D>();
    types.add<WheelJoint2D>();
}

// Building the world also builds its PhysicsLayers, so a malformed physics section throws from
// here.
void PhysicsModule::start(Engine& engine) {
    engine.addSubsystem(std::make_unique<PhysicsWorld>(engine));
}

namespace {

// FNV-1a over the bit patterns, so equal hashes mean equal floats to the last bit.
struct BitHash {
    // FNV-1a's 64-bit starting value, which is also the hash printed when no body is in the world.
    uint64_t value = 14695981039346656037ull;
    void add(float f) {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            // Bytes are taken by shifting, lowest first, so the machine's byte order does not
            // affect the hash.
            value ^= (bits >> (8 * i)) & 0xffu;
            value *= 1099511628211ull;
        }
    }
};

}  // namespace

void PhysicsModule::addCommands(Console& console) {
    console.addCommand("physics", [](ConsoleContext& context, std::string_view arguments) {
        if (!arguments.empty()) context.fail("physics takes no arguments");
        BitHash hash;
        int bodies = 0, awake = 0;
        context.engine().forEachObject([&](GameObject& object) {
            for (Rigidbody2D* body : object.getComponents<Rigidbody2D>()) {
                // A body that is not in the world is neither counted nor hashed.
                if (!body->inWorld()) continue;
                ++bodies;
                if (body->awake()) ++awake;
                Vec2 position = body->position();
                Vec2 velocity = body->velocity();
                // The order of these six values is part of the hash; changing it changes every
                // result.
                for (float f : {position.x, position.y, body->rotation(), velocity.x, velocity.y,
                                body->angularVelocity()}) {
                    hash.add(f);
                }
            }
        });
        // Sixteen hex digits and the terminating zero.
        char digits[17];
        std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash.value));
        Value state = Value::object();
        state["bodies"] = bodies;
        state["awake"] = awake;
        state["hash"] = std::string(digits);
        Value line = Value::object();
        line["physics"] = state;
        context.print(line);
    });
}

}  // namespace hr
