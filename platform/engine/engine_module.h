#pragma once
// The engine's own module: the general behaviours any scene may use (the timed scene switch). The
// console's built-in commands come with the console itself.

#include "platform/engine/module.h"

namespace hr {

class EngineModule final : public Module {
  public:
    void registerTypes(TypeRegistry& types) override;
};

}  // namespace hr
