#pragma once
// The ads service the game shows adverts through, shaped after a mobile ads SDK: initialisation with a
// completion status; banner views with a size and a position, loaded with a request, shown, hidden and
// destroyed; full-screen formats (interstitial, rewarded, rewarded interstitial, app-open) loaded
// asynchronously into ad objects that can be asked whether they can be shown, shown (the rewarded ones
// with an earned-reward callback) and destroyed, and that raise the events impression, clicked, closed
// and failed to open; the app-state notifier (foreground and background, from the window's focus); and
// the main-thread queue, whose calls run at the service's next frame update.
//
// Everything runs on the main thread, events included: a back end raises them from a console command
// or from its own frame update, never from another thread, so the service has nothing to move.
//
// A back end serves the adverts (ad_network.h): the local ad network plays them in the window with
// realistic load times and failures; the scripted one leaves every load and event to a script. The
// first call picks it: the run's choice (--ads), else the choice the game passes, else scripted
// headless and local in a window.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ads/ad_network.h"
#include "platform/ads/ad_network_settings.h"
#include "platform/ads/ad_record.h"
#include "platform/ads/ad_types.h"
#include "platform/engine/engine.h"

namespace hr {

class BannerView;
class FullScreenAd;

class AdsService final : public Subsystem, public Tracked {
  public:
    AdsService(Engine& engine, AdBackEnd runChoice, AdNetworkSettings settings);
    ~AdsService() override;

    // ---- the back end ----
    // Picks the back end once; later calls return the one picked. `gameChoice` counts only when the
    // run made none.
    AdBackEnd chooseBackEnd(AdBackEnd gameChoice = AdBackEnd::Automatic);
    // The back end picked so far; Automatic before the first choice.
    AdBackEnd backEnd() const { return network_ ? network_->backEnd() : chosen_; }
    // The run was started without adverts (--ads off, --no-ads).
    bool offForRun() const { return runChoice_ == AdBackEnd::Off; }
    AdNetwork* network() const { return network_.get(); }
    const AdNetworkSettings& settings() const { return settings_; }

    // ---- set-up ----
    using InitializationDone = std::function<void(std::optional<InitializationStatus>)>;
    // Completes once the back end is ready, with its status, or without one when it cannot start. A
    // later call is answered with the same outcome at the next frame update.
    void initialize(InitializationDone done);
    bool initializing() const { return !initializationWaiters_.empty(); }
    // Called by the back end.
    void initializationComplete(std::optional<InitializationStatus> status);

    // The network's public test unit id of a format.
    std::string testUnitId(AdFormat format) const { return settings_.testUnit(format); }

    // ---- the screen, in density-independent pixels ----
    int screenWidth() const;
    int screenHeight() const;
    // The anchored adaptive banner size for landscape at that width: 50 to 90 dp high, at most 15 % of
    // the screen's height.
    AdSize landscapeAnchoredAdaptiveBannerSize(int width) const;

    // ---- banners and full-screen ads ----
    std::unique_ptr<BannerView> createBannerView(AdSlot slot, std::string unitId, AdSize size,
                                                 AdPosition position);
    using FullScreenLoaded =
        std::function<void(std::unique_ptr<FullScreenAd> ad, std::optional<AdError> error)>;
    // Begins the asynchronous load of a full-screen format into the slot. The completion brings the ad
    // object or the load error.
    void loadFullScreenAd(AdSlot slot, std::string unitId, AdRequest request, FullScreenLoaded done);

    // ---- the app-state notifier ----
    using AppStateListener = std::function<void(AppState)>;
    int addAppStateListener(AppStateListener listener);
    void removeAppStateListener(int id);

    // ---- the main-thread queue ----
    void runOnMainThread(std::function<void()> call);
    size_t queuedCalls() const { return queue_.size(); }

    // ---- what the back ends and the console work with ----
    using Record = AdRecord;
    const Record* record(uint64_t id) const;
    // Every advert in order of creation.
    std::vector<const Record*> records() const;
    // The oldest load of the slot that has not completed; nullptr when none.
    const Record* oldestPendingLoad(AdSlot slot) const;
    // The advert of the slot that is on the screen (a banner: shown and loaded); nullptr when none.
    const Record* shownAd(AdSlot slot) const;

    // A load completes: with an advert (error empty) or with the error.
    void completeLoad(uint64_t id, std::optional<AdError> error);
    // An event on an advert, as the back end or the player's action raises it. Closed and FailedToOpen
    // end a show; EarnedReward counts once per show. Events on an advert that is gone are dropped.
    void raise(uint64_t id, AdEvent event, const AdError& error = {});

    void beginFrame() override;

  private:
    friend class BannerView;
    friend class FullScreenAd;

    Record& add(AdSlot slot, std::string unitId);
    Record* find(uint64_t id);
    // From the handles.
    void loadBanner(uint64_t id, const AdRequest& request);
    void setBannerShown(uint64_t id, bool shown);
    bool canShow(uint64_t id) const;
    void show(uint64_t id, std::function<void(const AdReward&)> earned);
    void destroy(uint64_t id);
    void focusChanged(bool focused);

    Engine& engine_;
    AdBackEnd runChoice_;
    AdBackEnd chosen_ = AdBackEnd::Automatic;
    AdNetworkSettings settings_;
    std::unique_ptr<AdNetwork> network_;
    std::map<uint64_t, Record> records_;
    std::map<uint64_t, FullScreenAd*> handles_;
    uint64_t nextId_ = 1;
    std::vector<InitializationDone> initializationWaiters_;
    std::optional<std::optional<InitializationStatus>> initialized_;
    std::map<int, AppStateListener> appStateListeners_;
    int nextListener_ = 1;
    int focusListener_ = 0;
    std::deque<std::function<void()>> queue_;
    std::map<AdFormat, size_t> nextCreative_;
};

}  // namespace hr
