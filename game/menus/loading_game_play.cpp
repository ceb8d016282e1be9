#include "game/menus/loading_game_play.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "game/menus/loading_bar.h"
#include "game/services/ads_manager.h"
#include "game/services/assign_ad_ids_qx.h"
#include "platform/engine/engine.h"

namespace hillrace {

void Loading_GamePlay::describe(hr::TypeBuilder<Loading_GamePlay>& type) {
    type.HR_FIELD(sceneName)
        .HR_FIELD(slider)
        .HR_FIELD(Is_Ad)
        .HR_FIELD(Is_GamePlay)
        .readOnly("sceneToLoad", [](const Loading_GamePlay& l) { return describeLoad(l.sceneToLoad); })
        .readOnly("targetScene", [](const Loading_GamePlay& l) { return l.targetScene(); })
        .HR_OPERATION(LoadNextScene)
        .HR_OPERATION(CallToNextScene);
}

void Loading_GamePlay::onEnable() {
    if (AdsManager::instance) AdsManager::instance->ShowMediumBanner();
    // Switched on again while it loads (a double click on Play or on a car): one load is enough.
    if (loading_) return;
    loading_ = true;
    startRoutine(Starttemp(), "Starttemp");
}

void Loading_GamePlay::onDisable() {
    if (AdsManager::instance) AdsManager::instance->HideMediumBannerEvent();
}

std::string Loading_GamePlay::targetScene() const {
    if (sceneName.empty()) return {};
    if (!Is_GamePlay) return sceneName.front();
    int map = SavedData(engine().preferences()).getInt(keys::kCurrentTrack);
    if (map < 1 || map > static_cast<int>(sceneName.size())) {
        // A map number from another build or a hand edit must not leave the player on a loading screen.
        engine().log().warning("Loading_GamePlay: saved map {} has no race scene among {}; opening the first",
                               map, sceneName.size());
        return sceneName.front();
    }
    const std::string& scene = sceneName[static_cast<size_t>(map - 1)];
    if (!engine().hasScene(scene)) {
        // A map whose race is still to come can be owned but not played.
        engine().log().warning(
            "Loading_GamePlay: the race {} of map {} is not in this build; opening the first", scene, map);
        return sceneName.front();
    }
    return scene;
}

hr::Routine Loading_GamePlay::Starttemp() {
    co_await hr::wait(0.3);
    if (slider) slider->setFillAmount(0.0f);
    startRoutine(PreLoadScene(), "PreLoadScene");
    co_await hr::wait(0.5);
    if (Is_Ad && AssignAdIds_Qx::instance) AssignAdIds_Qx::instance->CallInterstitialAd();
}

hr::Routine Loading_GamePlay::PreLoadScene() {
    std::string target = targetScene();
    sceneToLoad = engine().loadSceneAsync(target);
    if (!sceneToLoad) co_return;  // refused and logged: the current scene stays
    sceneToLoad->allowActivation = false;
    // A scene refused while it is built (a broken scene, car or level file, logged with its file and
    // line) would hold the bar still for good: the screen this loading screen is on opens again
    // instead, as it was, and the player may choose again.
    auto refused = [this, &target] {
        if (!sceneToLoad->failed) return false;
        std::string here = engine().activeScene().name();
        engine().log().warning("Loading_GamePlay: {} could not be loaded; opening {} again", target, here);
        engine().loadScene(here);
        return true;
    };
    while (!barFull(slider.get())) {
        if (refused()) co_return;
        stepBar(slider.get(), *sceneToLoad);
        co_await hr::waitRealtime(0.012);
    }
    co_await hr::wait(1.0);
    if (refused()) co_return;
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
