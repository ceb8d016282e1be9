#pragma once
// Scene text for user-interface tests: a canvas with controls whose calls count on Ticker objects, so
// a test reads how often each call was made (`pings`).

#include <string>
#include <vector>

namespace hr::testing {

// A control at the canvas centre plus (x, y) (y up), with an image to catch pointers and a Button whose
// onPointerDown, onPointerUp and onClick ping /Counters/<name>Down, <name>Up and <name>Click.
inline std::string buttonObject(const std::string& name, float x, float y, float width, float height,
                                bool interactable = true) {
    auto call = [&](const char* what) {
        return std::string(R"([{"target": "/Counters/)") + name + what + R"(", "operation": "Ping"}])";
    };
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "RectTransform", "anchoredPosition": [)" +
           std::to_string(x) + "," + std::to_string(y) + R"(], "sizeDelta": [)" + std::to_string(width) +
           "," + std::to_string(height) + R"(]},
        {"type": "Image"},
        {"type": "Button", "interactable": )" +
           (interactable ? "true" : "false") + R"(, "onPointerDown": )" + call("Down") +
           R"(, "onPointerUp": )" + call("Up") + R"(, "onClick": )" + call("Click") + "}]}";
}

// The counters the buttons above call.
inline std::string countersFor(const std::vector<std::string>& names) {
    std::string children;
    for (const auto& name : names) {
        for (const char* what : {"Down", "Up", "Click"}) {
            children += (children.empty() ? "" : ",") + std::string(R"({"name": ")") + name + what +
                        R"(", "components": [{"type": "Ticker"}]})";
        }
    }
    return R"({"name": "Counters", "children": [)" + children + "]}";
}

inline std::string canvasScene(const std::string& elements, const std::string& others = "") {
    return R"({"objects": [)" + (others.empty() ? "" : others + ",") +
           R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + elements + "]}]}";
}

}  // namespace hr::testing
