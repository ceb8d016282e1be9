#pragma once
// Saved progress in one SQLite file.
//
// Every value is also held in memory, so reads never touch the disk. Every set, remove and removeAll is
// one committed transaction before it returns (WAL journal, synchronous=NORMAL): a crash of the game loses
// nothing it wrote and the file is never left corrupt; checkpoint() bounds what a power loss can take.
//
// When a write cannot be committed (disk full, read-only file, another process holding the write lock),
// the change is logged as an error and the in-memory view keeps it, so the game stays consistent for the
// rest of the run; the change is marked unsaved and retried, together with every other unsaved change, in
// the transaction of each later write and at each checkpoint. hasUnsavedChanges() tells whether any change
// of this run has still not reached the file.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/preferences_store.h"
#include "platform/prefs/memory_preferences.h"

namespace hr {

class SqlitePreferences final : public PreferencesStore {
  public:
    // The schema version this build writes (kept in PRAGMA user_version). Older files are upgraded one
    // version at a time; a newer one is refused as Corrupt.
    static constexpr int kSchemaVersion = 1;
    // How long a write waits for another connection's write lock before it counts as failed.
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{500};

    class OpenError : public std::runtime_error {
      public:
        // Corrupt: the file is not usable saved progress (not a database, damaged, unknown schema) and a
        // fresh file in its place would work. Unavailable: the file or its folder cannot be opened or
        // written, so a fresh file would fail the same way.
        enum class Kind { Corrupt, Unavailable };
        OpenError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
        Kind kind() const { return kind_; }

      private:
        Kind kind_;
    };

    // Opens the file, creating it when absent, checks it (PRAGMA quick_check), upgrades its schema and
    // reads every value. Throws OpenError; nothing in the file is changed before the checks have passed.
    SqlitePreferences(std::filesystem::path file, Log& log,
                      std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);
    // Makes a last attempt to save unsaved changes, then closes the file (which checkpoints it).
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    std::optional<PreferenceValue> get(std::string_view key) const override;
    void set(std::string_view key, PreferenceValue value) override;
    bool has(std::string_view key) const override;
    void remove(std::string_view key) override;
    void removeAll() override;
    std::vector<std::pair<std::string, PreferenceValue>> all() const override;
    // Saves unsaved changes, then runs a synced checkpoint that moves the WAL into the database file;
    // with nothing committed since the last one there is nothing to move, and no disk flush is waited for.
    void checkpoint() override;
    std::string location() const override { return file_.string(); }

    bool hasUnsavedChanges() const { return clearUnsaved_ || !unsavedKeys_.empty(); }

  private:
    struct Connection;

    // Writes every unsaved change in one transaction; true when it was committed. On failure the changes
    // stay unsaved and `error` receives SQLite's reason.
    bool saveUnsaved(std::string& error);

    std::filesystem::path file_;
    Log& log_;
    std::unique_ptr<Connection> connection_;
    MemoryPreferences values_;
    // Changes the file does not have yet: a removeAll (applied first), then the keys whose value in
    // values_ (or whose absence) is still to be written.
    bool clearUnsaved_ = false;
    std::set<std::string, std::less<>> unsavedKeys_;
    // Set by a failed save until a later one succeeds, to log when the file has caught up.
    bool saveFailed_ = false;
    // Whether the WAL may hold commits that no checkpoint has flushed yet.
    bool committedSinceCheckpoint_ = false;
};

// Every value of a store file that may be read but not written (a read-only folder or file), for a
// run that plays with the saved progress without saving; nothing, with the reason, when it cannot be
// read either.
std::optional<std::vector<std::pair<std::string, PreferenceValue>>> readPreferencesFile(
    const std::filesystem::path& file, std::string& reason);

}  // namespace hr
