/*
 * Drives the home screen from saved data: the coin label, the music and sound pictures and the
 * mute state follow the preferences. onCreate publishes the screen in _homeManager and starts the
 * loading overlay, and onStart fills in the coins and the switches. The toggles and ChangeCoin
 * write the preferences first and refresh the picture or label afterwards. Each object reference
 * is tested before use, so a scene may leave some unset.
 */
#include "game/menus/home_manager.h"

#include <string>

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "game/menus/sound_settings.h"
#include "platform/engine/engine.h"

namespace hillrace {

namespace {
void setActive(const hr::Ref<hr::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}
}  // namespace

void HomeManager::describe(hr::TypeBuilder<HomeManager>& type) {
    type.HR_STATIC_FIELD(_homeManager)
        .HR_STATIC_FIELD(isLoad)
        .HR_FIELD(mapPanel)
        .HR_FIELD(vehiclePanel)
        .HR_FIELD(upgradeCarPanel)
        .HR_FIELD(settingPanel)
        .HR_FIELD(coinText)
        .HR_FIELD(purchasePanel)
        .HR_FIELD(soundImage)
        .HR_FIELD(musicImage)
        .HR_FIELD(soundOn)
        .HR_FIELD(soundOff)
        .HR_FIELD(musicOn)
        .HR_FIELD(musicOff)
        .HR_FIELD(mainMusic)
        .HR_FIELD(loadingPanel)
        .HR_FIELD(_progressingText)
        .HR_FIELD(_progressingValue)
        .HR_OPERATION(OpenMapPanel)
        .HR_OPERATION(OpenVehiclePanel)
        .HR_OPERATION(OpenUpgradeVehiclePanel)
        .HR_OPERATION(SettingPanel)
        .HR_OPERATION(CloseSetting)
        .HR_OPERATION(OpenPurchase)
        .HR_OPERATION(ClosePurchase)
        .HR_OPERATION(UpdateCoin)
        .HR_OPERATION(ChangeCoin)
        .HR_OPERATION(ToggleMusic)
        .HR_OPERATION(ToggleSound)
        .HR_OPERATION(LoadMusicAndSound);
}

// The overlay is hidden first and shown again only while isLoad is still false. Being static, the
// flag outlives this component, so a return to the home screen skips the count.
void HomeManager::onCreate() {
    _progressingValue = 0;
    setActive(loadingPanel, false);
    if (!isLoad) {
        isLoad = true;
        setActive(loadingPanel, true);
        startRoutine(Loading(), "Loading");
    }
    _homeManager = this;
}

void HomeManager::onStart() {
    UpdateCoin();
    LoadMusicAndSound();
}

// Makes 100 waits of 0.05 s, about 5 s in all, while the label runs from 1% to 100%. The count
// follows time only and measures no real loading.
hr::Routine HomeManager::Loading() {
    for (int step = 0; step < 100; ++step) {
        co_await hr::wait(0.05);
        ++_progressingValue;
        if (_progressingText) _progressingText->text = std::to_string(_progressingValue) + "%";
    }
    setActive(loadingPanel, false);
}

// Matches by pointer: the panel equal to shown goes on and the other two go off. With a null
// shown, from an unset panel, the ones that are set all go off.
void HomeManager::showPanel(hr::GameObject* shown) {
    for (const hr::Ref<hr::GameObject>* panel : {&mapPanel, &vehiclePanel, &upgradeCarPanel})
        setActive(*panel, panel->get() == shown);
}

void HomeManager::OpenMapPanel() {
    showPanel(mapPanel.get());
}

void HomeManager::OpenVehiclePanel() {
    showPanel(vehiclePanel.get());
}

void HomeManager::OpenUpgradeVehiclePanel() {
    showPanel(upgradeCarPanel.get());
}

void HomeManager::SettingPanel() {
    setActive(settingPanel, true);
}

void HomeManager::CloseSetting() {
    setActive(settingPanel, false);
}

void HomeManager::OpenPurchase() {
    setActive(purchasePanel, true);
}

void HomeManager::ClosePurchase() {
    setActive(purchasePanel, false);
}

void HomeManager::UpdateCoin() {
    if (coinText) coinText->text = std::to_string(SavedData(engine().preferences()).getInt(keys::kCoins));
}

void HomeManager::ChangeCoin(int _value) {
    SavedData saved(engine().preferences());
    // Read before the spending attempt, so that the warning can name the balance the attempt was
    // made against. The label is refreshed either way.
    const int coins = saved.getInt(keys::kCoins);
    if (!saved.trySpend(_value))
        engine().log().warning("HomeManager: {} coins cannot be paid from a balance of {}; nothing is spent",
                               _value, coins);
    UpdateCoin();
}

void HomeManager::showMusic(bool on) {
    if (musicImage) musicImage->sprite = on ? musicOn : musicOff;
    if (mainMusic) mainMusic->setMute(!on);
}

void HomeManager::LoadMusicAndSound() {
    SavedData saved(engine().preferences());
    // A first run stores full volume, so later reads find a value. Anything below 1.0 counts as
    // off: a stored 0.5 shows the off picture and mutes mainMusic.
    if (!saved.hasKey(keys::kMusicVolume)) {
        saved.setFloat(keys::kMusicVolume, 1.0f);
        showMusic(true);
    } else {
        showMusic(saved.getFloat(keys::kMusicVolume) >= 1.0f);
    }
    bool soundIsOn = true;
    if (!saved.hasKey(keys::kEngineVolume))
        saved.setFloat(keys::kEngineVolume, 1.0f);
    else
        soundIsOn = saved.getFloat(keys::kEngineVolume) >= 1.0f;
    if (soundImage) soundImage->sprite = soundIsOn ? soundOn : soundOff;
    SoundSettings::apply(engine());
}

void HomeManager::ToggleMusic() {
    SavedData saved(engine().preferences());
    // Turns on if the stored value is missing or below 1.0, so 0.5 goes to 1.0 and 1.0 goes to
    // 0.0; in-between volumes are not kept.
    bool on = !(saved.hasKey(keys::kMusicVolume) && saved.getFloat(keys::kMusicVolume) >= 1.0f);
    saved.setFloat(keys::kMusicVolume, on ? 1.0f : 0.0f);
    showMusic(on);
    // The stored volume is the music bus of every scene; this one hears it at once too.
    SoundSettings::apply(engine());
}

void HomeManager::ToggleSound() {
    SavedData saved(engine().preferences());
    bool on = !(saved.hasKey(keys::kEngineVolume) && saved.getFloat(keys::kEngineVolume) >= 1.0f);
    saved.setFloat(keys::kEngineVolume, on ? 1.0f : 0.0f);
    if (soundImage) soundImage->sprite = on ? soundOn : soundOff;
    SoundSettings::apply(engine());
}

}  // namespace hillrace
