#include "game/menus/loading_game_play.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "game/services/ads_manager.h"
#include "game/services/assign_ad_ids_qx.h"
#include "platform/engine/engine.h"

namespace hillrace {

void Loading_GamePlay::describe(hr::TypeBuilder<Loading_GamePlay>& type) {
    type.HR_FIELD(sceneName)
        .HR_FIELD(slider)
        .HR_FIELD(Is_Ad)
        .HR_FIELD(Is_GamePlay)
        .readOnly("sceneToLoad",
                  [](const Loading_GamePlay& l) {
                      hr::Value state = hr::Value::object();
                      if (!l.sceneToLoad) return hr::Value(nullptr);
                      state["progress"] = hr::floatValue(l.sceneToLoad->progress);
                      state["allowActivation"] = l.sceneToLoad->allowActivation;
                      state["done"] = l.sceneToLoad->done;
                      return state;
                  })
        .HR_OPERATION(LoadNextScene)
        .HR_OPERATION(CallToNextScene);
}

void Loading_GamePlay::onEnable() {
    if (AdsManager::instance) AdsManager::instance->ShowMediumBanner();
    startRoutine(Starttemp(), "Starttemp");
}

void Loading_GamePlay::onDisable() {
    if (AdsManager::instance) AdsManager::instance->HideMediumBannerEvent();
}

float Loading_GamePlay::fill() const {
    return slider ? slider->fillAmount() : 0.0f;
}

void Loading_GamePlay::setFill(float amount) {
    if (slider) slider->setFillAmount(amount);
}

std::string Loading_GamePlay::targetScene() {
    if (sceneName.empty()) return {};
    if (!Is_GamePlay) return sceneName.front();
    int map = SavedData(engine().preferences()).getInt(keys::kCurrentTrack);
    if (map >= 1 && map <= static_cast<int>(sceneName.size())) return sceneName[static_cast<size_t>(map - 1)];
    // A map number from another build or a hand edit must not leave the player on a loading screen.
    engine().log().warning("Loading_GamePlay: saved map {} has no race scene among {}; opening the first",
                           map, sceneName.size());
    return sceneName.front();
}

hr::Routine Loading_GamePlay::Starttemp() {
    co_await hr::wait(0.3);
    setFill(0.0f);
    startRoutine(PreLoadScene(), "PreLoadScene");
    co_await hr::wait(0.5);
    if (Is_Ad && AssignAdIds_Qx::instance) AssignAdIds_Qx::instance->CallInterstitialAd();
}

hr::Routine Loading_GamePlay::PreLoadScene() {
    sceneToLoad = engine().loadSceneAsync(targetScene());
    if (!sceneToLoad) co_return;  // refused and logged: the current scene stays
    sceneToLoad->allowActivation = false;
    // Each step adds the load progress / 90, so the bar fills slowly while loading and by 0.01 a step once
    // the scene is ready.
    while (fill() < 1.0f && slider) {
        setFill(fill() + sceneToLoad->progress / 90.0f);
        co_await hr::waitRealtime(0.012);
    }
    co_await hr::wait(1.0);
    startRoutine(DeleteExtraAsset(), "DeleteExtraAsset");
}

hr::Routine Loading_GamePlay::DeleteExtraAsset() {
    if (sceneToLoad) sceneToLoad->allowActivation = true;
    co_await hr::waitFor(engine().reclaimMemory());
}

void Loading_GamePlay::LoadNextScene() {
    startRoutine(DeleteExtraAsset(), "DeleteExtraAsset");
}

void Loading_GamePlay::CallToNextScene() {
    startRoutine(DeleteExtraAsset(), "DeleteExtraAsset");
}

}  // namespace hillrace
