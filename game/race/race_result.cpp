/*
 * Settles the player's place once per race, then keeps the level-complete screen in order. onFrame
 * polls the GameManager until it reports the finish, has takePlace compare car positions and show
 * write the texts and stars, and from then on only spaces the buttons while the screen is visible.
 * place doubles as the latch: once it is not 0, the finish is not looked at again.
 */
#include "game/race/race_result.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "game/race/game_manager.h"
#include "game/race/start_point.h"
#include "game/vehicle/car_controller.h"
#include "platform/engine/engine.h"
#include "platform/ui/rect_transform.h"

namespace hillrace {

namespace {

// takePlace counts two opponents at most, so the default case is third place.
const char* ordinal(int place) {
    switch (place) {
        case 1:
            return "1st";
        case 2:
            return "2nd";
        default:
            return "3rd";
    }
}

bool shown(const hr::GameObject& button) {
    hr::Vec3 scale = button.transform().localScale();
    return button.activeSelf() && scale.x != 0.0f && scale.y != 0.0f;
}

}  // namespace

void RaceResult::describe(hr::TypeBuilder<RaceResult>& type) {
    type.HR_FIELD(screen)
        .HR_FIELD(titleText)
        .HR_FIELD(placeText)
        .HR_FIELD(stars)
        .HR_FIELD(earnedColor)
        .HR_FIELD(missedColor)
        .HR_FIELD(buttons)
        .HR_FIELD(buttonSpacing)
        .HR_FIELD(mapCompleteTitle)
        .HR_FIELD(place)
        .HR_FIELD(starCount)
        .HR_FIELD(mapComplete);
}

void RaceResult::onFrame() {
    if (place == 0) {
        hr::GameObject* manager = manager_.find(engine());
        GameManager* race = manager ? manager->getComponent<GameManager>() : nullptr;
        if (race && race->Finished) {
            takePlace();
            show();
        }
    }
    if (screen && screen->activeInHierarchy()) layOutButtons();
}

// With the player at x 500 and opponents at 520 and 480, one is ahead: place 2, two stars. A
// missing opponent is not counted, and without a grid or a player car the place stays 1, which
// gives three stars.
void RaceResult::takePlace() {
    StartPoint* grid = StartPoint::instance.get();
    CarController* player = grid ? grid->playerCar.get() : nullptr;
    place = 1;
    if (player) {
        const float x = player->transform().position().x;
        for (CarController* opponent : {grid->CarController1.get(), grid->CarController2.get()}) {
            if (opponent && opponent->transform().position().x > x) ++place;
        }
    }
    starCount = 4 - place;
    // The last level of a map: the eighth, as the unlock rule counts it.
    mapComplete = SavedData(engine().preferences()).getInt(keys::kSelectedLevel) > 6;
    engine().log().info("RaceResult: place {} of 3, {} stars{}", place, starCount,
                        mapComplete ? ", the map is complete" : "");
}

void RaceResult::show() {
    if (placeText) placeText->text = std::string(ordinal(place)) + " place";
    for (size_t i = 0; i < stars.size(); ++i) {
        if (stars[i]) stars[i]->color = static_cast<int>(i) < starCount ? earnedColor : missedColor;
    }
    if (mapComplete && titleText) titleText->text = mapCompleteTitle;
}

void RaceResult::layOutButtons() {
    std::vector<hr::RectTransform*> row;
    for (const auto& button : buttons) {
        if (!button || !shown(*button)) continue;
        if (auto* placed = button->getComponent<hr::RectTransform>()) row.push_back(placed);
    }
    if (row.empty()) return;
    // Three buttons at spacing 170 stand at -170, 0 and 170; two stand at -85 and 85. The empty
    // row has to return before this, since size() - 1 is unsigned and would wrap.
    const float first = -0.5f * buttonSpacing * static_cast<float>(row.size() - 1);
    for (size_t i = 0; i < row.size(); ++i)
        row[i]->anchoredPosition.x = first + buttonSpacing * static_cast<float>(i);
}

}  // namespace hillrace
