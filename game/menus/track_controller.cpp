/*
 * Drives the map screen from the stored preferences: unlock flags and the coin balance are read
 * afresh at each use, so nothing here has to be kept in step with them. Enabling the screen sets
 * up the overlays, prices and badges. A map choice enters through OnCheckTrack, which passes a
 * locked map on to OnCheckBuy and otherwise records the map and shows the loading object. The
 * lists are matched by position and may differ in length, so a position is checked against the
 * list it is used on.
 */
#include "game/menus/track_controller.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "game/menus/purchase.h"
#include "game/services/assign_ad_ids_qx.h"
#include "platform/engine/engine.h"

namespace hillrace {

void Track_Controller::describe(hr::TypeBuilder<Track_Controller>& type) {
    type.HR_FIELD(track)
        .HR_FIELD(track_price)
        .HR_FIELD(Purchased_Track)
        .HR_FIELD(coinprice)
        .HR_FIELD(watchAddCoinsAllocated)
        .HR_FIELD(pur)
        .HR_FIELD(loading)
        .HR_FIELD(trackScene)
        .HR_FIELD(priceText)
        .HR_FIELD(comingSoon)
        .HR_OPERATION(OnCheckTrack)
        .HR_OPERATION(OnCheckBuy)
        .HR_OPERATION(watch_add_toBuy_coins)
        .HR_OPERATION(WatchAdd_buyTrack_callbackFun);
}

void Track_Controller::onEnable() {
    if (AssignAdIds_Qx::instance) AssignAdIds_Qx::instance->ShowBanner();
    showCoins();
    SavedData saved(engine().preferences());
    // The first map is owned from the start. Its flag is written before the loop below reads it,
    // so its overlay is already hidden on the very first visit.
    if (!track.empty() && track[0]) saved.setInt(keys::unlockTrack(track[0]->name()), 1);
    for (size_t i = 0; i < track.size(); ++i) {
        if (!track[i]) continue;
        engine().log().info("{}", track[i]->name());
        if (unlocked(i)) track[i]->setActive(false);
    }
    for (size_t i = 0; i < priceText.size(); ++i) {
        if (priceText[i] && i < track_price.size()) priceText[i]->text = std::to_string(track_price[i]);
    }
    for (size_t i = 0; i < comingSoon.size(); ++i) {
        if (comingSoon[i]) comingSoon[i]->setActive(!playable(i));
    }
}

// A position outside the list or an empty slot counts as locked, so after a true result track[id]
// can be used without another null check.
bool Track_Controller::unlocked(size_t id) const {
    if (id >= track.size() || !track[id]) return false;
    return SavedData(engine().preferences()).getInt(keys::unlockTrack(track[id]->name())) == 1;
}

bool Track_Controller::playable(size_t id) const {
    return id < trackScene.size() && engine().hasScene(trackScene[id]);
}

void Track_Controller::showCoins() {
    if (coinprice) coinprice->text = std::to_string(SavedData(engine().preferences()).getInt(keys::kCoins));
}

void Track_Controller::OnCheckTrack(int id) {
    if (id < 0 || static_cast<size_t>(id) >= track.size()) {
        engine().log().warning("Track_Controller: there is no map at position {}", id);
        return;
    }
    auto position = static_cast<size_t>(id);
    if (!unlocked(position)) {
        OnCheckBuy(id);
        return;
    }
    if (!playable(position)) {
        // Owned, but its race comes with a later build: no button may lead to a missing scene.
        engine().log().info("map {} is coming soon", id + 1);
        return;
    }
    // One map choice opens the level screen once, however often the button is hit meanwhile.
    if (loading && loading->activeSelf()) return;
    // Stored map numbers start at 1 while positions start at 0: choosing position 2 stores 3.
    SavedData(engine().preferences()).setInt(keys::kCurrentTrack, id + 1);
    engine().log().info("currentTrack :{}", id);
    if (loading) loading->setActive(true);
}

void Track_Controller::OnCheckBuy(int id) {
    if (id < 0 || static_cast<size_t>(id) >= track.size() || static_cast<size_t>(id) >= track_price.size()) {
        engine().log().warning("Track_Controller: there is no map at position {} to buy", id);
        return;
    }
    auto position = static_cast<size_t>(id);
    hr::GameObject* overlay = track[position].get();
    // Everything after this call depends on the purchase going through; if buy reports false, the
    // current map and the overlays stay as they were.
    if (!Purchase(track_price[position], Purchased_Track.get())
             .unlocks(overlay ? keys::unlockTrack(overlay->name()) : std::string())
             .hides(overlay)
             .shows(coinprice.get())
             .buy(engine()))
        return;
    for (size_t i = 0; i < track.size(); ++i) {
        if (unlocked(i)) track[i]->setActive(false);
    }
    // Buying also selects the map, but unlike OnCheckTrack it does not open the level screen.
    SavedData(engine().preferences()).setInt(keys::kCurrentTrack, id + 1);
    if (pur) pur->play();
}

void Track_Controller::watch_add_toBuy_coins() {
    WatchAdd_buyTrack_callbackFun();
}

void Track_Controller::WatchAdd_buyTrack_callbackFun() {
    SavedData saved(engine().preferences());
    saved.grant(watchAddCoinsAllocated);
    // The label is filled from the stored balance, so the grant has to come first.
    showCoins();
    if (Purchased_Track) Purchased_Track->setActive(false);
}

}  // namespace hillrace
