#pragma once
// The members every object has, described once as a component's fields are: the console reads and
// writes them by name after a target ("/Canvas/Panel.active", "@MainCamera.x").

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/value.h"

namespace hr {

class Engine;
class GameObject;

struct ObjectMemberInfo {
    std::string name;
    std::function<Value(const GameObject&, const Engine&)> get;
    // Empty for members that can only be read. Throws ValueError for a value the member cannot take.
    std::function<void(GameObject&, const Value&, const Engine&)> set;
};

// In the order the console's description lists them.
const std::vector<ObjectMemberInfo>& objectMembers();
const ObjectMemberInfo* findObjectMember(std::string_view name);

}  // namespace hr
