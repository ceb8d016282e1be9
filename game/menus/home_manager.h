#pragma once
// The home screen: three panels shown one at a time (maps, vehicles, the selected car's upgrades), the
// settings panel over them, the coin balance that the lists and the upgrade shop spend through, quick
// music and sound switches, and a loading overlay that counts to 100 % the first time a home screen
// opens in an app run.

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hillrace {

class HomeManager final : public hr::Component {
    HR_COMPONENT(HomeManager)
  public:
    // The home screen of the current scene, for the lists and the upgrade shop.
    static inline hr::Ref<HomeManager> _homeManager;
    // The overlay has run in this app run (the game module clears it when the app starts).
    static inline bool isLoad = false;

    hr::Ref<hr::GameObject> mapPanel;
    hr::Ref<hr::GameObject> vehiclePanel;
    hr::Ref<hr::GameObject> upgradeCarPanel;
    hr::Ref<hr::GameObject> settingPanel;
    hr::Ref<hr::Text> coinText;
    hr::Ref<hr::GameObject> purchasePanel;
    hr::Ref<hr::Image> soundImage;
    hr::Ref<hr::Image> musicImage;
    hr::Sprite soundOn;
    hr::Sprite soundOff;
    hr::Sprite musicOn;
    hr::Sprite musicOff;
    hr::Ref<hr::AudioSource> mainMusic;
    hr::Ref<hr::GameObject> loadingPanel;
    hr::Ref<hr::Text> _progressingText;
    int _progressingValue = 0;

    void OpenMapPanel();
    void OpenVehiclePanel();
    void OpenUpgradeVehiclePanel();
    void SettingPanel();
    void CloseSetting();
    void OpenPurchase();
    void ClosePurchase();
    void UpdateCoin();
    // Takes _value coins off the balance (a negative value adds them). A change the balance cannot pay is
    // refused: the callers check first, and a balance below zero would only be a fault of theirs.
    void ChangeCoin(int _value);
    void ToggleMusic();
    void ToggleSound();
    void LoadMusicAndSound();

    static void describe(hr::TypeBuilder<HomeManager>& type);

  protected:
    void onCreate() override;
    void onStart() override;

  private:
    hr::Routine Loading();
    void showPanel(hr::GameObject* shown);
    void showMusic(bool on);
};

}  // namespace hillrace
