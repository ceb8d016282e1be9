// The SQLite store's own promises: the file format, what a failed write does, checkpoints, and that a
// crash of the game loses no write that had returned.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/prefs/sqlite_preferences.h"
#include "prefs_test_support.h"

namespace hr {
namespace {

namespace fs = std::filesystem;

// One folder and one log serve all the stores a test opens, so message counts add up over every
// reopening within that test.
class SqlitePreferencesTest : public ::testing::Test {
  protected:
    fs::path file() const { return folder_.path() / "prefs.sqlite"; }
    // With the default timeout of zero, a write that meets another connection's lock fails at
    // once, which lets the tests provoke failures without waiting.
    std::unique_ptr<SqlitePreferences> open(
        std::chrono::milliseconds busyTimeout = std::chrono::milliseconds(0)) {
        return std::make_unique<SqlitePreferences>(file(), log_.log, busyTimeout);
    }
    // An absent key and a value of another type both give nullopt, so either one fails a
    // comparison with a number.
    std::optional<int32_t> intIn(const PreferencesStore& store, std::string_view key) {
        auto value = store.get(key);
        if (!value || !std::holds_alternative<int32_t>(*value)) return std::nullopt;
        return std::get<int32_t>(*value);
    }
    // The main file alone, without its WAL: what a power loss right now could leave behind.
    std::unique_ptr<SqlitePreferences> mainFileAlone(const char* name) {
        // Each call in a test needs a name of its own, because copy_file throws when the target
        // exists. The separate folder also keeps the copy from finding the original's WAL.
        fs::path copyFolder = folder_.path() / name;
        fs::create_directory(copyFolder);
        fs::copy_file(file(), copyFolder / "prefs.sqlite");
        return std::make_unique<SqlitePreferences>(copyFolder / "prefs.sqlite", log_.log);
    }

    test::TemporaryFolder folder_;
    test::CapturedLog log_;
};

TEST_F(SqlitePreferencesTest, FileUsesWalAndRecordsItsSchemaVersion) {
    auto store = open();
    store->set("Coins", int32_t{1});
    test::RawDatabase raw(file());
    EXPECT_EQ("wal", raw.queryText("PRAGMA journal_mode"));
    EXPECT_EQ(std::to_string(SqlitePreferences::kSchemaVersion), raw.queryText("PRAGMA user_version"));
    // Committed before set returned: another connection already sees it.
    EXPECT_EQ("1", raw.queryText("SELECT value FROM entries WHERE key = 'Coins'"));
}

TEST_F(SqlitePreferencesTest, UnreadableRowsAreSkippedAndTheRestIsKept) {
    // The temporary store closes at the end of this statement, so the rows added below can reach a
    // store only through the file, when the next one opens.
    open()->set("Coins", int32_t{40});
    {
        test::RawDatabase raw(file());
        // The second column is the type: 0 for int, 1 for float, 2 for string. 5000000000 is above
        // the int32_t maximum of 2147483647. The value 0.5 fits a float exactly, yet a REAL in a
        // float row must still be refused.
        ASSERT_EQ(SQLITE_OK, raw.execute("INSERT INTO entries VALUES ('TextAsInt', 0, 'seven'),"
                                         " ('TooBigForInt', 0, 5000000000), ('RealAsFloat', 1, 0.5),"
                                         " ('IntAsString', 2, 7), ('UnknownType', 9, 1)"));
    }
    auto store = open();
    EXPECT_EQ(40, intIn(*store, "Coins"));
    EXPECT_EQ(1u, store->all().size());
    auto warnings = log_.of(LogType::Warning);
    // One warning for each bad row; asserted, because the next line reads the first element.
    ASSERT_EQ(5u, warnings.size());
    EXPECT_NE(std::string::npos, warnings[0].text.find("is unreadable")) << warnings[0].text;
}

// A write fails here because another connection holds the write lock and the store does not wait; a
// full disk or a read-only file take the same path.
enum class FailingChange { Set, Remove, RemoveAll };
// The three events after which a change that failed earlier must be in the file.
enum class CatchUp { LaterWrite, Checkpoint, Closing };

// The array follows the order of the enumerators, which serve as its index; change both together.
const char* nameOf(FailingChange change) {
    const char* names[] = {"Set", "Remove", "RemoveAll"};
    return names[static_cast<int>(change)];
}
const char* nameOf(CatchUp catchUp) {
    const char* names[] = {"LaterWrite", "Checkpoint", "Closing"};
    return names[static_cast<int>(catchUp)];
}
// GoogleTest finds this overload through the enum's namespace and prints the name instead of raw
// bytes.
void PrintTo(FailingChange change, std::ostream* out) {
    *out << nameOf(change);
}
void PrintTo(CatchUp catchUp, std::ostream* out) {
    *out << nameOf(catchUp);
}

// Each test runs for every pair of change and catch-up, 3 x 3 = 9 cases.
class FailedWriteTest : public SqlitePreferencesTest,
                        public ::testing::WithParamInterface<std::tuple<FailingChange, CatchUp>> {};

TEST_P(FailedWriteTest, IsLoggedKeptForTheRunAndSavedOnceWritingWorksAgain) {
    auto [change, catchUp] = GetParam();
    auto store = open();
    store->set("Coins", int32_t{10});
    store->set("Car1", int32_t{3});

    test::RawDatabase other(file());
    // IMMEDIATE takes the write lock now; a plain BEGIN would wait for its first write and block
    // nobody.
    ASSERT_EQ(SQLITE_OK, other.execute("BEGIN IMMEDIATE"));
    switch (change) {
        case FailingChange::Set:
            store->set("Coins", int32_t{25});
            break;
        case FailingChange::Remove:
            store->remove("Coins");
            break;
        case FailingChange::RemoveAll:
            store->removeAll();
            break;
    }
    auto errors = log_.of(LogType::Error);
    ASSERT_EQ(1u, errors.size());
    EXPECT_NE(std::string::npos, errors[0].text.find(file().string())) << errors[0].text;
    // Removing everything concerns no single key, so only the other two changes must name one.
    if (change != FailingChange::RemoveAll) {
        EXPECT_NE(std::string::npos, errors[0].text.find("\"Coins\"")) << errors[0].text;
    }
    EXPECT_TRUE(store->hasUnsavedChanges());
    // The rest of the run sees the change.
    std::optional<int32_t> coins = change == FailingChange::Set ? std::optional<int32_t>(25) : std::nullopt;
    // Set leaves Coins 25 and Car1 3, Remove leaves only Car1, and RemoveAll leaves neither. The
    // same two expectations are checked again on the reopened file.
    std::optional<int32_t> car1 =
        change == FailingChange::RemoveAll ? std::nullopt : std::optional<int32_t>(3);
    EXPECT_EQ(coins, intIn(*store, "Coins"));
    EXPECT_EQ(car1, intIn(*store, "Car1"));

    ASSERT_EQ(SQLITE_OK, other.execute("ROLLBACK"));
    switch (catchUp) {
        case CatchUp::LaterWrite:
            // Writes a different key on purpose: saving it must bring the earlier failed change
            // along.
            store->set("Level0", int32_t{3});
            break;
        case CatchUp::Checkpoint:
            store->checkpoint();
            break;
        case CatchUp::Closing:
            store.reset();
            break;
    }
    // Closing has already emptied the pointer, so the store can be asked only in the other two
    // cases.
    if (store) {
        EXPECT_FALSE(store->hasUnsavedChanges());
        EXPECT_EQ(1u, log_.of(LogType::Info).size());
        store.reset();
    }
    // Counted after the store has closed in all cases, so neither catching up nor closing may add
    // an error.
    EXPECT_EQ(1u, log_.of(LogType::Error).size());

    auto reopened = open();
    EXPECT_EQ(coins, intIn(*reopened, "Coins"));
    EXPECT_EQ(car1, intIn(*reopened, "Car1"));
    EXPECT_EQ(catchUp == CatchUp::LaterWrite ? std::optional<int32_t>(3) : std::nullopt,
              intIn(*reopened, "Level0"));
}

INSTANTIATE_TEST_SUITE_P(
    EveryChangeAndCatchUp, FailedWriteTest,
    ::testing::Combine(::testing::Values(FailingChange::Set, FailingChange::Remove, FailingChange::RemoveAll),
                       ::testing::Values(CatchUp::LaterWrite, CatchUp::Checkpoint, CatchUp::Closing)),
    [](const auto& info) {
        // Gives names such as SetThenLaterWrite; GoogleTest requires them to be unique and free of
        // spaces and punctuation.
        return std::string(nameOf(std::get<0>(info.param))) + "Then" + nameOf(std::get<1>(info.param));
    });

TEST_F(SqlitePreferencesTest, WritesThatKeepFailingAreSaidOnceAndAgainAfterWritingWorked) {
    auto store = open();
    // Holds the write lock during twenty sets and a remove, then releases it. A failed ASSERT
    // leaves only this lambda, not the test.
    auto failingWrites = [&](int first) {
        test::RawDatabase other(file());
        ASSERT_EQ(SQLITE_OK, other.execute("BEGIN IMMEDIATE"));
        for (int coins = first; coins < first + 20; ++coins)
            store->set("Coins", int32_t{coins});
        store->remove("Car1");
        ASSERT_EQ(SQLITE_OK, other.execute("ROLLBACK"));
    };
    failingWrites(1);
    EXPECT_EQ(1u, log_.of(LogType::Error).size()) << "a full disk says it once, not at every coin";
    // The lock is free again, so this write succeeds and ends the first run of failures; the next
    // failure must be reported anew.
    store->set("Level0", int32_t{3});
    EXPECT_EQ(1u, log_.of(LogType::Info).size()) << "and says when the writes have caught up";
    failingWrites(100);
    EXPECT_EQ(2u, log_.of(LogType::Error).size());
    store.reset();
    // The second batch sets 100 to 119, and closing the store has saved the last of them.
    EXPECT_EQ(std::optional<int32_t>(119), intIn(*open(), "Coins"));
}

TEST_F(SqlitePreferencesTest, ChangeStillUnsavedAtCloseIsReportedLost) {
    auto store = open();
    store->set("Coins", int32_t{10});
    test::RawDatabase other(file());
    ASSERT_EQ(SQLITE_OK, other.execute("BEGIN IMMEDIATE"));
    store->set("Coins", int32_t{25});
    store->checkpoint();
    // The lock is still held, so the attempt made at closing fails as well. The three errors come
    // from the set, the checkpoint and the close, the last one saying what is lost.
    store.reset();
    auto errors = log_.of(LogType::Error);
    ASSERT_EQ(3u, errors.size());
    EXPECT_NE(std::string::npos, errors.back().text.find("are lost")) << errors.back().text;
    ASSERT_EQ(SQLITE_OK, other.execute("ROLLBACK"));
    EXPECT_EQ(10, intIn(*open(), "Coins"));
}

TEST_F(SqlitePreferencesTest, CheckpointMovesEverythingIntoTheDatabaseFile) {
    auto store = open();
    store->set("Coins", int32_t{120});
    store->set("EngineVolume", 0.74f);
    // Until the checkpoint the committed values are only in the WAL, which the copy leaves out.
    EXPECT_FALSE(mainFileAlone("before")->has("Coins"));

    store->checkpoint();
    // The WAL must be cut to zero length, not just copied over; file_size throws if the file is
    // gone.
    EXPECT_EQ(0u, fs::file_size(folder_.path() / "prefs.sqlite-wal"));
    auto copy = mainFileAlone("after");
    EXPECT_EQ(120, intIn(*copy, "Coins"));
    EXPECT_EQ(std::optional<PreferenceValue>(0.74f), copy->get("EngineVolume"));
    EXPECT_TRUE(log_.of(LogType::Warning).empty());
}

// A checkpoint skips the disk flushes when nothing was committed since the last one; what a killed run
// committed and never flushed still counts, though the run that finds it writes nothing itself.
TEST_F(SqlitePreferencesTest, CheckpointMovesWhatAKilledRunLeftInTheWal) {
    // Closing this store puts 5 into the main file, the old value that the "before" copy must
    // show.
    open()->set("Coins", int32_t{5});
    pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        Log log;
        log.setEnabled(false);
        SqlitePreferences store(file(), log);
        store.set("Coins", int32_t{120});
        // _exit runs no destructors, so the child's store never closes and 120 stays in the WAL.
        _exit(0);  // as if killed: no checkpoint, no closing
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    auto store = open();
    EXPECT_EQ(120, intIn(*store, "Coins"));
    EXPECT_EQ(5, intIn(*mainFileAlone("before"), "Coins"));
    store->checkpoint();
    EXPECT_EQ(120, intIn(*mainFileAlone("after"), "Coins"));
}

// A pipe may hand over fewer bytes than asked, so this reads on until the number is whole. On
// false the report may be half overwritten; callers use it only on true.
bool readReport(int fd, int32_t& report) {
    char* out = reinterpret_cast<char*>(&report);
    size_t got = 0;
    while (got < sizeof report) {
        ssize_t n = read(fd, out + got, sizeof report - got);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

TEST_F(SqlitePreferencesTest, KilledWriterLosesNoWriteThatHadReturned) {
    // Far more writes than the child can finish before the kill, which comes soon after report
    // 300.
    constexpr int32_t kBurst = 1000000;
    constexpr int32_t kKillAfter = 300;
    int ends[2];
    ASSERT_EQ(0, pipe(ends));
    pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        close(ends[0]);
        Log log;
        log.setEnabled(false);
        SqlitePreferences store(file(), log);
        for (int32_t i = 0; i < kBurst; ++i) {
            store.set("Key" + std::to_string(i), i);
            store.set("Last", i);
            // Sent only after both sets have returned, so each number received stands for writes
            // that must survive.
            if (write(ends[1], &i, sizeof i) != sizeof i) _exit(1);
        }
        _exit(0);
    }
    // Without this the parent would hold a write end itself, and the loop that drains the pipe
    // would never reach its end.
    close(ends[1]);
    int32_t last = -1;
    int32_t report = 0;
    while (last < kKillAfter && readReport(ends[0], report))
        last = report;
    kill(child, SIGKILL);
    // Reports already in the pipe are writes that completed before the kill.
    while (readReport(ends[0], report))
        last = report;
    close(ends[0]);
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    // A child that ended by itself would have proved nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the burst ended before the kill";
    ASSERT_GE(last, kKillAfter);

    auto store = open();
    for (int32_t i = 0; i <= last; ++i)
        ASSERT_EQ(i, intIn(*store, "Key" + std::to_string(i)));
    // The kill can fall after a set and before its report: with 300 as the last report, the file
    // may rightly hold 301.
    EXPECT_GE(intIn(*store, "Last").value_or(-1), last);
    EXPECT_TRUE(log_.messages.empty());
    test::RawDatabase raw(file());
    EXPECT_EQ("ok", raw.queryText("PRAGMA integrity_check"));
}

}  // namespace
}  // namespace hr
