#pragma once
// The engine log: plain text lines to standard error and to a log file, one switch that silences all
// of it, and a message event that components can subscribe to.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace spdlog {
class logger;
}

namespace hr {

enum class LogType { Info, Warning, Error, Exception };

struct LogMessage {
    std::string text;
    std::string stackTrace;  // filled for errors and exceptions
    LogType type = LogType::Info;
};

class Log {
  public:
    Log();
    ~Log();

    // Adds the log file (appended to); logs and keeps going without it when it cannot be opened.
    void openFile(const std::filesystem::path& file);
    // Standard error output; tests and benchmarks switch it off to stay quiet.
    void setEchoToStandardError(bool echo);
    // The one switch for all logging: while off nothing is written and no event is sent.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

    void write(LogType type, std::string_view text);
    void info(std::string_view text) { write(LogType::Info, text); }
    void warning(std::string_view text) { write(LogType::Warning, text); }
    void error(std::string_view text) { write(LogType::Error, text); }
    void exception(std::string_view text) { write(LogType::Exception, text); }
    template <class... Args>
    requires(sizeof...(Args) > 0) void info(fmt::format_string<Args...> format, Args&&... args) {
        if (enabled_) info(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
    template <class... Args>
    requires(sizeof...(Args) > 0) void warning(fmt::format_string<Args...> format, Args&&... args) {
        if (enabled_) warning(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
    template <class... Args>
    requires(sizeof...(Args) > 0) void error(fmt::format_string<Args...> format, Args&&... args) {
        if (enabled_) error(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }

    // The message event. Returns an id for unsubscribe.
    using Listener = std::function<void(const LogMessage&)>;
    int subscribe(Listener listener);
    void unsubscribe(int id);

    // Every line written since the last call (for the console's `log`).
    std::vector<std::string> takeRecentLines();

  private:
    bool enabled_ = true;
    bool echo_ = true;
    bool dispatching_ = false;
    std::shared_ptr<spdlog::logger> console_;
    std::shared_ptr<spdlog::logger> file_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListenerId_ = 1;
    std::vector<std::string> recent_;
};

}  // namespace hr
