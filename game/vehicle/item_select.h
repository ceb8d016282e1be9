#pragma once
// The older carousel of cars or levels: the current item's picture between its neighbours', Prev and
// Next (the scene binds the Left and Right keys to them too), a lock and a price for an item still
// locked (or, for an open level, its best time), Buy, and Select, which stores the item and moves on to
// the next menu. It reopens at the item shown last.

#include <string>
#include <vector>

#include "game/menus/best_time_label.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/enum_codec.h"
#include "platform/engine/object.h"
#include "platform/render/animator.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hillrace {

enum class ItemType { Level = 0, Car = 1 };

}  // namespace hillrace

template <>
struct hr::EnumNames<hillrace::ItemType> {
    static constexpr std::string_view what = "an item type";
    static constexpr EnumName<hillrace::ItemType> names[] = {{hillrace::ItemType::Level, "Level"},
                                                             {hillrace::ItemType::Car, "Car"}};
};

namespace hillrace {

class ItemSelect final : public hr::Component {
    HR_COMPONENT(ItemSelect)
  public:
    ItemType itemType = ItemType::Level;
    std::vector<hr::Sprite> itemIcons;
    hr::Ref<hr::Image> currentItemImage;
    hr::Ref<hr::Image> prevItemImage;
    hr::Ref<hr::Image> nextItemImage;
    hr::Ref<hr::Animator> currentAnimator;
    hr::Ref<hr::AudioSource> audioSource;
    hr::AudioClip okClip;
    hr::AudioClip errorClip;
    hr::Ref<hr::Text> CurentValue;
    hr::Ref<hr::Text> coinsTXT;
    hr::Ref<hr::GameObject> shopOffer;
    hr::Ref<hr::GameObject> lockIcon;
    hr::Ref<hr::GameObject> nextMen;
    int id = 0;
    bool canAnim = false;
    bool animaState = false;
    std::vector<int> itemsPrice;
    // A level carousel's label for the best time of the level shown, hidden while that level is locked.
    hr::Ref<BestTimeLabel> bestTime;

    void NextCar();
    void PrevCar();
    void SelectCurrent();
    void Buy();
    void PlayAnim();

    static void describe(hr::TypeBuilder<ItemSelect>& type);

  protected:
    void onStart() override;

  private:
    int count() const { return static_cast<int>(itemIcons.size()); }
    std::string key() const;
    bool unlocked() const;
    void show(const hr::Ref<hr::Image>& image, int index);
    void showState();
    // The lock shows over a locked item; a picture on the lock itself takes the item's, so the scene can
    // darken the item in its own shape.
    void showLock();
    void showBestTime();
    void showCoins();
    void play(const hr::AudioClip& clip);
};

}  // namespace hillrace
