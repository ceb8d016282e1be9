/*
 * Connects the game to the engine: its component types, its pictures and sounds, its settings
 * subsystems and one console command. registerTypes fills the type registry, start prepares what a
 * run needs from the engine's resources and subsystems, and addCommands adds a command that reads
 * the stored preferences when it is called. The module has no fields of its own; what start
 * creates is handed to the engine or to its render and audio subsystems.
 */
#include "game/game_module.h"

#include "game/art/game_pictures.h"
#include "game/data/saved_data.h"
#include "game/menus/best_time_label.h"
#include "game/menus/controls_menu.h"
#include "game/menus/controls_overlay.h"
#include "game/menus/ghost_setting.h"
#include "game/menus/home_manager.h"
#include "game/menus/item.h"
#include "game/menus/key_bindings.h"
#include "game/menus/level_select.h"
#include "game/menus/level_selection.h"
#include "game/menus/load_scene.h"
#include "game/menus/loading_game_play.h"
#include "game/menus/loading_start.h"
#include "game/menus/main_page.h"
#include "game/menus/map_roads.h"
#include "game/menus/map_scenery.h"
#include "game/menus/map_selector.h"
#include "game/menus/menu_tools.h"
#include "game/menus/settings_loader.h"
#include "game/menus/settings_menu.h"
#include "game/menus/sound_settings.h"
#include "game/menus/track_controller.h"
#include "game/menus/vibration_setting.h"
#include "game/menus/window_memory.h"
#include "game/race/active_level.h"
#include "game/race/bubble_load.h"
#include "game/race/car_moving.h"
#include "game/race/coin_update.h"
#include "game/race/detect_player.h"
#include "game/race/driving_key.h"
#include "game/race/game_manager.h"
#include "game/race/ghost_car.h"
#include "game/race/level_complete_controller.h"
#include "game/race/level_record.h"
#include "game/race/pause.h"
#include "game/race/race_result.h"
#include "game/race/setting_ai_car.h"
#include "game/race/start_point.h"
#include "game/race/start_point1.h"
#include "game/race/start_sound_controller.h"
#include "game/services/ads_caller_qx.h"
#include "game/services/ads_initilizer.h"
#include "game/services/ads_manager.h"
#include "game/services/assign_ad_ids_qx.h"
#include "game/services/check_internet_connectivity_qx.h"
#include "game/services/destroyable_rewarded_ad_caller_qx.h"
#include "game/services/disable_logs.h"
#include "game/services/gameplay_ab_test.h"
#include "game/services/general_script.h"
#include "game/services/left_banner.h"
#include "game/services/privacy_panel_qx.h"
#include "game/services/reward_video_ad_caller_qx.h"
#include "game/services/without_adverts.h"
#include "game/sound/game_sounds.h"
#include "game/track/add_force.h"
#include "game/track/booster_controller.h"
#include "game/track/breakable_box.h"
#include "game/track/car_smash_controller.h"
#include "game/track/destorye_object.h"
#include "game/track/drum_blast_controller.h"
#include "game/track/fruite_collide.h"
#include "game/track/player_connect.h"
#include "game/track/scenery_motion.h"
#include "game/track/score_item.h"
#include "game/track/scroll_texture.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_flip.h"
#include "game/vehicle/car_input.h"
#include "game/vehicle/car_panel_memory.h"
#include "game/vehicle/car_select.h"
#include "game/vehicle/car_selection.h"
#include "game/vehicle/current_selected.h"
#include "game/vehicle/euler_get.h"
#include "game/vehicle/headlights.h"
#include "game/vehicle/item_select.h"
#include "game/vehicle/opponent_righting.h"
#include "game/vehicle/smooth_follow_2d.h"
#include "game/vehicle/speed_meter_controller.h"
#include "game/vehicle/upgrade.h"
#include "game/vehicle/upgrade_car.h"
#include "game/vehicle/upgrade_item.h"
#include "game/vehicle/upgrade_loader.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/console.h"
#include "platform/engine/reflection.h"
#include "platform/render/render_system.h"

namespace hillrace {

// A component type that scenes, templates or the console must name needs its own line here.
// SoundSettings, KeyBindings and WindowMemory are absent because they are subsystems, which start
// adds to the engine instead.
void GameModule::registerTypes(hr::TypeRegistry& registry) {
    // Vehicle.
    registry.add<CarController>();
    registry.add<CarInput>();
    registry.add<SpeedMeter_Controller>();
    registry.add<UpgradeLoader>();
    registry.add<EulerGet>();
    registry.add<SmoothFollow2D>();
    registry.add<CarFlip>();
    registry.add<OpponentRighting>();
    registry.add<Headlights>();
    registry.add<Car_Selection>();
    registry.add<CarPanelMemory>();
    registry.add<ItemSelect>();
    registry.add<CarSelect>();
    registry.add<CurrentSelected>();
    registry.add<UpgradeCar>();
    registry.add<UpgradeItem>();
    registry.add<Upgrade>();
    // Race.
    registry.add<GameManager>();
    registry.add<Coin_Update>();
    registry.add<StartPoint>();
    registry.add<StartPoint1>();
    registry.add<Setting_AiCar>();
    registry.add<Car_Moving>();
    registry.add<StartSound_Controller>();
    registry.add<Active_Level>();
    registry.add<BubbleLoad>();
    registry.add<LevelComplete_Controller>();
    registry.add<Detect_Player>();
    registry.add<Pause>();
    registry.add<RaceResult>();
    registry.add<LevelRecord>();
    registry.add<GhostCar>();
    registry.add<DrivingKey>();
    // Track objects.
    registry.add<ScoreItem>();
    registry.add<Fruite_Collide>();
    registry.add<Booster_Controller>();
    registry.add<Add_Force>();
    // This type and the next are separate components whose names differ only in the last letter,
    // so both lines are needed.
    registry.add<BoxCollission>();
    registry.add<BoxCollissio>();
    registry.add<CarSmash_Controller>();
    registry.add<DrumBlast_Controller>();
    // Destorye_Object and Destorye_Object1 are also two types, each registered under its own
    // spelling.
    registry.add<Destorye_Object>();
    registry.add<Destorye_Object1>();
    registry.add<ScrollTexture>();
    registry.add<ScrollTexture_Menu>();
    registry.add<Translate>();
    registry.add<Y>();
    registry.add<Z>();
    registry.add<Scale_Effect>();
    registry.add<player_Connect>();
    // Menus and services.
    registry.add<Loading_Start>();
    registry.add<Loading_GamePlay>();
    registry.add<Load_Scene>();
    registry.add<MenuTools>();
    registry.add<Main_Page>();
    registry.add<Track_Controller>();
    registry.add<Level_Selection>();
    registry.add<MapScenery>();
    registry.add<HomeManager>();
    registry.add<MapSelector>();
    registry.add<Item>();
    registry.add<LevelSelect>();
    registry.add<SettingsMenu>();
    registry.add<SettingsLoader>();
    // Edits the stored ghost switch; it reads a missing value as on.
    registry.add<GhostSetting>();
    registry.add<VibrationSetting>();
    // Reads its time from the preferences whenever it is enabled, so it needs no link to the race
    // that wrote it.
    registry.add<BestTimeLabel>();
    registry.add<Green_Road>();
    registry.add<City_Road1>();
    registry.add<City_Road2>();
    registry.add<City_Road3>();
    registry.add<NightMood_Road>();
    registry.add<Desert_Road>();
    registry.add<Snow_Road>();
    registry.add<AssignAdIds_Qx>();
    registry.add<AdsManager>();
    registry.add<AdsCaller_Qx>();
    registry.add<Left_banner>();
    registry.add<RewardVideoAdCaller_Qx>();
    registry.add<DestroyableRewardedAdCaller_Qx>();
    registry.add<WithoutAdverts>();
    registry.add<AdsInitilizer>();
    registry.add<PrivacyPanel_Qx>();
    registry.add<CheckInternetConnectivity_Qx>();
    registry.add<GameplayAbTest>();
    registry.add<DisableLogs>();
    registry.add<GeneralScript>();
    // ControlsMenu changes the key bindings, while ControlsOverlay below just displays them; both
    // go through KeyBindings for the list of actions.
    registry.add<ControlsMenu>();
    registry.add<ControlsOverlay>();
}

// Resets the home screen's flag first, then fills the picture and sound catalogues, then adds the
// settings subsystems. Render and audio are each optional: without one, its block is skipped and
// the rest of the start still runs.
void GameModule::start(hr::Engine& engine) {
    // An app run begins here: its home screen shows the loading overlay once more.
    HomeManager::isLoad = false;
    // The cars are drawn to the wheel layouts of their templates; a broken one stops the start.
    if (auto* render = engine.subsystem<hr::RenderSystem>()) {
        // Read once and used for both the game pictures and the window icon, so the two are drawn
        // from the same layouts. Without a render subsystem the layouts are not read here at all.
        art::CarLayouts cars = art::readCarLayouts(engine.resources());
        addGamePictures(render->pictures(), cars);
        // The callback holds its own copy of the layouts, because the local variable ends with
        // this block and the icon may be drawn later. A reference could outlive what it points to.
        // Without a window there is no icon to set.
        if (render->windowed()) render->setWindowIcon([cars] { return drawAppIcon(64, cars); });
    }
    // Independent of the render block, so sounds are added even when nothing is drawn.
    if (auto* audio = engine.subsystem<hr::AudioSystem>()) addGameSounds(audio->sounds());
    // These three are added whether or not render and audio exist. Ownership passes to the engine,
    // and each is built with a reference to it, so the engine must outlive them.
    engine.addSubsystem(std::make_unique<SoundSettings>(engine));
    engine.addSubsystem(std::make_unique<KeyBindings>(engine));
    engine.addSubsystem(std::make_unique<WindowMemory>(engine));
}

// The command captures nothing: it takes the engine from the context of the call, so it keeps no
// pointer from the time of registration.
void GameModule::addCommands(hr::Console& console) {
    console.addCommand("controls", [](hr::ConsoleContext& context, std::string_view arguments) {
        // Extra text is reported as a failure instead of being silently ignored.
        if (!arguments.empty()) context.fail("controls takes no arguments");
        // Made anew on each call, so the output shows the keys as they are stored at that moment,
        // including a change just made in the controls panel.
        SavedData saved(context.engine().preferences());
        hr::Value controls = hr::Value::object();
        // Goes through the same action list as the controls panel and the help overlay, so an
        // action added there appears in this output without a change here.
        for (const KeyBindings::Action& action : KeyBindings::actions()) {
            hr::Value entry = hr::Value::object();
            // The value as KeyBindings::keys returns it, without the describe step that the panels
            // use to make it readable for the player.
            entry["keys"] = KeyBindings::keys(saved, action);
            entry["gamepad"] = std::string(action.gamepad);
            // The action's name is the property name, so names must differ: a second action with
            // the same name would replace the first entry.
            controls[std::string(action.name)] = entry;
        }
        // Wraps the actions in one outer object, so the printed value has a single property,
        // "controls", holding an entry with "keys" and "gamepad" for each action.
        hr::Value line = hr::Value::object();
        line["controls"] = controls;
        context.print(line);
    });
}

}  // namespace hillrace
