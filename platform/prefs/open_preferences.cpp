#include "platform/prefs/open_preferences.h"

#include <ctime>
#include <system_error>

#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/sqlite_preferences.h"

namespace hr {

namespace {

namespace fs = std::filesystem;

// SQLite's companion files, which belong to the database they sit beside.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm"};

std::string utcTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Renames the file and its companions to an unused "<file>.corrupt-<time>" name and returns that name,
// or nothing (with the reason) when the file cannot be moved.
std::optional<fs::path> moveAside(const fs::path& file, std::string& reason) {
    fs::path base = withSuffix(file, ".corrupt-" + utcTimestamp());
    fs::path aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(withSuffix(aside, "-wal"), ec); ++n) {
        aside = withSuffix(base, "-" + std::to_string(n));
    }
    fs::rename(file, aside, ec);
    if (ec) {
        reason = ec.message();
        return std::nullopt;
    }
    for (const char* suffix : kCompanionSuffixes) {
        fs::path companion = withSuffix(file, suffix);
        if (!fs::exists(companion, ec)) continue;
        fs::rename(companion, withSuffix(aside, suffix), ec);
        // A WAL left beside a fresh database would be replayed into it, so it must go either way.
        if (ec) fs::remove(companion, ec);
        if (ec) {
            reason = companion.string() + ": " + ec.message();
            return std::nullopt;
        }
    }
    return aside;
}

std::unique_ptr<PreferencesStore> inMemory(Log& log, const fs::path& folder, std::string_view reason) {
    log.error(
        "saved progress is off for this run: the folder {} cannot be used ({}); the game plays but saves "
        "nothing",
        folder.string(), reason);
    return std::make_unique<MemoryPreferences>();
}

// The saved progress of a store the game may read but not write, to play with for this run.
std::unique_ptr<PreferencesStore> readOnly(const fs::path& file, Log& log) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return nullptr;
    std::string reason;
    auto values = readPreferencesFile(file, reason);
    if (!values) return nullptr;
    auto store = std::make_unique<MemoryPreferences>();
    for (auto& [key, value] : *values)
        store->set(key, std::move(value));
    log.warning(
        "saved progress in {} can be read but not written: the game plays with it, but progress will "
        "not be saved",
        file.string());
    return store;
}

}  // namespace

std::unique_ptr<PreferencesStore> openPreferences(const fs::path& folder, Log& log) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return inMemory(log, folder, "cannot create it: " + ec.message());

    fs::path file = folder / kPreferencesFileName;
    // A second attempt follows only a corrupt file that has been moved aside, so it opens a fresh one.
    for (int attempt = 0;; ++attempt) {
        try {
            auto store = std::make_unique<SqlitePreferences>(file, log);
            log.info("saved progress: {}", file.string());
            return store;
        } catch (const SqlitePreferences::OpenError& error) {
            if (error.kind() == SqlitePreferences::OpenError::Kind::Unavailable || attempt > 0) {
                if (auto readable = readOnly(file, log)) return readable;
                return inMemory(log, folder, file.filename().string() + ": " + error.what());
            }
            std::string reason;
            auto aside = moveAside(file, reason);
            if (!aside) {
                return inMemory(log, folder,
                                "cannot move the unusable " + file.filename().string() + " aside: " + reason);
            }
            log.warning(
                "saved progress in {} was unusable ({}); kept it as {} and starting with fresh progress",
                file.string(), error.what(), aside->string());
        }
    }
}

}  // namespace hr
