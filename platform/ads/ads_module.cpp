/*
 * Turns the words typed after `ads` into calls on the ads service, the device, the analytics
 * service and the engine's input, and puts the ads service into the engine at start. command()
 * splits off the first word, then the chosen branch checks its arguments and acts, so a refused
 * line changes nothing. Nothing is kept between commands: services and pending adverts are looked
 * up anew. The helpers count on ConsoleContext::fail not returning; they dereference pointers or
 * end without a value right after it.
 */
#include "platform/ads/ads_module.h"

#include <cmath>
#include <string>

#include "platform/ads/ad_screen.h"
#include "platform/ads/ads_service.h"
#include "platform/analytics/analytics.h"
#include "platform/device/device.h"
#include "platform/engine/console.h"

namespace hr {

namespace {

// Cuts at the first space and trims the remainder at both ends, so it can be applied again to its
// own second result. "  load  banner-top ok " gives "load" and "banner-top ok", and a second pass
// gives "banner-top" and "ok". Both results are views into the caller's text and live no longer
// than it does; blank input gives two empty views.
std::pair<std::string_view, std::string_view> firstWord(std::string_view text) {
    size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return {{}, {}};
    text = text.substr(start);
    size_t end = text.find(' ');
    std::string_view word = text.substr(0, end);
    // When the space found is the last character, end + 1 equals the size, which substr accepts
    // and answers with an empty view.
    std::string_view rest = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    size_t restStart = rest.find_first_not_of(' ');
    rest = restStart == std::string_view::npos ? std::string_view{} : rest.substr(restStart);
    while (!rest.empty() && rest.back() == ' ')
        rest.remove_suffix(1);
    return {word, rest};
}

AdsService& serviceOf(ConsoleContext& context) {
    AdsService* service = context.engine().subsystem<AdsService>();
    if (!service) context.fail("the game has no ads service");
    return *service;
}

Device& deviceOf(ConsoleContext& context) {
    Device* device = context.engine().subsystem<Device>();
    if (!device) context.fail("the game has no device services");
    return *device;
}

// Before the first ads call has picked a back end, backEnd() is Automatic, and the message says so
// instead of naming a back end that serves nothing yet.
void needScripted(ConsoleContext& context, AdsService& service, std::string_view what) {
    if (service.backEnd() == AdBackEnd::Scripted) return;
    std::string now = service.backEnd() == AdBackEnd::Automatic ? "not chosen yet"
                                                                : std::string(enumName(service.backEnd()));
    context.fail("ads " + std::string(what) + " drives the scripted back end; this run's is " + now);
}

AdSlot slotNamed(ConsoleContext& context, std::string_view name) {
    if (auto slot = enumFromName<AdSlot>(name)) return *slot;
    context.fail("ads: unknown format '" + std::string(name) + "' (" + enumNameList<AdSlot>() + ")");
}

// Prints one JSON line that has an entry for each slot name, also for slots without an advert:
// these show three times false and 0 pending loads, so a script can read the keys without testing
// for them.
void printState(ConsoleContext& context, AdsService& service) {
    Value ads = Value::object();
    for (const auto& [slot, name] : EnumNames<AdSlot>::names) {
        bool exists = false, ready = false, visible = false;
        int pending = 0;
        for (const AdRecord* record : service.records()) {
            // Several adverts can share a slot, for instance a used one not yet destroyed beside
            // one still loading. Their flags are joined with "or" and their loads are counted.
            if (record->slot != slot) continue;
            exists = exists || record->exists();
            ready = ready || record->ready();
            visible = visible || record->visible();
            pending += record->stage == AdStage::Loading;
        }
        Value entry = Value::object();
        entry["exists"] = exists;
        entry["ready"] = ready;
        entry["visible"] = visible;
        entry["pendingLoads"] = pending;
        ads[std::string(name)] = entry;
    }
    Value events = Value::array();
    // Without an analytics service the list stays an empty array, and the key is still printed.
    if (const Analytics* analytics = context.engine().subsystem<Analytics>()) {
        for (const std::string& event : analytics->eventsLogged())
            events.push_back(event);
    }
    Value line = Value::object();
    line["ads"] = ads;
    line["events"] = events;
    context.print(line);
}

// Finds the visible advert of the slot and passes the event to AdsService::raise by id.
// Combinations that raise would drop silently, such as closing a banner, are refused here with a
// message so that a faulty script is noticed.
void raiseEvent(ConsoleContext& context, AdsService& service, std::string_view arguments) {
    auto [format, event] = firstWord(arguments);
    AdSlot slot = slotNamed(context, format);
    const AdRecord* shown = service.shownAd(slot);
    if (!shown) context.fail("ads event: no advert is shown in " + std::string(format));
    // Taken out before raising: raise can run game callbacks that destroy the advert, and the
    // record pointer would then dangle.
    uint64_t id = shown->id;
    bool banner = shown->isBanner();
    if (event == "impression") {
        service.raise(id, AdEvent::Impression);
    } else if (event == "click") {
        // For a banner, impression and click are accepted here, but raise returns without calling
        // anyone.
        service.raise(id, AdEvent::Clicked);
    } else if (banner && (event == "close" || event == "fail-open" || event == "reward")) {
        // This test has to stand ahead of the close, fail-open and reward branches, which would
        // otherwise take the banner's event.
        context.fail("ads event: a banner is neither closed nor rewarded");
    } else if (event == "close") {
        service.raise(id, AdEvent::Closed);
    } else if (event == "fail-open") {
        service.raise(id, AdEvent::FailedToOpen, AdError{"the script failed the advert"});
    } else if (event == "reward") {
        if (shown->format() != AdFormat::Rewarded && shown->format() != AdFormat::RewardedInterstitial)
            context.fail("ads event: only the rewarded formats earn a reward");
        service.raise(id, AdEvent::EarnedReward);
    } else {
        context.fail("ads event needs impression, click, close, fail-open or reward, not '" +
                     std::string(event) + "'");
    }
}

void command(ConsoleContext& context, std::string_view arguments) {
    auto [what, rest] = firstWord(arguments);
    AdsService& service = serviceOf(context);
    if (what == "state") {
        if (!rest.empty()) context.fail("ads state takes no arguments");
        printState(context, service);
    } else if (what == "init") {
        needScripted(context, service, "init");
        if (rest != "ok" && rest != "none") context.fail("ads init needs ok or none");
        // initializationComplete returns without a word when nobody waits, so the script has to be
        // told here.
        if (!service.initializing())
            context.fail("ads init: no initialisation of the ads service is pending");
        if (rest == "ok")
            service.initializationComplete(InitializationStatus{"scripted back end", true});
        else
            service.initializationComplete(std::nullopt);
    } else if (what == "analytics") {
        Analytics* analytics = context.engine().subsystem<Analytics>();
        if (!analytics) context.fail("the game has no analytics service");
        if (rest.empty()) context.fail("ads analytics needs available or the reason it is not");
        // Whether analytics checks are scripted is a setting of its own, so this branch asks the
        // analytics service and not needScripted.
        if (!analytics->checksScripted())
            context.fail("ads analytics: the analytics checks of this run are not scripted");
        if (!analytics->completeCheck(std::string(rest)))
            context.fail("ads analytics: no analytics dependency check is pending");
    } else if (what == "load") {
        needScripted(context, service, "load");
        auto [format, outcome] = firstWord(rest);
        AdSlot slot = slotNamed(context, format);
        // The outcome is all that follows the format, so "ok now" is refused rather than read as
        // ok.
        if (outcome != "ok" && outcome != "fail") context.fail("ads load needs ok or fail after the format");
        // With several loads pending in one slot, repeated commands finish them one by one in
        // order of the adverts' creation, since a completed load leaves the Loading stage.
        const AdRecord* pending = service.oldestPendingLoad(slot);
        if (!pending) context.fail("ads load: no load of " + std::string(format) + " is pending");
        if (outcome == "ok")
            service.completeLoad(pending->id, std::nullopt);
        else
            service.completeLoad(pending->id, AdError{"the script failed the load"});
    } else if (what == "event") {
        raiseEvent(context, service, rest);
    } else if (what == "reachability") {
        Device& device = deviceOf(context);
        if (rest == "none")
            device.simulateReachability(NetworkReachability::NotReachable);
        else if (rest == "carrier")
            device.simulateReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
        else if (rest == "lan")
            device.simulateReachability(NetworkReachability::ReachableViaLocalArea);
        else
            context.fail("ads reachability needs none, carrier or lan");
    } else if (what == "memory") {
        Device& device = deviceOf(context);
        std::optional<Value> megabytes = parseConsoleValue(rest);
        // The type is tested before the number is read, and the upper bound of 2^30 (1073741824)
        // keeps the later cast to int in range.
        if (!megabytes || !megabytes->is_number_integer() || megabytes->get<long long>() < 0 ||
            megabytes->get<long long>() > (1 << 30))
            context.fail("ads memory needs a whole number of megabytes");
        device.simulateSystemMemory(static_cast<int>(megabytes->get<long long>()));
    } else if (what == "foreground" || what == "background") {
        if (!rest.empty()) context.fail("ads " + std::string(what) + " takes no arguments");
        // The change travels through the input's focus state, where the service's own focus
        // listener picks it up and tells the app-state listeners.
        InputState& input = context.engine().input();
        // A return to the foreground follows a time away, also when the script skipped saying so.
        if (what == "foreground" && input.focused()) input.setFocused(false);
        input.setFocused(what == "foreground");
    } else if (what == "clock") {
        Device& device = deviceOf(context);
        std::string_view amount = rest;
        // The plus sign is optional and a single one is removed, so "+90" and "90" both move the
        // clock by 90 seconds.
        if (!amount.empty() && amount.front() == '+') amount.remove_prefix(1);
        std::optional<Value> seconds = parseConsoleValue(amount);
        // Written as a negated comparison so that a NaN is refused too. The limit of 1e9 keeps the
        // rounding to whole seconds well within range.
        if (!seconds || !seconds->is_number() || !(seconds->get<double>() >= 0) ||
            seconds->get<double>() > 1e9)
            context.fail("ads clock needs +SECONDS");
        // Halves round away from zero: 1.5 moves the clock by 2 seconds, 0.4 by none.
        device.advanceLocalTime(std::chrono::seconds(std::llround(seconds->get<double>())));
    } else {
        context.fail(
            "ads needs init, analytics, load, event, reachability, memory, foreground, background, "
            "clock or state");
    }
}

}  // namespace

void AdsModule::registerTypes(TypeRegistry& types) {
    types.add<AdScreen>();
}

void AdsModule::start(Engine& engine) {
    AdNetworkSettings settings;
    // A run without an assets folder keeps the default settings and reads no file.
    if (!engine.options().assets.empty())
        settings = AdNetworkSettings::load(engine.options().assets / "ad_network.json");
    engine.addSubsystem(std::make_unique<AdsService>(engine, backEnd_, std::move(settings)));
}

void AdsModule::addCommands(Console& console) {
    console.addCommand("ads", command);
}

}  // namespace hr
