#pragma once
// A list of operation calls a control makes when something happens (a click, a new value). In data:
//   [{"target": "/Canvas/Panels:PanelSwitch", "operation": "Show"}, ...]
// "target" is an object path (relative to the template root inside a template), optionally with
// ":Type" to pick the component; without it the first component that has the operation is called.
// "argument" is optional. Every call goes through engine.callOperation, so it is logged when it fails.

#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace hr {

class Engine;

struct EventCall {
    Ref<GameObject> object;
    std::string typeName;  // empty: the first component with the operation
    std::string operation;
    Value argument;  // null for none
};

class EventList {
  public:
    std::vector<EventCall> calls;

    bool empty() const { return calls.empty(); }
    // Makes every call. `argument`, when not null, goes to calls that name none of their own (a scroll
    // view passes the panel index this way). Returns how many calls went through.
    int invoke(Engine& engine, const Value& argument = nullptr) const;
};

template <>
struct FieldCodec<EventList> {
    static Value toValue(const EventList& list);
    static void fromValue(EventList& out, const Value& v, const Resolver& resolver);
};

}  // namespace hr
