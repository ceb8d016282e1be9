#include "tests/engine/test_module.h"

#include "platform/engine/reflection.h"
#include "tests/engine/ticker.h"

namespace hr {

void TestModule::registerTypes(TypeRegistry& types) {
    types.add<Ticker>();
}

}  // namespace hr
