/*
 * Keeps a record per advert, keyed by id, and moves it from Loading to Loaded or Failed, and a
 * full-screen one on to Showing and Used. The game's handles call in with an id; the back end's
 * network is told of changes and answers through initializationComplete, completeLoad and raise.
 * Answers that must not arrive inside the asking call wait in a queue that beginFrame empties.
 * Callbacks are game code that may destroy adverts or call back in, so state is settled first and
 * the callback is run from a local copy or after being moved out.
 */
#include "platform/ads/ads_service.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/banner_view.h"
#include "platform/ads/full_screen_ad.h"
#include "platform/ads/local_ad_network.h"
#include "platform/ads/scripted_ad_network.h"
#include "platform/render/canvas_size.h"

namespace hr {

AdsService::AdsService(Engine& engine, AdBackEnd runChoice, AdNetworkSettings settings)
    : engine_(engine), runChoice_(runChoice), settings_(std::move(settings)) {
    focusListener_ = engine_.input().addFocusListener([this](bool focused) { focusChanged(focused); });
}

// The listener captured this object, so a focus change after destruction would call into freed
// memory if it stayed registered.
AdsService::~AdsService() {
    engine_.input().removeFocusListener(focusListener_);
}

// The run's choice wins over the game's, and the headless test decides when both are Automatic.
// With Off no network is made, so network_ stays null and callers have to test it.
AdBackEnd AdsService::chooseBackEnd(AdBackEnd gameChoice) {
    if (chosen_ != AdBackEnd::Automatic) return chosen_;
    AdBackEnd choice = runChoice_ != AdBackEnd::Automatic ? runChoice_ : gameChoice;
    if (choice == AdBackEnd::Automatic) choice = engine_.headless() ? AdBackEnd::Scripted : AdBackEnd::Local;
    // The choice can no longer be Automatic here, which is what lets chosen_ double as the mark
    // that the back end is settled.
    chosen_ = choice;
    if (choice == AdBackEnd::Local)
        network_ = std::make_unique<LocalAdNetwork>(engine_, *this, engine_.options().seed);
    else if (choice == AdBackEnd::Scripted)
        network_ = std::make_unique<ScriptedAdNetwork>(engine_, *this);
    engine_.log().info("ads: adverts come from the {} back end", enumName(choice));
    return choice;
}

// ---- set-up ----

void AdsService::initialize(InitializationDone done) {
    chooseBackEnd();
    // The outer optional says that initialisation has ended, the inner one whether it brought a
    // status. A start that failed therefore counts as ended and is not tried again.
    if (initialized_) {
        std::optional<InitializationStatus> status = *initialized_;
        runOnMainThread([done = std::move(done), status] {
            if (done) done(status);
        });
        return;
    }
    initializationWaiters_.push_back(std::move(done));
    // The first waiter starts the network; those that come while it is starting just join the
    // list. Three early calls lead to one start and three answers, in call order.
    if (initializationWaiters_.size() > 1) return;
    if (network_)
        network_->initialize();
    else
        runOnMainThread([this] { initializationComplete(std::nullopt); });
}

void AdsService::initializationComplete(std::optional<InitializationStatus> status) {
    if (initializationWaiters_.empty()) return;
    // Set before the waiters run, so a waiter that calls initialize again is answered from the
    // stored outcome through the queue.
    initialized_ = status;
    std::vector<InitializationDone> waiting;
    // Emptying the member first makes initializing() false during the callbacks and turns a second
    // completion into a no-op.
    waiting.swap(initializationWaiters_);
    for (InitializationDone& done : waiting) {
        if (done) done(status);
    }
}

// ---- the screen ----

int AdsService::screenWidth() const {
    return static_cast<int>(std::lround(kCanvasWidth / settings_.canvasUnitsPerDp));
}

int AdsService::screenHeight() const {
    return static_cast<int>(std::lround(kCanvasHeight / settings_.canvasUnitsPerDp));
}

AdSize AdsService::landscapeAnchoredAdaptiveBannerSize(int width) const {
    // Whole-number arithmetic: a 360 dp high screen gives 54, a 300 dp one gives 45, raised to 50,
    // and a 640 dp one gives 96, cut to 90.
    int height = std::clamp(screenHeight() * 15 / 100, 50, 90);
    return {std::clamp(width, 0, screenWidth()), height};
}

// ---- adverts ----

AdsService::Record& AdsService::add(AdSlot slot, std::string unitId) {
    // Ids rise from 1 and are not reused, so a late answer for a destroyed advert cannot hit a
    // newer one, and walking the map gives order of creation. The returned reference stays valid
    // while other records come and go, as std::map does not move its elements.
    uint64_t id = nextId_++;
    Record& record = records_[id];
    record.id = id;
    record.slot = slot;
    // Has to come before the next line, which moves the unit id away.
    record.test = settings_.isTestUnit(unitId);
    record.unitId = std::move(unitId);
    return record;
}

AdsService::Record* AdsService::find(uint64_t id) {
    auto found = records_.find(id);
    return found == records_.end() ? nullptr : &found->second;
}

const AdsService::Record* AdsService::record(uint64_t id) const {
    auto found = records_.find(id);
    return found == records_.end() ? nullptr : &found->second;
}

std::vector<const AdsService::Record*> AdsService::records() const {
    std::vector<const Record*> all;
    for (const auto& [id, record] : records_)
        all.push_back(&record);
    return all;
}

// Oldest goes by the advert's id, not by when its load began: a banner that is loaded again keeps
// its id and comes ahead of adverts created after it.
const AdsService::Record* AdsService::oldestPendingLoad(AdSlot slot) const {
    for (const auto& [id, record] : records_) {
        if (record.slot == slot && record.stage == AdStage::Loading) return &record;
    }
    return nullptr;
}

const AdsService::Record* AdsService::shownAd(AdSlot slot) const {
    for (const auto& [id, record] : records_) {
        if (record.slot == slot && record.visible()) return &record;
    }
    return nullptr;
}

// Creates the record without starting a load; the view it returns knows its advert by id alone,
// and loadBanner begins the load.
std::unique_ptr<BannerView> AdsService::createBannerView(AdSlot slot, std::string unitId, AdSize size,
                                                         AdPosition position) {
    chooseBackEnd();
    Record& record = add(slot, std::move(unitId));
    record.size = size;
    record.position = position;
    return std::make_unique<BannerView>(*this, record.id);
}

// Also serves to load a banner again: whatever its stage, it returns to Loading and loses its
// creative, so it is not visible until the new load completes.
void AdsService::loadBanner(uint64_t id, const AdRequest& request) {
    Record* record = find(id);
    if (!record) return;
    record->request = request;
    record->stage = AdStage::Loading;
    record->creative = nullptr;
    if (!network_) {
        // Holds the id and not the record, because the banner may be destroyed before the queue
        // runs; completeLoad then finds nothing and returns.
        runOnMainThread([this, id] { completeLoad(id, AdError{"adverts are off for this run"}); });
        return;
    }
    network_->changed(*record);
    network_->loadBegun(*record);
}

void AdsService::setBannerShown(uint64_t id, bool shown) {
    Record* record = find(id);
    if (!record || record->shown == shown) return;
    record->shown = shown;
    if (network_) network_->changed(*record);
}

void AdsService::loadFullScreenAd(AdSlot slot, std::string unitId, AdRequest request, FullScreenLoaded done) {
    chooseBackEnd();
    Record& record = add(slot, std::move(unitId));
    record.request = std::move(request);
    record.stage = AdStage::Loading;
    // Stored before the network hears of the load, so that the completion is in place whenever the
    // answer comes.
    record.loaded = std::move(done);
    uint64_t id = record.id;
    if (!network_) {
        runOnMainThread([this, id] { completeLoad(id, AdError{"adverts are off for this run"}); });
        return;
    }
    network_->loadBegun(record);
}

// Answers for an advert that is gone or no longer loading are dropped, so a load completes once at
// most. A failed full-screen advert loses its record, while a failed banner keeps it for another
// try.
void AdsService::completeLoad(uint64_t id, std::optional<AdError> error) {
    Record* record = find(id);
    if (!record || record->stage != AdStage::Loading) return;
    if (error) {
        if (record->isBanner()) {
            // The view stays, empty, until it is loaded again.
            record->stage = AdStage::Failed;
            return;
        }
        // Moved out first, since erasing the record would destroy the callback along with it.
        FullScreenLoaded done = std::move(record->loaded);
        records_.erase(id);
        if (done) done(nullptr, error);
        return;
    }
    record->stage = AdStage::Loaded;
    AdFormat format = record->format();
    if (!settings_.houseAdverts.empty()) {
        // House adverts take turns per format: with three of them, four successful loads of a
        // format get the first, second, third and first again. Failed loads return earlier and use
        // up no turn. The record points into settings_, so that list must stay unchanged while
        // records exist.
        size_t& next = nextCreative_[format];
        record->creative = &settings_.houseAdverts[next % settings_.houseAdverts.size()];
        ++next;
    }
    record->responseInfo = std::string(enumName(backEnd())) + " back end, " + (record->test ? "test " : "") +
                           "unit " + record->unitId +
                           (record->creative ? ", house advert " + record->creative->name : std::string());
    if (record->isBanner()) {
        if (network_) network_->changed(*record);
        return;
    }
    // The record is not touched after the callback, which may already have shown or destroyed the
    // advert. If there is no callback, the new ad object goes away when this method returns.
    FullScreenLoaded done = std::move(record->loaded);
    auto ad = std::make_unique<FullScreenAd>(*this, id);
    if (done) done(std::move(ad), std::nullopt);
}

// Looks at this advert alone; show() can still refuse it while another full-screen advert is on
// the screen.
bool AdsService::canShow(uint64_t id) const {
    const Record* found = record(id);
    return found && !found->isBanner() && found->stage == AdStage::Loaded;
}

// Opens a loaded advert or settles on a refusal. Either way the caller learns nothing from the
// call itself: a refusal reaches the ad's failure callback from the queue.
void AdsService::show(uint64_t id, std::function<void(const AdReward&)> earned) {
    Record* record = find(id);
    if (!record) return;
    std::string refusal;
    if (record->stage == AdStage::Used || record->stage == AdStage::Showing) {
        refusal = "The ad has already been shown.";
    } else if (record->stage != AdStage::Loaded) {
        refusal = "The ad is not loaded.";
    } else {
        for (const auto& [other, each] : records_) {
            if (other != id && !each.isBanner() && each.stage == AdStage::Showing)
                refusal = "Another full-screen ad is showing.";
        }
    }
    if (!refusal.empty()) {
        // Said at the next frame update, as a failure to open is when it comes from the screen. An
        // advert that could not open is spent; one on the screen stays there.
        if (record->stage != AdStage::Showing) record->stage = AdStage::Used;
        // The handle is looked up when the call runs, so an ad object gone by then is skipped and
        // a callback set after show() is still heard.
        runOnMainThread([this, id, refusal] {
            auto handle = handles_.find(id);
            if (handle == handles_.end() || !handle->second->onFullScreenContentFailed) return;
            auto failed = handle->second->onFullScreenContentFailed;
            failed(AdError{refusal});
        });
        return;
    }
    record->stage = AdStage::Showing;
    record->earned = std::move(earned);
    record->rewardEarned = false;
    if (network_) network_->changed(*record);
}

// Applies the event to the record first, then tells the ad object. Without an ad object the stage
// still changes, so a show can end with nobody listening.
void AdsService::raise(uint64_t id, AdEvent event, const AdError& error) {
    Record* record = find(id);
    if (!record || record->isBanner()) return;  // nobody listens to a banner's events
    auto handle = handles_.find(id);
    FullScreenAd* ad = handle == handles_.end() ? nullptr : handle->second;
    switch (event) {
        case AdEvent::Impression:
            if (ad && ad->onImpressionRecorded) {
                // Run from a copy, because the callback may replace itself or destroy the ad
                // object that holds it.
                auto impression = ad->onImpressionRecorded;
                impression();
            }
            return;
        case AdEvent::Clicked:
            if (ad && ad->onClicked) {
                auto clicked = ad->onClicked;
                clicked();
            }
            return;
        case AdEvent::EarnedReward: {
            // A reward counts while the advert is showing, so it has to be raised before Closed;
            // after that it is dropped.
            if (record->stage != AdStage::Showing || record->rewardEarned) return;
            record->rewardEarned = true;
            // The copy keeps the function alive if it closes the advert from within, which clears
            // record->earned.
            auto earned = record->earned;
            if (network_) network_->changed(*record);
            if (earned) earned(AdReward{"reward", 1});
            return;
        }
        case AdEvent::Closed:
        case AdEvent::FailedToOpen: {
            if (record->stage != AdStage::Showing) return;
            // Set before the callbacks, so that a game which shows its next advert from the closed
            // callback is not refused because this one still counts as showing.
            record->stage = AdStage::Used;
            record->earned = nullptr;
            if (network_) network_->changed(*record);
            if (!ad) return;
            if (event == AdEvent::Closed && ad->onFullScreenContentClosed) {
                auto closed = ad->onFullScreenContentClosed;
                closed();
            } else if (event == AdEvent::FailedToOpen && ad->onFullScreenContentFailed) {
                auto failed = ad->onFullScreenContentFailed;
                failed(error);
            }
            return;
        }
    }
}

void AdsService::destroy(uint64_t id) {
    // A second call finds no record and returns, so the network hears of the removal once. Answers
    // still under way for this id find nothing later.
    if (!records_.erase(id)) return;
    if (network_) network_->removed(id);
}

// ---- the app-state notifier and the queue ----

int AdsService::addAppStateListener(AppStateListener listener) {
    int id = nextListener_++;
    appStateListeners_[id] = std::move(listener);
    return id;
}

void AdsService::removeAppStateListener(int id) {
    appStateListeners_.erase(id);
}

void AdsService::focusChanged(bool focused) {
    AppState state = focused ? AppState::Foreground : AppState::Background;
    // Copied: a listener may come or go while the change is told.
    auto listeners = appStateListeners_;
    for (auto& [id, listener] : listeners) {
        // A listener removed by an earlier one during this round is skipped; one added during the
        // round first hears the next change.
        if (appStateListeners_.count(id) && listener) listener(state);
    }
}

void AdsService::runOnMainThread(std::function<void()> call) {
    queue_.push_back(std::move(call));
}

// Runs the queued calls in order, then gives the network its frame. What the network's callbacks
// queue during that frame waits for the next one, so such an answer comes one frame later.
void AdsService::beginFrame() {
    // Calls queued while these run wait for the next frame.
    std::deque<std::function<void()>> due;
    due.swap(queue_);
    for (auto& call : due) {
        if (call) call();
    }
    if (network_) network_->frame(engine_.time().realDelta());
}

}  // namespace hr
