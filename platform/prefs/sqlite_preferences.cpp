#include "platform/prefs/sqlite_preferences.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <iterator>
#include <limits>

namespace hr {

namespace {

// Schema, version 1:
//   entries(key TEXT PRIMARY KEY, type INTEGER, value)
// type 0 = 32-bit integer (value INTEGER), 1 = 32-bit float (value INTEGER holding the float's bits, so
// every float, NaN payloads and -0 included, comes back bit for bit; SQLite would turn a NaN REAL into
// NULL), 2 = string (value TEXT, read back with its byte length, so any bytes survive).
// Rows are checked when they are read rather than by a CHECK constraint, which would make every write
// inside a transaction keep a statement journal (a fresh page cache per write, about twice the cost).
constexpr int kStoredInt = 0;
constexpr int kStoredFloat = 1;
constexpr int kStoredString = 2;

// Entry i upgrades a file from version i to version i + 1, in one transaction that also sets the new
// version. A new schema version only ever adds an entry at the end.
constexpr const char* kUpgrades[] = {
    "CREATE TABLE entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value NOT NULL"
    ") WITHOUT ROWID;"
    "PRAGMA user_version = 1;",
};
static_assert(std::size(kUpgrades) == SqlitePreferences::kSchemaVersion);

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

SqlitePreferences::OpenError::Kind kindOf(int resultCode) {
    int primary = resultCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT
               ? SqlitePreferences::OpenError::Kind::Corrupt
               : SqlitePreferences::OpenError::Kind::Unavailable;
}

std::string textColumn(sqlite3_stmt* statement, int column) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

bool fitsInt32(sqlite3_int64 value) {
    return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

// The stored form of a row; nothing when the row does not hold a value this build can read.
std::optional<PreferenceValue> decodeValue(sqlite3_stmt* statement, int typeColumn, int valueColumn) {
    int storage = sqlite3_column_type(statement, valueColumn);
    sqlite3_int64 number = sqlite3_column_int64(statement, valueColumn);
    switch (sqlite3_column_int(statement, typeColumn)) {
        case kStoredInt:
            if (storage != SQLITE_INTEGER || !fitsInt32(number)) return std::nullopt;
            return PreferenceValue(static_cast<int32_t>(number));
        case kStoredFloat:
            if (storage != SQLITE_INTEGER || !fitsInt32(number)) return std::nullopt;
            return PreferenceValue(std::bit_cast<float>(static_cast<int32_t>(number)));
        case kStoredString:
            if (storage != SQLITE_TEXT) return std::nullopt;
            return PreferenceValue(textColumn(statement, valueColumn));
    }
    return std::nullopt;
}

}  // namespace

// The database handle and the statements prepared once at open. Statements are declared after the
// handle so that they are finalized before it closes.
struct SqlitePreferences::Connection {
    std::unique_ptr<sqlite3, CloseDatabase> db;
    Statement begin;
    Statement commit;
    Statement rollback;
    Statement upsert;
    Statement erase;
    Statement eraseAll;

    std::string error() const { return sqlite3_errmsg(db.get()); }

    Statement prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        Statement owned(statement);
        if (rc != SQLITE_OK) {
            // A file that claims our schema but lacks its table is damaged, not merely unwritable.
            throw OpenError(
                rc == SQLITE_ERROR ? OpenError::Kind::Corrupt : kindOf(rc),
                "its tables do not match schema version " + std::to_string(kSchemaVersion) + ": " + error());
        }
        return owned;
    }

    // Runs a statement to its end; SQLITE_OK or the failing result code.
    static int run(sqlite3_stmt* statement) {
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        }
        sqlite3_reset(statement);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // One value of a query that is run once, during opening.
    template <class Read>
    auto queryOne(const char* sql, Read read) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr);
        Statement statement(raw);
        if (rc == SQLITE_OK) rc = sqlite3_step(statement.get());
        if (rc != SQLITE_ROW) throw OpenError(kindOf(rc), error());
        return read(statement.get());
    }

    void execute(const char* sql) {
        int rc = sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            std::string reason = error();
            if (!sqlite3_get_autocommit(db.get()))
                sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw OpenError(kindOf(rc), reason);
        }
    }

    int writeValue(std::string_view key, const PreferenceValue& value) {
        sqlite3_stmt* statement = upsert.get();
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const auto* number = std::get_if<int32_t>(&value)) {
            sqlite3_bind_int(statement, 2, kStoredInt);
            sqlite3_bind_int(statement, 3, *number);
        } else if (const auto* real = std::get_if<float>(&value)) {
            sqlite3_bind_int(statement, 2, kStoredFloat);
            sqlite3_bind_int(statement, 3, std::bit_cast<int32_t>(*real));
        } else {
            const auto& text = std::get<std::string>(value);
            sqlite3_bind_int(statement, 2, kStoredString);
            sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        int rc = run(statement);
        sqlite3_clear_bindings(statement);
        return rc;
    }

    int eraseKey(std::string_view key) {
        sqlite3_bind_text(erase.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        int rc = run(erase.get());
        sqlite3_clear_bindings(erase.get());
        return rc;
    }
};

SqlitePreferences::SqlitePreferences(std::filesystem::path file, Log& log,
                                     std::chrono::milliseconds busyTimeout)
    : file_(std::move(file)), log_(log), connection_(std::make_unique<Connection>()) {
    Connection& c = *connection_;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(
        file_.c_str(), &raw,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
    // The handle exists even when opening failed, and must be closed.
    c.db.reset(raw);
    if (rc != SQLITE_OK) throw OpenError(kindOf(rc), c.error());
    // SQLite falls back to read-only when it may read the file but not write it.
    if (sqlite3_db_readonly(c.db.get(), "main") == 1) {
        throw OpenError(OpenError::Kind::Unavailable, "the file cannot be written");
    }
    sqlite3_busy_timeout(c.db.get(), static_cast<int>(busyTimeout.count()));
    // Closing checkpoints by default, which would write a WAL into a file about to be refused (and empty
    // the WAL): until the checks pass, a refused file is closed exactly as it was found.
    sqlite3_db_config(c.db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string check = c.queryOne("PRAGMA quick_check", [](sqlite3_stmt* s) { return textColumn(s, 0); });
    if (check != "ok") throw OpenError(OpenError::Kind::Corrupt, "it fails the quick check: " + check);
    int version = c.queryOne("PRAGMA user_version", [](sqlite3_stmt* s) { return sqlite3_column_int(s, 0); });
    if (version < 0 || version > kSchemaVersion) {
        throw OpenError(OpenError::Kind::Corrupt, "its schema version " + std::to_string(version) +
                                                      " is unknown to this build (which writes version " +
                                                      std::to_string(kSchemaVersion) + ")");
    }
    if (version == 0) {
        int tables = c.queryOne("SELECT count(*) FROM sqlite_master",
                                [](sqlite3_stmt* s) { return sqlite3_column_int(s, 0); });
        // Version 1 is written in the same transaction as the first table, so tables without a version
        // belong to some other program.
        if (tables > 0) throw OpenError(OpenError::Kind::Corrupt, "it is a database of some other program");
    }

    sqlite3_db_config(c.db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    // A new file holds no progress yet: making it (the switch to WAL, the first table) waits for no disk
    // flush, half a dozen of them on a first launch. A power loss meanwhile leaves at worst a file that
    // the next launch keeps aside as unreadable, losing nothing; the first checkpoint after the first
    // saved value flushes it all (or the closing, when nothing is ever saved). An older file may hold
    // what a crashed run committed and nothing flushed, for the first checkpoint to make safe.
    committedSinceCheckpoint_ = version != 0;
    c.execute(version == 0 ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=NORMAL");
    std::string journal =
        c.queryOne("PRAGMA journal_mode=WAL", [](sqlite3_stmt* s) { return textColumn(s, 0); });
    if (journal != "wal") {
        log_.warning("{} keeps journal mode \"{}\" instead of WAL; every save will be slower", file_.string(),
                     journal);
    }
    for (int from = version; from < kSchemaVersion; ++from) {
        c.execute("BEGIN IMMEDIATE");
        c.execute(kUpgrades[from]);
        c.execute("COMMIT");
    }
    if (version == 0) c.execute("PRAGMA synchronous=NORMAL");

    c.begin = c.prepare("BEGIN IMMEDIATE");
    c.commit = c.prepare("COMMIT");
    c.rollback = c.prepare("ROLLBACK");
    c.upsert = c.prepare(
        "INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3)"
        " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
    c.erase = c.prepare("DELETE FROM entries WHERE key = ?1");
    c.eraseAll = c.prepare("DELETE FROM entries");

    Statement read = c.prepare("SELECT key, type, value FROM entries");
    while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) {
        std::string key = textColumn(read.get(), 0);
        if (auto value = decodeValue(read.get(), 1, 2)) {
            values_.set(key, std::move(*value));
        } else {
            // One unreadable row must not cost the player the rest of the progress.
            log_.warning("{}: the saved value of \"{}\" is unreadable and is ignored", file_.string(), key);
        }
    }
    if (rc != SQLITE_DONE) throw OpenError(kindOf(rc), c.error());
}

SqlitePreferences::~SqlitePreferences() {
    if (!hasUnsavedChanges()) return;
    std::string error;
    if (!saveUnsaved(error)) {
        log_.error("changes of this run could not be saved to {} and are lost: {}", file_.string(), error);
    }
}

std::optional<PreferenceValue> SqlitePreferences::get(std::string_view key) const {
    return values_.get(key);
}

bool SqlitePreferences::has(std::string_view key) const {
    return values_.has(key);
}

std::vector<std::pair<std::string, PreferenceValue>> SqlitePreferences::all() const {
    return values_.all();
}

void SqlitePreferences::set(std::string_view key, PreferenceValue value) {
    values_.set(key, std::move(value));
    unsavedKeys_.emplace(key);
    std::string error;
    // On a full disk every write fails: the first failure is said, and the catching up after the last.
    bool wasFailing = saveFailed_;
    if (!saveUnsaved(error) && !wasFailing) {
        log_.error(
            "could not save \"{}\" to {}: {}; it keeps its new value for this run but may not survive it",
            key, file_.string(), error);
    }
}

void SqlitePreferences::remove(std::string_view key) {
    values_.remove(key);
    unsavedKeys_.emplace(key);
    std::string error;
    // On a full disk every write fails: the first failure is said, and the catching up after the last.
    bool wasFailing = saveFailed_;
    if (!saveUnsaved(error) && !wasFailing) {
        log_.error(
            "could not remove \"{}\" from {}: {}; it stays removed for this run but may return next launch",
            key, file_.string(), error);
    }
}

void SqlitePreferences::removeAll() {
    values_.removeAll();
    unsavedKeys_.clear();
    clearUnsaved_ = true;
    std::string error;
    // On a full disk every write fails: the first failure is said, and the catching up after the last.
    bool wasFailing = saveFailed_;
    if (!saveUnsaved(error) && !wasFailing) {
        log_.error(
            "could not delete the saved values in {}: {}; they stay deleted for this run but may return "
            "next launch",
            file_.string(), error);
    }
}

void SqlitePreferences::checkpoint() {
    if (hasUnsavedChanges()) {
        std::string error;
        if (!saveUnsaved(error)) {
            log_.error("changes of this run are still not saved to {}: {}", file_.string(), error);
        }
    }
    if (!committedSinceCheckpoint_) return;
    // TRUNCATE also empties the WAL file, so the database file alone holds everything afterwards.
    int rc = sqlite3_wal_checkpoint_v2(connection_->db.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                       nullptr);
    if (rc == SQLITE_OK) {
        committedSinceCheckpoint_ = false;
    } else {
        log_.warning(
            "checkpoint of {} did not complete: {}; saved values are safe from a crash of the game but not "
            "yet from a power loss",
            file_.string(), connection_->error());
    }
}

bool SqlitePreferences::saveUnsaved(std::string& error) {
    Connection& c = *connection_;
    int rc = Connection::run(c.begin.get());
    if (rc == SQLITE_OK && clearUnsaved_) rc = Connection::run(c.eraseAll.get());
    for (auto it = unsavedKeys_.begin(); rc == SQLITE_OK && it != unsavedKeys_.end(); ++it) {
        auto value = values_.get(*it);
        rc = value ? c.writeValue(*it, *value) : c.eraseKey(*it);
    }
    if (rc == SQLITE_OK) rc = Connection::run(c.commit.get());
    if (rc != SQLITE_OK) {
        error = c.error();
        // Some errors (a full disk among them) end the transaction by themselves.
        if (!sqlite3_get_autocommit(c.db.get())) Connection::run(c.rollback.get());
        saveFailed_ = true;
        return false;
    }
    if (saveFailed_) log_.info("the changes that had failed to save have now reached {}", file_.string());
    committedSinceCheckpoint_ = true;
    saveFailed_ = false;
    clearUnsaved_ = false;
    unsavedKeys_.clear();
    return true;
}

std::optional<std::vector<std::pair<std::string, PreferenceValue>>> readPreferencesFile(
    const std::filesystem::path& file, std::string& reason) {
    // A store in WAL mode needs its shared-memory file, which a read-only folder cannot hold; opened
    // as immutable it reads the database file alone (the game checkpoints it at every quit).
    const std::string plain = "file:" + file.string() + "?mode=ro";
    for (const std::string& name : {plain, plain + "&immutable=1"}) {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(name.c_str(), &raw,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        std::unique_ptr<sqlite3, CloseDatabase> db(raw);
        sqlite3_stmt* rawRead = nullptr;
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(db.get(), "SELECT key, type, value FROM entries", -1, &rawRead, nullptr);
        Statement read(rawRead);
        std::vector<std::pair<std::string, PreferenceValue>> values;
        while (rc == SQLITE_OK && (rc = sqlite3_step(read.get())) == SQLITE_ROW) {
            rc = SQLITE_OK;
            if (auto value = decodeValue(read.get(), 1, 2))
                values.emplace_back(textColumn(read.get(), 0), *value);
        }
        if (rc == SQLITE_DONE) return values;
        reason = raw ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc);
    }
    return std::nullopt;
}

}  // namespace hr
