#include "game/race/active_level.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "game/menus/loading_game_play.h"
#include "game/race/game_manager.h"
#include "game/services/assign_ad_ids_qx.h"
#include "platform/engine/engine.h"

namespace hillrace {

void Active_Level::describe(hr::TypeBuilder<Active_Level>& type) {
    type.HR_FIELD(LevelDistance)
        .HR_FIELD(Horn)
        .HR_FIELD(Horn1)
        .HR_FIELD(Horn2)
        .HR_FIELD(LevelText)
        .HR_FIELD(GameManager)
        .HR_FIELD(Level_text)
        .HR_FIELD(loading)
        .HR_FIELD(unlockedLevel)
        .HR_FIELD(selectedLevel)
        .HR_FIELD(nextLevelButton)
        .HR_OPERATION(wait)
        .HR_OPERATION(Stopsound)
        .HR_OPERATION(PlayHorn)
        .HR_OPERATION(PlayHorn1)
        .HR_OPERATION(PlayHorn2)
        .HR_OPERATION(UnlockNextLevel)
        .HR_OPERATION(NextLevel)
        .HR_OPERATION(OnCheclLoadLevel);
}

void Active_Level::onCreate() {
    if (AssignAdIds_Qx::instance) AssignAdIds_Qx::instance->ShowBanner();
    int level = SavedData(engine().preferences()).getInt(keys::kSelectedLevel);
    if (LevelDistance.empty()) {
        engine().log().error("Active_Level: the scene lists no level distances");
        return;
    }
    if (level < 0 || level >= static_cast<int>(LevelDistance.size())) {
        engine().log().warning(
            "Active_Level: saved level {} is not among the {} levels of this map; racing level 1", level,
            LevelDistance.size());
        level = 0;
    }
    int distance = LevelDistance[static_cast<size_t>(level)];
    if (GameManager) GameManager->targetDistance = distance + 15;
    std::string number = std::to_string(level + 1);
    if (LevelText) LevelText->text = "Level " + number + " Reached " + std::to_string(distance) + " Meter";
    if (Level_text) Level_text->text = "Level " + number;
    invoke("wait", 2.0f);
}

void Active_Level::wait() {
    if (LevelText) engine().tweens().scaleTo(LevelText->gameObject(), {0.0f, 0.0f, 0.0f}, 0.5f);
}

void Active_Level::Stopsound() {
    for (auto* horn : {Horn.get(), Horn1.get(), Horn2.get()}) {
        if (horn) horn->Stop();
    }
}

void Active_Level::PlayHorn() {
    Stopsound();
    if (Horn) Horn->Play();
}

void Active_Level::PlayHorn1() {
    Stopsound();
    if (Horn1) Horn1->Play();
}

void Active_Level::PlayHorn2() {
    Stopsound();
    if (Horn2) Horn2->Play();
}

void Active_Level::UnlockNextLevel() {
    SavedData saved(engine().preferences());
    int map = saved.getInt(keys::kCurrentTrack);
    if (map < 1 || map > keys::kMaps) {
        // No map chosen yet (a first race straight from the title) is a race of the first map; any other
        // value is not a map number and is worth a line in the log.
        if (saved.hasKey(keys::kCurrentTrack))
            engine().log().warning("Active_Level: saved map {} is not a map number; unlocking on map 1", map);
        map = 1;
    }
    if (map == keys::kMaps) return;  // the last map's levels unlock nothing
    std::string mapKey = keys::mapUnlockedLevels(map);
    unlockedLevel = saved.getInt(mapKey);
    selectedLevel = saved.getInt(keys::kSelectedLevel);
    if (selectedLevel < 0 || selectedLevel >= static_cast<int>(LevelDistance.size())) {
        // The level setup raced level 1 for such a value, so the race unlocks what level 1 does, not the
        // next map that a value past the eighth level would open.
        engine().log().warning(
            "Active_Level: saved level {} is not among the {} levels of this map; unlocking after level 1",
            selectedLevel, LevelDistance.size());
        selectedLevel = 0;
    }
    if (selectedLevel > 6) {
        // The eighth level is a map's last: no next level; the next map opens instead.
        if (nextLevelButton) {
            if (map == 1) {
                nextLevelButton->transform().setLocalScale({0.0f, 0.0f, 0.0f});
                engine().log().info("nextbtn");
            } else {
                nextLevelButton->setActive(false);
            }
        }
        // Map N opens map N + 1, whose lock overlay on the map screen is named "lock" + (N + 1).
        if (map <= 5) saved.setInt(keys::unlockTrack("lock" + std::to_string(map + 1)), 1);
        return;
    }
    if (selectedLevel == unlockedLevel) {
        saved.setInt(mapKey, selectedLevel + 1);
        saved.setInt(keys::kSelectedLevel, selectedLevel + 1);
        if (map == 1) engine().log().info("nextbtnplayer");
    }
}

void Active_Level::NextLevel() {
    if (GameManager && GameManager->youWinMenu) GameManager->youWinMenu->setActive(false);
    if (!loading) return;
    if (auto* screen = loading->getComponent<Loading_GamePlay>()) {
        if (screen->sceneName.empty()) screen->sceneName.emplace_back();
        screen->sceneName[0] = "Vehicle_Setting";
    }
    loading->setActive(true);
}

void Active_Level::OnCheclLoadLevel() {
    engine().loadSceneAsync(engine().activeScene().name());
}

}  // namespace hillrace
