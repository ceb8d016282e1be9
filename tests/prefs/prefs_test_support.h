#pragma once
// Helpers shared by the saved-progress tests: a temporary folder, a log that keeps what it was told, and
// a direct look into a database file with SQLite itself.

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/log.h"

namespace hr::test {

class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hillrace-prefs-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TemporaryFolder() {
        std::error_code ec;
        // A test may have taken the write permission away.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

class CapturedLog {
  public:
    CapturedLog() {
        log.setEchoToStandardError(false);
        log.subscribe([this](const LogMessage& message) { messages.push_back(message); });
    }
    std::vector<LogMessage> of(LogType type) const {
        std::vector<LogMessage> found;
        for (const auto& message : messages) {
            if (message.type == type) found.push_back(message);
        }
        return found;
    }

    Log log;
    std::vector<LogMessage> messages;
};

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A second connection to a database file, as another process would have.
class RawDatabase {
  public:
    explicit RawDatabase(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~RawDatabase() { sqlite3_close(db_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Runs fixed test SQL; SQLITE_OK or the error code.
    int execute(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    // The first column of the first row, as text ("" when there is none).
    std::string queryText(const char* sql) {
        std::string result;
        sqlite3_exec(
            db_, sql,
            [](void* out, int, char** values, char**) {
                if (values[0]) *static_cast<std::string*>(out) = values[0];
                return 1;
            },
            &result, nullptr);
        return result;
    }

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace hr::test
