#pragma once
// A general behaviour any scene may use: a timed scene switch.

#include <string>

#include "platform/engine/component.h"

namespace hr {

// Loads `sceneName` `delay` seconds of game time after it first runs (0: never by itself; call Load).
class SceneTimer final : public Component {
    HR_COMPONENT(SceneTimer)
  public:
    std::string sceneName;
    float delay = 0.0f;
    bool asynchronous = false;

    void Load();

    static void describe(TypeBuilder<SceneTimer>& type);

  protected:
    void onStart() override;
};

}  // namespace hr
