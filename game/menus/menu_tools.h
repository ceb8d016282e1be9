#pragma once
// The menu utility of the main page: the first-run defaults of the saved settings, one reload of its
// scene on every entry, the coin balance, generic button actions (show, hide or toggle an object, load a
// scene, open a web page, quit) and, in developer mode only, the keys H (delete every saved key) and V
// (add coins).

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/text.h"

namespace hillrace {

class MenuTools final : public hr::Component {
    HR_COMPONENT(MenuTools)
  public:
    int startScore = 0;
    hr::Ref<hr::Text> CoinsTXT;

    void SetTrue(hr::Ref<hr::GameObject> target);
    void SetFalse(hr::Ref<hr::GameObject> target);
    void ToggleObject(hr::Ref<hr::GameObject> target);
    void LoadLevel(std::string name);
    void LoadLevelAsync(std::string name);
    void OpenURL(std::string url);
    void Exit();

    static void describe(hr::TypeBuilder<MenuTools>& type);

  protected:
    void onStart() override;
    void onFrame() override;

  private:
    void showCoins();
};

}  // namespace hillrace
