#pragma once
// The analytics service the game reports to, shaped after a mobile analytics SDK: an asynchronous
// dependency check, a collection switch, user properties, the inactivity time-out after which a visit
// ends, and events by name without parameters. Nothing leaves the machine: each event becomes one line
// of analytics.jsonl in the data folder,
//     {"name":"First_Open","time":"2025-03-05T07:08:09+0100","visit":1741154889}
// (its name, the local time and the visit it belongs to, named by the time the visit began), and only
// once the player has consented. Events logged before that wait in memory and are written when consent
// comes; a run that ends without it writes none of them.
//
// The dependency check completes at the next frame with "available" when the data folder can be
// written, or with the reason it cannot; when checks are scripted, it waits for completeCheck (the ads
// module's console command `ads analytics`). Everything runs on the main thread.

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"

namespace hr {

class Analytics final : public Subsystem, public Tracked {
  public:
    static constexpr std::string_view kAvailable = "available";
    static constexpr std::string_view kFileName = "analytics.jsonl";
    // The predefined user property that says how the player signed up.
    static constexpr std::string_view kSignUpMethod = "sign_up_method";

    Analytics(Engine& engine, std::filesystem::path dataFolder);

    // Whether dependency checks wait for a script rather than completing by themselves.
    void setChecksScripted(bool scripted) { scripted_ = scripted; }
    bool checksScripted() const { return scripted_; }
    using CheckDone = std::function<void(const std::string& status)>;
    void checkDependencies(CheckDone done);
    size_t pendingChecks() const { return pending_.size(); }
    // Completes the oldest pending check with the status; false when none is pending.
    bool completeCheck(const std::string& status);

    // On by default, as the SDKs have it; while off, events are dropped.
    void setCollectionEnabled(bool enabled) { collecting_ = enabled; }
    bool collectionEnabled() const { return collecting_; }
    void setUserProperty(std::string name, std::string value);
    const std::map<std::string, std::string, std::less<>>& userProperties() const { return properties_; }
    // A visit ends once the game has been out of the player's attention this long; the next event
    // begins a new one.
    void setSessionTimeout(std::chrono::seconds timeout) { timeout_ = timeout; }
    std::chrono::seconds sessionTimeout() const { return timeout_; }

    void logEvent(std::string_view name);
    // Every event logged while collecting in this run, in order, written or waiting for consent.
    const std::vector<std::string>& eventsLogged() const { return logged_; }

    // The player's consent to keep analytics: given, the waiting events are written and every later
    // one at once; withdrawn, nothing more is written.
    void setConsent(bool given);
    bool consentGiven() const { return consent_; }
    std::filesystem::path file() const { return dataFolder_ / kFileName; }

    // Completes the checks begun before this frame; notes that the player is still here.
    void beginFrame() override;

  private:
    struct Line {
        std::string name;
        std::string time;
        long long visit = 0;
    };
    std::chrono::system_clock::time_point now() const;
    std::string status() const;
    void write(const Line& line);

    Engine& engine_;
    std::filesystem::path dataFolder_;
    bool scripted_ = false;
    std::deque<CheckDone> pending_;
    bool collecting_ = true;
    std::map<std::string, std::string, std::less<>> properties_;
    std::chrono::seconds timeout_{std::chrono::minutes(30)};
    std::chrono::system_clock::time_point lastAttention_{};
    long long visit_ = 0;
    std::vector<std::string> logged_;
    std::vector<Line> waiting_;
    bool consent_ = false;
    bool writeFailed_ = false;
};

}  // namespace hr
