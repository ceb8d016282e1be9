/*
 * Sends each log line in turn to standard error, the log file, a bounded backlog for the console
 * and the subscribed listeners. The level methods all go through write, which does nothing while
 * logging is off. Listeners come last, so a line logged by a listener still reaches the other
 * outputs but is not dispatched again.
 */
#include "platform/engine/log.h"

#include <execinfo.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace hr {

namespace {

// Keeps the console's backlog bounded when nobody reads it (a long windowed session).
constexpr size_t kMaxRecentLines = 20000;

std::string captureStackTrace() {
    void* frames[32];
    int count = backtrace(frames, 32);
    // One malloc'd block holds all the strings, so a single free releases it. On failure it is
    // null, the loop is skipped and the trace stays empty.
    char** symbols = backtrace_symbols(frames, count);
    std::string trace;
    // Skip this function and Log::write.
    for (int i = 2; i < count && symbols; ++i) {
        trace += symbols[i];
        trace += '\n';
    }
    free(symbols);
    return trace;
}

spdlog::level::level_enum levelOf(LogType type) {
    switch (type) {
        case LogType::Info:
            return spdlog::level::info;
        case LogType::Warning:
            return spdlog::level::warn;
        case LogType::Error:
        case LogType::Exception:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

Log::Log() {
    auto sink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    console_ = std::make_shared<spdlog::logger>("hillrace", sink);
    // Text only; write puts "warning: " or "error: " in front itself.
    console_->set_pattern("%v");
    console_->set_level(spdlog::level::trace);
}

Log::~Log() = default;

void Log::openFile(const std::filesystem::path& file) {
    try {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), false);
        file_ = std::make_shared<spdlog::logger>("hillrace-file", sink);
        file_->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        file_->set_level(spdlog::level::trace);
        // Flushes after every line, so the last lines before a crash are not left in a buffer.
        file_->flush_on(spdlog::level::trace);
    } catch (const spdlog::spdlog_ex& e) {
        // Cleared first, so that the warning skips the file.
        file_.reset();
        warning(std::string_view(std::string("log file unavailable: ") + e.what()));
    }
}

void Log::setEchoToStandardError(bool echo) {
    echo_ = echo;
}

void Log::write(LogType type, std::string_view text) {
    if (!enabled_) return;
    auto level = levelOf(type);
    if (echo_) {
        if (type == LogType::Info) {
            console_->log(level, "{}", text);
        } else {
            console_->log(level, "{}: {}", type == LogType::Warning ? "warning" : "error", text);
        }
    }
    if (file_) file_->log(level, "{}", text);
    // At 20000 lines the oldest 10000 go together, so the vector is shifted once per 10000 lines
    // rather than on each one.
    if (recent_.size() >= kMaxRecentLines)
        recent_.erase(recent_.begin(), recent_.begin() + kMaxRecentLines / 2);
    recent_.emplace_back(text);
    // A listener that logs must not recurse into itself.
    if (listeners_.empty() || dispatching_) return;
    LogMessage message{std::string(text), {}, type};
    // Captured only when a listener will receive it, as walking the stack is slow.
    if (type == LogType::Error || type == LogType::Exception) message.stackTrace = captureStackTrace();
    dispatching_ = true;
    // A copy, so listeners may subscribe or unsubscribe during the loop; such changes count from
    // the next message.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners) {
        try {
            listener(message);
        } catch (...) {
            // A failing listener must not take the game down with it.
        }
    }
    dispatching_ = false;
}

int Log::subscribe(Listener listener) {
    int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Log::unsubscribe(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

std::vector<std::string> Log::takeRecentLines() {
    return std::exchange(recent_, {});
}

}  // namespace hr
