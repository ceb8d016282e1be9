/*
 * Ties the settings controls to their saved keys in both directions: onStart fills the controls
 * from the save, and each setter stores its key and then updates what hangs on it, such as a
 * label, the sound or the render quality. The two switches are stored later, at the end of the
 * frame, through storeSwitch. EnterCheat stands apart: it turns a typed code into coins or unlock
 * flags, and only while activateCheats is set.
 */
#include "game/menus/settings_menu.h"

#include <array>

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "game/menus/sound_settings.h"
#include "platform/engine/engine.h"
#include "platform/render/render_settings.h"

namespace hillrace {

namespace {

// The codes that unlock everything write the flags 0 to 99, without asking how many entries the
// lists have.
constexpr int kCheatKeys = 100;

struct CoinCode {
    std::string_view code;
    int coins;
};
constexpr std::array<CoinCode, 3> kCoinCodes{
    {{"hrcoins10k", 10000}, {"hrcoins100k", 100000}, {"hrcoins1m", 1000000}}};
constexpr std::string_view kLevelCode = "hrlevel";  // followed by 1..10
constexpr std::string_view kAllLevelsCode = "hralllevels";
constexpr std::string_view kCarCode = "hrcar";  // followed by 1..10
constexpr std::string_view kAllCarsCode = "hrallcars";

// 1..10 when `text` is `prefix` followed by that number, else 0.
int numberedCode(std::string_view text, std::string_view prefix) {
    // This test also guards the substr below, which throws when the text is shorter than the
    // prefix.
    if (!text.starts_with(prefix)) return 0;
    // Compared as text, not parsed, so only the plain spelling counts: "hrlevel7" gives 7, while
    // "hrlevel07", "hrlevel7x" and "hrlevel11" give 0.
    for (int n = 1; n <= 10; ++n) {
        if (text.substr(prefix.size()) == std::to_string(n)) return n;
    }
    return 0;
}

}  // namespace

void SettingsMenu::describe(hr::TypeBuilder<SettingsMenu>& type) {
    type.HR_FIELD(engineVolume)
        .HR_FIELD(musicVolume)
        .HR_FIELD(showDistance)
        .HR_FIELD(coinAudio)
        .HR_FIELD(currentResolution)
        .HR_FIELD(currentQuality)
        .HR_FIELD(cheatBox)
        .HR_FIELD(activateCheats)
        .HR_OPERATION(SetEngineVolume)
        .HR_OPERATION(SetMusicVolume)
        .HR_OPERATION(SetShowDistance)
        .HR_OPERATION(SetCoinAudio)
        .HR_OPERATION(SetResolution)
        .HR_OPERATION(SetQualityLevel)
        .HR_OPERATION(EnterCheat);
}

void SettingsMenu::onStart() {
    SavedData saved(engine().preferences());
    if (showDistance) showDistance->setIsOn(saved.getInt(keys::kShowDistance) == keys::kOn);
    if (coinAudio) coinAudio->setIsOn(saved.getInt(keys::kCoinAudio) == keys::kOn);
    labelResolution(saved.getInt(keys::kResolution));
    labelQuality(saved.getInt(keys::kQuality));
    if (engineVolume) engineVolume->setValue(saved.getFloat(keys::kEngineVolume));
    if (musicVolume) musicVolume->setValue(saved.getFloat(keys::kMusicVolume));
}

// A value other than 0, 1 or 2 leaves the label as it is.
void SettingsMenu::labelResolution(int value) {
    if (!currentResolution) return;
    if (value == 0) currentResolution->text = "500";
    if (value == 1) currentResolution->text = "720P";
    if (value == 2) currentResolution->text = "1080P";
}

// Only the levels 0, 3 and 5 have a name here; for another one, such as 4, the label keeps its
// earlier text.
void SettingsMenu::labelQuality(int value) {
    if (!currentQuality) return;
    if (value == 0) currentQuality->text = "Low";
    if (value == 3) currentQuality->text = "Medium";
    if (value == 5) currentQuality->text = "High";
}

void SettingsMenu::SetEngineVolume() {
    if (!engineVolume) return;
    // Stored before apply is called, because apply is handed only the engine and not the new
    // volume.
    SavedData(engine().preferences()).setFloat(keys::kEngineVolume, engineVolume->value());
    SoundSettings::apply(engine());
}

void SettingsMenu::SetMusicVolume() {
    if (!musicVolume) return;
    SavedData(engine().preferences()).setFloat(keys::kMusicVolume, musicVolume->value());
    SoundSettings::apply(engine());
}

// Key and toggle are taken by value because the routine goes on after its caller has returned; a
// reference to the caller's temporary string would dangle by then.
hr::Routine SettingsMenu::storeSwitch(std::string key, hr::Ref<hr::Toggle> toggle) {
    // The switch has settled by the end of the frame.
    co_await hr::endOfFrame();
    if (toggle) SavedData(engine().preferences()).setInt(key, toggle->isOn() ? keys::kOn : 0);
}

void SettingsMenu::SetShowDistance() {
    startRoutine(storeSwitch(std::string(keys::kShowDistance), showDistance), "SetShowDistance");
}

void SettingsMenu::SetCoinAudio() {
    startRoutine(storeSwitch(std::string(keys::kCoinAudio), coinAudio), "SetCoinAudio");
}

void SettingsMenu::SetResolution(int val) {
    SavedData(engine().preferences()).setInt(keys::kResolution, val);
    labelResolution(val);
}

void SettingsMenu::SetQualityLevel(int val) {
    SavedData(engine().preferences()).setInt(keys::kQuality, val);
    labelQuality(val);
    // The component is looked up first and added only when missing, so repeated changes do not
    // pile up new ones.
    auto* quality = gameObject().getComponent<hr::RenderSettings>();
    if (!quality) quality = &gameObject().addComponent<hr::RenderSettings>();
    quality->setQualityLevel(val);
}

void SettingsMenu::EnterCheat() {
    if (!activateCheats || !cheatBox) return;
    SavedData saved(engine().preferences());
    const std::string& text = cheatBox->text();
    // A coin code must match as a whole, and it pays each time it is entered, since its use is not
    // recorded.
    for (const CoinCode& code : kCoinCodes) {
        if (text == code.code) {
            saved.grant(code.coins);
            return;
        }
    }
    // The number is used as the flag's index as it stands: "hrlevel1" sets keys::level(1), the one
    // after level(0). Since 0 means no match, no numbered code reaches level(0).
    if (int n = numberedCode(text, kLevelCode)) {
        saved.setInt(keys::level(n), keys::kOn);
    } else if (text == kAllLevelsCode) {
        for (int i = 0; i < kCheatKeys; ++i)
            saved.setInt(keys::level(i), keys::kOn);
    } else if (int m = numberedCode(text, kCarCode)) {
        saved.setInt(keys::car(m), keys::kOn);
    } else if (text == kAllCarsCode) {
        for (int i = 0; i < kCheatKeys; ++i)
            saved.setInt(keys::car(i), keys::kOn);
    }
}

}  // namespace hillrace
