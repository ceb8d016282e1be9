/*
 * Runs the boot load as a chain: a short lead-in, then the load with its bar, then the release of
 * the scene, each routine starting the next. The handle in sceneToLoad ties the steps together:
 * PreLoadScene creates it with activation held back and DeleteExtraAsset lets it go. LoadNextScene
 * and CallToNextScene jump straight to that release, so they can end the hold before the bar is
 * full.
 */
#include "game/menus/loading_start.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "game/menus/loading_bar.h"
#include "platform/engine/engine.h"

namespace hillrace {

void Loading_Start::describe(hr::TypeBuilder<Loading_Start>& type) {
    type.HR_FIELD(sceneName)
        .HR_FIELD(slider)
        .readOnly("sceneToLoad", [](const Loading_Start& l) { return describeLoad(l.sceneToLoad); })
        .HR_OPERATION(OnCheckStart)
        .HR_OPERATION(LoadNextScene)
        .HR_OPERATION(CallToNextScene);
}

void Loading_Start::OnCheckStart() {
    // Consent is settled once per boot; a second word of it must not start a second load.
    if (started_) return;
    started_ = true;
    SavedData saved(engine().preferences());
    saved.setInt(keys::kClickSound, 1);
    saved.setInt(keys::kMusic, 1);
    startRoutine(Starttemp(), "Starttemp");
}

hr::Routine Loading_Start::Starttemp() {
    co_await hr::wait(0.3);
    if (slider) slider->setFillAmount(0.0f);
    startRoutine(PreLoadScene(), "PreLoadScene");
}

hr::Routine Loading_Start::PreLoadScene() {
    sceneToLoad = engine().loadSceneAsync(sceneName);
    if (!sceneToLoad) co_return;  // refused and logged: the boot screen stays
    // Held before the first wait, so the new scene cannot take over while the bar is still
    // filling.
    sceneToLoad->allowActivation = false;
    while (!barFull(slider.get())) {
        stepBar(slider.get(), *sceneToLoad);
        co_await hr::waitRealtime(0.022);
    }
    co_await hr::wait(1.0);
    startRoutine(DeleteExtraAsset(), "DeleteExtraAsset");
}

hr::Routine Loading_Start::DeleteExtraAsset() {
    // The release can be asked for before PreLoadScene has made a load; then only the memory is
    // reclaimed.
    if (sceneToLoad) sceneToLoad->allowActivation = true;
    co_await hr::waitFor(engine().reclaimMemory());
}

void Loading_Start::LoadNextScene() {
    startRoutine(DeleteExtraAsset(), "DeleteExtraAsset");
}

void Loading_Start::CallToNextScene() {
    startRoutine(DeleteExtraAsset(), "DeleteExtraAsset");
}

}  // namespace hillrace
