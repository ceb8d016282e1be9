#pragma once
// Self-destruct for spawned effects and other temporary objects: the object goes `DestoryeTime`
// seconds of game time after it first runs.

#include "platform/engine/component.h"

namespace hillrace {

class Destorye_Object final : public hr::Component {
    HR_COMPONENT(Destorye_Object)
  public:
    float DestoryeTime = 0.0f;

    void CheckObjectDestoyr();

    static void describe(hr::TypeBuilder<Destorye_Object>& type);

  protected:
    void onStart() override { invoke("CheckObjectDestoyr", DestoryeTime); }
};

// The same, and it can also be switched off from the scene (a button or an animation event).
class Destorye_Object1 final : public hr::Component {
    HR_COMPONENT(Destorye_Object1)
  public:
    float DestoryeTime = 0.0f;

    void CheckObjectDestoyr();
    void OnCheckDisableObject();

    static void describe(hr::TypeBuilder<Destorye_Object1>& type);

  protected:
    void onStart() override { invoke("CheckObjectDestoyr", DestoryeTime); }
};

}  // namespace hillrace
