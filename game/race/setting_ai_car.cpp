/*
 * Rewrites a spawned car's tags, layer and drawing orders through three separate calls, each of
 * which passes over empty references. The caller chooses the values; the console reaches the same
 * calls, the tag change by way of changeTag, which checks its arguments first.
 */
#include "game/race/setting_ai_car.h"

#include "platform/engine/engine.h"

namespace hillrace {

void Setting_AiCar::describe(hr::TypeBuilder<Setting_AiCar>& type) {
    type.HR_FIELD(Vehicle_Parts)
        .HR_FIELD(Tyre_Parts)
        .HR_FIELD(vehicle_tag)
        .operation("OnCheckChangeTag", &Setting_AiCar::changeTag)
        .HR_OPERATION(OnCheckChangeLayer)
        .HR_OPERATION(OnCheckChangeLayerOrder);
}

void Setting_AiCar::changeTag(const hr::Value& arguments) {
    // A mistyped argument is the caller's mistake: a bad argument, not a failure of the game.
    auto isTag = [&](const char* key) { return arguments.contains(key) && arguments[key].is_string(); };
    // The object test comes first, since the others look keys up in the arguments. "bodyorder" may
    // be left out and then counts as 0, but one that is present must be an integer.
    if (!arguments.is_object() || !isTag("body") || !isTag("coin") ||
        (arguments.contains("bodyorder") && !arguments["bodyorder"].is_number_integer())) {
        throw hr::ValueError(R"(expected {"body": TAG, "coin": TAG, "bodyorder": N})");
    }
    OnCheckChangeTag(arguments["body"].get<std::string>(), arguments["coin"].get<std::string>(),
                     arguments.value("bodyorder", 0));
}

void Setting_AiCar::OnCheckChangeTag(const std::string& body, const std::string& coin, int bodyorder) {
    // The size is tested before each slot, so a template that lists only its body still gets that
    // tag.
    if (vehicle_tag.size() > 0 && vehicle_tag[0]) vehicle_tag[0]->setTag(body);
    if (vehicle_tag.size() > 1 && vehicle_tag[1]) {
        if (auto* sprite = vehicle_tag[1]->getComponent<hr::SpriteRenderer>())
            sprite->sortingOrder = bodyorder;
    }
    if (vehicle_tag.size() > 2 && vehicle_tag[2]) vehicle_tag[2]->setTag(coin);
}

void Setting_AiCar::OnCheckChangeLayer(const std::string& Layer_Mask) {
    int layer = engine().layerIndex(Layer_Mask);
    if (layer < 0) {
        engine().log().error("Setting_AiCar: unknown layer {}", Layer_Mask);
        return;
    }
    for (auto& part : Vehicle_Parts) {
        if (part) part->setLayer(layer);
    }
}

void Setting_AiCar::OnCheckChangeLayerOrder(int wheel1) {
    for (auto& tyre : Tyre_Parts) {
        if (tyre) tyre->sortingOrder = wheel1;
    }
}

}  // namespace hillrace
