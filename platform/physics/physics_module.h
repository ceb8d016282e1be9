#pragma once
// The physics module's face: its component types (bodies, colliders, wheel joints), the world that steps
// them, and its console command.
//
// `physics` prints {"physics":{"bodies":N,"awake":N,"hash":"16 hex digits"}}: the bodies in the world and
// a hash of the exact position, turn and velocity of each, in scene order. Two runs of one script with one
// seed print the same hash; the smallest difference in any body's motion changes it.

#include "platform/engine/module.h"

namespace hr {

class PhysicsModule final : public Module {
  public:
    void registerTypes(TypeRegistry& types) override;
    // Reads the layers' collision rules from the project settings.
    void start(Engine& engine) override;
    void addCommands(Console& console) override;
};

}  // namespace hr
