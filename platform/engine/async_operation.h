#pragma once
// Progress of something that finishes over several frames (a scene load, a memory reclaim).

#include <string>

namespace hr {

struct AsyncOperation {
    // 0 to 0.9 while loading; 0.9 means loaded and waiting for activation; 1 when done.
    float progress = 0.0f;
    bool done = false;
    bool failed = false;
    // A scene load switches to the new scene only while this is set.
    bool allowActivation = true;
    std::string what;
};

}  // namespace hr
