#pragma once
// Turns the cars' headlights on in a race after dark: every frame, each car of the start grid (the
// player's and both opponents, once spawned) has its lamp object switched on. The cars carry the lamp,
// off, under their body; a night race scene holds this component.

#include <string>

#include "platform/engine/component.h"

namespace hillrace {

class Headlights final : public hr::Component {
    HR_COMPONENT(Headlights)
  public:
    // The lamp's path under a car's root object.
    std::string lamp = "Body/Headlight";
    // How many cars have their lights on.
    int lit = 0;

    static void describe(hr::TypeBuilder<Headlights>& type);

  protected:
    void onFrame() override;
};

}  // namespace hillrace
