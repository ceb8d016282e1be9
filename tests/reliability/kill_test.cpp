// The game killed with SIGKILL at random moments of a race in which coins keep arriving: after each
// kill the saved-progress store opens, passes SQLite's integrity check and holds at least the balance
// the game had printed before it was killed. Rounds run a few at a time, so the hundred take well under
// a minute.

#include <sqlite3.h>

#include <gmock/gmock.h>

#include <chrono>
#include <iostream>
#include <random>
#include <string>

#include "platform/engine/value.h"
#include "tests/engine/engine_fixture.h"
#include "tests/reliability/kill_rounds.h"

namespace hr::testing {
namespace {

constexpr int kRounds = 100;
constexpr int kAtOnce = 10;

// A race with the gas held, a coin every few frames and the balance printed after each.
std::string coinRace() {
    std::string script =
        "prefs set Coins int 0\nprefs set SelectedLevel int 0\nload GreenRoad\nwait 1.1\n"
        "down /Canvas/Pedals/Gas\n";
    for (int i = 0; i < 400; ++i)
        script += "call *GameManager:GameManager.AddCoin 3\nframes 3\nget *GameManager:GameManager.Coins\n";
    return script;
}

// The last balance the game printed in full.
int lastPrintedBalance(const std::string& received) {
    int balance = 0;
    size_t start = 0;
    for (size_t end; (end = received.find('\n', start)) != std::string::npos; start = end + 1) {
        Value line = Value::parse(received.substr(start, end - start), nullptr, false);
        if (line.is_object() && line.contains("value") && line["value"].is_number_integer())
            balance = line["value"].get<int>();
    }
    return balance;
}

// The store's integrity and its saved balance, read with SQLite itself.
void checkStore(const std::filesystem::path& file, int printed, int round) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK) << round;
    auto single = [db](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        std::string result;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        return result;
    };
    EXPECT_EQ(single("PRAGMA integrity_check"), "ok") << "round " << round;
    std::string coins = single("SELECT value FROM entries WHERE key = 'Coins'");
    // Killed before the first write, the store holds no balance yet: none was printed either.
    EXPECT_GE(coins.empty() ? 0 : std::stoi(coins), printed) << "round " << round;
    sqlite3_close(db);
}

TEST(KillDuringRace, TheStoreOpensWholeAndHoldsEveryPrintedBalance) {
    TemporaryFolder work;
    work.write("race.txt", coinRace());
    std::mt19937 random(14);
    // One kill in ten falls while the game starts and opens the store, the rest up to two and a half
    // seconds into the race's stream of saved coins.
    std::uniform_int_distribution<int> moment(0, 2500);
    int finished = 0, killedMidRace = 0;
    KillRounds rounds;
    rounds.binary = HILLRACE_BINARY;
    rounds.script = work.path() / "race.txt";
    rounds.rounds = kRounds;
    rounds.atOnce = kAtOnce;
    rounds.prepare = [&](int index, const std::filesystem::path&) {
        return KillPlan{std::chrono::milliseconds(moment(random)), index % 10 == 0};
    };
    rounds.check = [&](const KilledRound& round) {
        ++finished;
        int printed = lastPrintedBalance(round.received);
        // A game that ran its script to the end after printing balances is a round like the others;
        // one that ended before printing any is not.
        if (round.ended && printed == 0) {
            ADD_FAILURE() << "round " << round.index << "'s game ended before printing a balance:\n"
                          << round.received << "\nits errors:\n"
                          << round.errors;
            return;
        }
        killedMidRace += printed > 0;
        std::filesystem::path store = round.data / "prefs.sqlite";
        if (std::filesystem::exists(store)) checkStore(store, printed, round.index);
    };
    rounds.run();
    EXPECT_GT(killedMidRace, kRounds * 8 / 10) << "the kills must fall while coins are being saved";
    std::cout << "kill rounds: " << finished << ", killed while saving coins: " << killedMidRace << '\n';
}

}  // namespace
}  // namespace hr::testing
