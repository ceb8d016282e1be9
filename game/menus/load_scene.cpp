/*
 * Loads a named scene after a short wait and then reclaims memory; the routine is a free function
 * that other menus can start too.
 */
#include "game/menus/load_scene.h"

#include "game/services/assign_ad_ids_qx.h"
#include "platform/engine/engine.h"

namespace hillrace {

void Load_Scene::describe(hr::TypeBuilder<Load_Scene>& type) {
    type.HR_FIELD(scene_string).HR_FIELD(Ad_Play).HR_OPERATION(OnCheckLoad);
}

hr::Routine loadAfterLeadIn(hr::Engine& engine, std::string scene) {
    co_await hr::wait(0.3);
    engine.loadSceneAsync(scene);
    co_await hr::waitFor(engine.reclaimMemory());
}

void Load_Scene::OnCheckLoad() {
    // Nothing here clears loading_, so one component starts at most one load.
    if (loading_) return;
    loading_ = true;
    startRoutine(LoadScene(), "LoadScene");
    if (Ad_Play && AssignAdIds_Qx::instance) AssignAdIds_Qx::instance->CallInterstitialAd();
}

hr::Routine Load_Scene::LoadScene() {
    return loadAfterLeadIn(engine(), scene_string);
}

}  // namespace hillrace
