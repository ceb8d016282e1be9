#pragma once
// On every car template's root: the parts whose tags, layers and drawing orders change when the car
// becomes an opponent.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/sprite_renderer.h"

namespace hillrace {

class Setting_AiCar final : public hr::Component {
    HR_COMPONENT(Setting_AiCar)
  public:
    std::vector<hr::Ref<hr::GameObject>> Vehicle_Parts;
    std::vector<hr::Ref<hr::SpriteRenderer>> Tyre_Parts;
    // [0] the body (tagged "Car" in the template), [1] the body sprite, [2] the coin collector
    // (tagged "CoinTrigger" in the template).
    std::vector<hr::Ref<hr::GameObject>> vehicle_tag;

    void OnCheckChangeTag(const std::string& body, const std::string& coin, int bodyorder);
    void OnCheckChangeLayer(const std::string& Layer_Mask);
    void OnCheckChangeLayerOrder(int wheel1);

    static void describe(hr::TypeBuilder<Setting_AiCar>& type);

  private:
    // The console form of OnCheckChangeTag: {"body": ..., "coin": ..., "bodyorder": ...}.
    void changeTag(const hr::Value& arguments);
};

}  // namespace hillrace
