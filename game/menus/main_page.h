#pragma once
// The main page: Play opens the map screen, buttons open the store, more-games and privacy pages, an
// exit confirmation quits, a horn sounds every 15 s and after 150 s on the page the home screen opens.

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"

namespace hillrace {

class Main_Page final : public hr::Component {
    HR_COMPONENT(Main_Page)
  public:
    hr::Ref<hr::AudioSource> horn;

    void OnClickPlayBtn();
    void OnClickMore_Game();
    void OnClickRate_Us();
    void Vist_Web();
    void OnclickAccept();
    void privacy_policyFunction();
    void OnclickLater();
    void OnClickNo();
    void OnExit();
    void OnClickyes();

    static void describe(hr::TypeBuilder<Main_Page>& type);

  protected:
    void onStart() override;

  private:
    hr::Routine vehicle_Load();
    hr::Routine hornplay();
    void open(const std::string& address);

    bool leaving_ = false;
};

}  // namespace hillrace
