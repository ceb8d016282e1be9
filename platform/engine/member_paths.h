#pragma once
// The console's member paths: targets ("/A/B", "@Tag", "*Type", "OBJECT:Type"), members after a dot
// that follow reference fields, list elements and struct fields
// ("*WheelJoint2D:WheelJoint2D.connectedBody.x"), and class-wide fields ("Type::member",
// "Type::instance.field").

#include <functional>
#include <string_view>

#include "platform/engine/console_values.h"
#include "platform/engine/reflection.h"

namespace hr {

class Engine;

// Where a member path ends: something that can be read, maybe written, or called.
struct MemberPlace {
    std::function<Value()> read;
    std::function<void(const Value&)> write;  // empty when read-only
    const OperationInfo* operation = nullptr;
    Component* component = nullptr;  // the owner of `operation`
};

// Every lookup throws ScriptError(2) naming what was not found.
class MemberPaths {
  public:
    explicit MemberPaths(Engine& engine) : engine_(engine) {}

    Target resolveTarget(std::string_view target) const;
    MemberPlace resolve(std::string_view member) const;
    Value read(std::string_view member) const;

  private:
    Engine& engine_;
};

}  // namespace hr
