#pragma once
// The tests' own module: the component types only tests and the test assets' scenes use, added after
// the game's modules by the test fixtures and the testbed binary.

#include "platform/engine/module.h"

namespace hr {

class TestModule final : public Module {
  public:
    void registerTypes(TypeRegistry& types) override;
};

}  // namespace hr
