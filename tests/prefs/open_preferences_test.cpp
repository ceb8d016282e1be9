// Choosing the store at start-up: a fresh or existing file, an unusable file kept aside, and the
// in-memory fallback when nothing can be saved.

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "platform/prefs/open_preferences.h"
#include "platform/prefs/sqlite_preferences.h"
#include "prefs_test_support.h"

namespace hr {
namespace {

namespace fs = std::filesystem;

// Opens the preference store on folders in various states and checks which store comes back, what
// is left on disk and what was logged. A missing or healthy folder gives a store in prefs.sqlite,
// an unusable file is kept under another name beside a fresh one, and a place that cannot be
// written gives a store in memory. The two parameterised suites take a function that prepares the
// disk before the store is opened. Tests that check saved values close the store first, so the
// second opening has to read them from disk.
std::vector<fs::path> filesAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        // The -wal and -shm companions share the prefix of the database they belong to; leaving
        // them out counts each kept database once.
        if (name.starts_with("prefs.sqlite.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    // A directory is listed in no particular order.
    std::sort(found.begin(), found.end());
    return found;
}

fs::path withSuffix(fs::path file, const char* suffix) {
    return file += suffix;
}

TEST(OpenPreferencesTest, CreatesMissingFoldersAndKeepsValuesAcrossLaunches) {
    test::TemporaryFolder root;
    test::CapturedLog log;
    // Neither of the two levels exists yet, so opening has to create both.
    fs::path folder = root.path() / "data" / "hillrace";
    auto store = openPreferences(folder, log.log);
    EXPECT_EQ((folder / "prefs.sqlite").string(), store->location());
    store->set("Coins", int32_t{250});
    store.reset();

    store = openPreferences(folder, log.log);
    EXPECT_EQ(std::optional<PreferenceValue>(int32_t{250}), store->get("Coins"));
    // A healthy file must not be set aside or complained about on the second launch.
    EXPECT_TRUE(filesAside(folder).empty());
    EXPECT_TRUE(log.of(LogType::Warning).empty());
    EXPECT_TRUE(log.of(LogType::Error).empty());
}

// Writes 200 times 35 characters, 7000 bytes, which is well past the length of an SQLite header
// without beginning like one.
void writeGarbage(const fs::path& file) {
    std::string garbage;
    for (int i = 0; i < 200; ++i)
        garbage += "these bytes are no database at all ";
    test::writeBytes(file, garbage);
}

// A real saved-progress file of several pages, closed cleanly, so everything is in the main file.
void writeSavedProgress(const fs::path& file) {
    test::CapturedLog log;
    // The values alone come to 400,000 bytes, so halving the file later is sure to cut off pages
    // in use. The store is a local and closes on return, before a caller alters the file.
    SqlitePreferences store(file, log.log);
    for (int i = 0; i < 2000; ++i)
        store.set("Key" + std::to_string(i), std::string(200, 'v'));
}

// One way to spoil the database. The name also becomes part of the test's name, so it must be
// unique and hold only letters, digits or underscores.
struct UnusableFile {
    const char* name;
    std::function<void(const fs::path& file)> make;
};

// GoogleTest finds this through the argument's namespace and prints the name in place of the
// struct's raw bytes.
void PrintTo(const UnusableFile& file, std::ostream* out) {
    *out << file.name;
}

class UnusableFileTest : public ::testing::TestWithParam<UnusableFile> {};

TEST_P(UnusableFileTest, IsKeptAsideAndTheGameStartsFresh) {
    test::TemporaryFolder folder;
    test::CapturedLog log;
    fs::path file = folder.path() / "prefs.sqlite";
    GetParam().make(file);
    // Taken before opening, as the reference the kept copy is compared with.
    std::string original = test::readBytes(file);
    bool hadWal = fs::exists(withSuffix(file, "-wal"));
    std::string originalWal = hadWal ? test::readBytes(withSuffix(file, "-wal")) : "";

    auto store = openPreferences(folder.path(), log.log);
    EXPECT_EQ(file.string(), store->location());
    EXPECT_TRUE(store->all().empty());

    auto aside = filesAside(folder.path());
    ASSERT_EQ(1u, aside.size());
    EXPECT_EQ(original, test::readBytes(aside[0])) << "the kept file must be the untouched original";
    if (hadWal) {
        EXPECT_EQ(originalWal, test::readBytes(withSuffix(aside[0], "-wal")));
        // The fresh store may have created a -wal of its own by now, so finding one is no failure;
        // finding the old bytes in it is.
        EXPECT_FALSE(fs::exists(withSuffix(file, "-wal")) &&
                     test::readBytes(withSuffix(file, "-wal")) == originalWal);
    }
    auto warnings = log.of(LogType::Warning);
    ASSERT_EQ(1u, warnings.size());
    // The kept file's path begins with the original path, so a plain search would match it too.
    // The trailing space makes sure the original is named by itself.
    EXPECT_NE(std::string::npos, warnings[0].text.find(file.string() + " ")) << warnings[0].text;
    EXPECT_NE(std::string::npos, warnings[0].text.find(aside[0].string())) << warnings[0].text;
    EXPECT_TRUE(log.of(LogType::Error).empty());

    // The replacement has to be a lasting store: the value survives a second opening, which sets
    // nothing further aside.
    store->set("Coins", int32_t{5});
    store.reset();
    store = openPreferences(folder.path(), log.log);
    EXPECT_EQ(std::optional<PreferenceValue>(int32_t{5}), store->get("Coins"));
    EXPECT_EQ(1u, filesAside(folder.path()).size());
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, UnusableFileTest,
    ::testing::Values(UnusableFile{"GarbageBytes", writeGarbage},
                      UnusableFile{"GarbageWithWalAndShm",
                                   [](const fs::path& file) {
                                       // All three files are spoiled, so the old log must move
                                       // along with its database and not stay beside the new one.
                                       writeGarbage(file);
                                       writeGarbage(withSuffix(file, "-wal"));
                                       writeGarbage(withSuffix(file, "-shm"));
                                   }},
                      UnusableFile{"TruncatedDatabase",
                                   [](const fs::path& file) {
                                       writeSavedProgress(file);
                                       fs::resize_file(file, fs::file_size(file) / 2);
                                   }},
                      UnusableFile{"NewerSchemaVersion",
                                   [](const fs::path& file) {
                                       writeSavedProgress(file);
                                       // The contents are intact and only the version number is
                                       // changed. The temporary connection closes at the end of
                                       // the statement, before the store opens the file.
                                       test::RawDatabase(file).execute("PRAGMA user_version = 2");
                                   }},
                      UnusableFile{"AnotherProgramsDatabase",
                                   [](const fs::path& file) {
                                       // A valid database, so being readable is not enough. Its
                                       // user_version is still SQLite's default of 0, which leaves
                                       // the unfamiliar table as the telling sign.
                                       test::RawDatabase(file).execute(
                                           "CREATE TABLE scores (name TEXT, points INTEGER)");
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OpenPreferencesTest, EachUnusableFileIsKeptUnderItsOwnName) {
    test::TemporaryFolder folder;
    test::CapturedLog log;
    fs::path file = folder.path() / "prefs.sqlite";
    test::writeBytes(file, "first unusable file");
    // Closes the fresh store at once, so the next write replaces a file no longer in use.
    openPreferences(folder.path(), log.log).reset();
    test::writeBytes(file, "second unusable file");
    openPreferences(folder.path(), log.log).reset();

    auto aside = filesAside(folder.path());
    ASSERT_EQ(2u, aside.size());
    // The contents are sorted because the order of the kept names need not be the order in which
    // they were made.
    std::vector<std::string> kept = {test::readBytes(aside[0]), test::readBytes(aside[1])};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ((std::vector<std::string>{"first unusable file", "second unusable file"}), kept);
}

struct UnwritableFolder {
    const char* name;
    // Prepares the situation under a temporary root and returns the folder to open.
    std::function<fs::path(const fs::path& root)> make;
    // Permission bits do not stop root.
    bool needsPermissions = false;
};

void PrintTo(const UnwritableFolder& folder, std::ostream* out) {
    *out << folder.name;
}

class UnwritableFolderTest : public ::testing::TestWithParam<UnwritableFolder> {};

TEST_P(UnwritableFolderTest, FallsBackToMemoryWithOneClearMessage) {
    // Root could write to the locked folder all the same, and the store would open normally.
    if (GetParam().needsPermissions && geteuid() == 0) GTEST_SKIP() << "permissions do not apply to root";
    test::TemporaryFolder root;
    test::CapturedLog log;
    fs::path folder = GetParam().make(root.path());

    auto store = openPreferences(folder, log.log);
    EXPECT_EQ("memory", store->location());
    // Counts messages of every type, so a warning beside the error would fail too.
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ(LogType::Error, log.messages[0].type);
    EXPECT_NE(std::string::npos, log.messages[0].text.find(folder.string())) << log.messages[0].text;
    EXPECT_NE(std::string::npos, log.messages[0].text.find("saves nothing")) << log.messages[0].text;

    // The game can still use its values until it ends, even though nothing is saved.
    store->set("Coins", int32_t{3});
    EXPECT_EQ(std::optional<PreferenceValue>(int32_t{3}), store->get("Coins"));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, UnwritableFolderTest,
                         ::testing::Values(UnwritableFolder{"UnderARegularFile",
                                                            [](const fs::path& root) {
                                                                // A regular file stands where a parent folder is
                                                                // needed, so the folder cannot be created.
                                                                test::writeBytes(root / "file", "x");
                                                                return root / "file" / "sub";
                                                            }},
                                           UnwritableFolder{"WithoutWritePermission",
                                                            [](const fs::path& root) {
                                                                fs::create_directory(root / "locked");
                                                                // The folder can be listed and entered, but no file
                                                                // can be created in it. It stays empty, so removing
                                                                // it needs write permission on its parent only.
                                                                fs::permissions(root / "locked",
                                                                                fs::perms::owner_read |
                                                                                    fs::perms::owner_exec);
                                                                return root / "locked";
                                                            },
                                                            true},
                                           UnwritableFolder{"FileNameTakenByAFolder",
                                                            [](const fs::path& root) {
                                                                // The folder itself is writable, but the database's
                                                                // name belongs to a directory. This must end in the
                                                                // memory store and not in the set-aside path used
                                                                // for spoiled files.
                                                                fs::create_directories(root / "data" /
                                                                                       "prefs.sqlite");
                                                                return root / "data";
                                                            }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hr
