#pragma once
// The game as the application's last module: every component type of the game, so scenes, templates
// and the console can name them.

#include "platform/engine/module.h"

namespace hillrace {

class GameModule final : public hr::Module {
  public:
    void registerTypes(hr::TypeRegistry& registry) override;
};

}  // namespace hillrace
