/*
 * Moves an index through a row of icons and draws the pictures, lock, price and best time from it.
 * onStart takes the index from the saved data; NextCar and PrevCar change it, redraw the three
 * pictures and end in showState, which saves it and refreshes the rest. Whether an item is locked
 * is not kept in the component: unlocked asks the saved data on each call, under a key built from
 * itemType and id. SelectCurrent and Buy both act on the item the index stands at.
 */
#include "game/vehicle/item_select.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "game/menus/home_races.h"
#include "game/menus/purchase.h"
#include "platform/engine/engine.h"

namespace hillrace {

void ItemSelect::describe(hr::TypeBuilder<ItemSelect>& type) {
    type.HR_FIELD(itemType)
        .HR_FIELD(itemIcons)
        .HR_FIELD(currentItemImage)
        .HR_FIELD(prevItemImage)
        .HR_FIELD(nextItemImage)
        .HR_FIELD(currentAnimator)
        .HR_FIELD(audioSource)
        .HR_FIELD(okClip)
        .HR_FIELD(errorClip)
        .HR_FIELD(CurentValue)
        .HR_FIELD(coinsTXT)
        .HR_FIELD(shopOffer)
        .HR_FIELD(lockIcon)
        .HR_FIELD(nextMen)
        .HR_FIELD(id)
        .HR_FIELD(canAnim)
        .HR_FIELD(animaState)
        .HR_FIELD(itemsPrice)
        .HR_FIELD(bestTime)
        .HR_OPERATION(NextCar)
        .HR_OPERATION(PrevCar)
        .HR_OPERATION(SelectCurrent)
        .HR_OPERATION(Buy)
        .HR_OPERATION(PlayAnim);
}

std::string ItemSelect::key() const {
    return itemType == ItemType::Car ? keys::car(id) : keys::level(id);
}

bool ItemSelect::unlocked() const {
    return SavedData(engine().preferences()).isUnlocked(key());
}

void ItemSelect::showCoins() {
    if (coinsTXT) coinsTXT->text = std::to_string(SavedData(engine().preferences()).getInt(keys::kCoins));
}

void ItemSelect::play(const hr::AudioClip& clip) {
    if (audioSource) audioSource->PlayOneShot(clip);
}

// A neighbour with an item shows it in full; one past an end is empty and clear.
void ItemSelect::show(const hr::Ref<hr::Image>& image, int index) {
    if (!image) return;
    if (index >= 0 && index < count()) {
        image->sprite = itemIcons[static_cast<size_t>(index)];
        image->color = hr::Color{1, 1, 1, 1};
    } else {
        image->sprite = hr::Sprite();
        image->color = hr::Color{1, 1, 1, 0};
    }
}

void ItemSelect::showState() {
    // Browsing alone is saved, even onto a locked item. This is the place the carousel reopens at;
    // the car chosen to drive goes under kSelectedCar in SelectCurrent.
    SavedData(engine().preferences()).setInt(itemType == ItemType::Car ? keys::kCarId : keys::kLevelId, id);
    showLock();
    // Icons and prices are separate lists, so the price needs a bound check of its own.
    if (CurentValue && id >= 0 && static_cast<size_t>(id) < itemsPrice.size())
        CurentValue->text = std::to_string(itemsPrice[static_cast<size_t>(id)]);
    showBestTime();
}

void ItemSelect::showLock() {
    if (!lockIcon) return;
    lockIcon->setActive(!unlocked());
    if (auto* shade = lockIcon->getComponent<hr::Image>(); shade && id >= 0 && id < count())
        shade->sprite = itemIcons[static_cast<size_t>(id)];
}

void ItemSelect::showBestTime() {
    if (!bestTime) return;
    // Item i races map i + 1's level i (see chooseHomeRace).
    bestTime->map = id + 1;
    bestTime->level = id;
    bestTime->Refresh();
    bestTime->gameObject().setActive(unlocked());
}

void ItemSelect::onStart() {
    showCoins();
    SavedData saved(engine().preferences());
    id = saved.getInt(itemType == ItemType::Car ? keys::kCarId : keys::kLevelId);
    // The icon list may be shorter than when the index was saved: a stored 7 among 5 icons becomes
    // 0.
    if (id < 0 || id >= count()) {
        // A stored place beyond this carousel (its items changed) reopens at the first item.
        if (count() > 0)
            engine().log().warning("ItemSelect: stored item {} is not among the {} items", id, count());
        id = 0;
    }
    if (count() > 0) show(currentItemImage, id);
    // One step away and one back leaves id as it was but runs the whole redraw. The first step
    // must go where there is room: at id 0 PrevCar would not move, and the NextCar after it would
    // leave the carousel at item 1. From id 3 it goes to 2 and back to 3. With a single item
    // neither call moves.
    if (id != 0) {
        PrevCar();
        NextCar();
    } else {
        NextCar();
        PrevCar();
    }
    // Comes after the opening steps, so with canAnim at its default of false they redraw without
    // starting an animation.
    canAnim = true;
    showLock();
    if (CurentValue && static_cast<size_t>(id) < itemsPrice.size())
        CurentValue->text = std::to_string(itemsPrice[static_cast<size_t>(id)]);
}

void ItemSelect::PrevCar() {
    // With no icons the method leaves before showState, so the stored place is not overwritten.
    if (count() == 0) return;
    // At the first item id stays and neither sound nor animation plays, but the pictures and state
    // are still redrawn; onStart relies on that for a carousel of one item.
    if (id > 0) {
        --id;
        if (canAnim) PlayAnim();
        play(okClip);
    }
    show(currentItemImage, id);
    show(prevItemImage, id - 1);
    show(nextItemImage, id + 1);
    showState();
}

void ItemSelect::NextCar() {
    if (count() == 0) return;
    // The last index is count() - 1: with 5 icons the step from 3 to 4 is made, and at 4 id stays.
    if (id < count() - 1) {
        ++id;
        if (canAnim) PlayAnim();
        play(okClip);
    }
    show(currentItemImage, id);
    show(nextItemImage, id + 1);
    show(prevItemImage, id - 1);
    showState();
}

// The two states alternate call by call, whatever the direction: starting from false, the first
// call plays Next and the second Prev.
void ItemSelect::PlayAnim() {
    if (currentAnimator) currentAnimator->crossFade(animaState ? "Prev" : "Next", 0.003f);
    animaState = !animaState;
}

void ItemSelect::SelectCurrent() {
    if (!unlocked()) {
        play(errorClip);
        return;
    }
    if (itemType == ItemType::Level && !homeRaceInBuild(engine(), id)) {
        // Owned, but its race comes with a later build.
        engine().log().info("level {} is coming soon", id + 1);
        play(errorClip);
        return;
    }
    gameObject().setActive(false);
    if (nextMen) nextMen->setActive(true);
    if (itemType == ItemType::Car)
        SavedData(engine().preferences()).setInt(keys::kSelectedCar, id);
    else
        chooseHomeRace(engine(), id);
}

void ItemSelect::Buy() {
    // An item already owned must not be charged again.
    if (unlocked()) return;
    // An item without an entry in itemsPrice cannot be bought.
    if (id < 0 || static_cast<size_t>(id) >= itemsPrice.size()) return;
    // The best time is refreshed only when buy reports success, because showBestTime hides the
    // label while the level is locked and has to run again once it is open.
    if (Purchase(itemsPrice[static_cast<size_t>(id)], shopOffer.get())
            .unlocks(key(), keys::kOn)
            .hides(lockIcon.get())
            .shows(coinsTXT.get())
            .buy(engine()))
        showBestTime();
}

}  // namespace hillrace
