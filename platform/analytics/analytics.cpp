/*
 * Runs the dependency checks and turns named events into lines of a local file. logEvent() stamps
 * an event with its time and visit, then writes it at once or queues it in waiting_ until
 * setConsent(true) flushes the queue in order. beginFrame() answers queued checks and keeps
 * lastAttention_ fresh while the game has focus, which is what holds a visit open.
 */
#include "platform/analytics/analytics.h"

#include <unistd.h>

#include <ctime>
#include <fstream>
#include <system_error>

#include "platform/device/device.h"

namespace hr {

namespace {

std::string localTimeText(std::chrono::system_clock::time_point at) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
    return std::string(text, length);
}

}  // namespace

Analytics::Analytics(Engine& engine, std::filesystem::path dataFolder)
    : engine_(engine), dataFolder_(std::move(dataFolder)) {}

std::chrono::system_clock::time_point Analytics::now() const {
    // The device's clock is preferred, so event times and visit time-outs follow it when a device
    // subsystem exists.
    if (const Device* device = engine_.subsystem<Device>()) return device->localTime();
    return std::chrono::system_clock::now();
}

void Analytics::checkDependencies(CheckDone done) {
    pending_.push_back(std::move(done));
}

bool Analytics::completeCheck(const std::string& status) {
    if (pending_.empty()) return false;
    CheckDone done = std::move(pending_.front());
    // Removed before it is called, so a callback that starts another check finds the queue
    // consistent.
    pending_.pop_front();
    if (done) done(status);
    return true;
}

// What the service needs is a folder to keep its file in; asking the folder leaves no file behind.
std::string Analytics::status() const {
    std::error_code error;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(dataFolder_, error);
    if (error) return "the data folder " + dataFolder_.string() + " cannot be made: " + error.message();
    if (access(dataFolder_.c_str(), W_OK) != 0)
        return "the data folder " + dataFolder_.string() + " cannot be written";
    return std::string(kAvailable);
}

void Analytics::beginFrame() {
    if (engine_.input().focused()) lastAttention_ = now();
    if (scripted_ || pending_.empty()) return;
    // Checks begun while these complete wait for the next frame.
    std::deque<CheckDone> due;
    due.swap(pending_);
    std::string answer = status();
    for (CheckDone& done : due) {
        if (done) done(answer);
    }
}

void Analytics::setUserProperty(std::string name, std::string value) {
    properties_[std::move(name)] = std::move(value);
}

void Analytics::logEvent(std::string_view name) {
    if (!collecting_) return;
    auto at = now();
    // The time-out must be exceeded: with 30 minutes and attention last seen at 10:00:00, an event
    // at 10:30:00 stays in the visit and one at 10:30:01 starts a new one. Zero means no visit has
    // begun in this run.
    if (visit_ == 0 || at - lastAttention_ > timeout_)
        visit_ = std::chrono::duration_cast<std::chrono::seconds>(at.time_since_epoch()).count();
    lastAttention_ = at;
    logged_.emplace_back(name);
    Line line{std::string(name), localTimeText(at), visit_};
    if (consent_)
        write(line);
    else
        waiting_.push_back(std::move(line));
}

void Analytics::setConsent(bool given) {
    // Withdrawing consent keeps the waiting lines; later events join them and are written if
    // consent returns.
    consent_ = given;
    if (!given) return;
    std::vector<Line> due;
    due.swap(waiting_);
    for (const Line& line : due)
        write(line);
}

void Analytics::write(const Line& line) {
    Value entry = Value::object();
    entry["name"] = line.name;
    entry["time"] = line.time;
    entry["visit"] = line.visit;
    std::ofstream out(file(), std::ios::app);
    out << entry.dump() << '\n';
    // Flushed before the stream is tested, so an error in writing the buffered text is noticed
    // here.
    out.flush();
    if (out) {
        writeFailed_ = false;
        return;
    }
    // Said once per stretch of failures: a full disk must not fill the log as well.
    if (!writeFailed_) engine_.log().warning("analytics: cannot write {}; events are lost", file().string());
    writeFailed_ = true;
}

}  // namespace hr
