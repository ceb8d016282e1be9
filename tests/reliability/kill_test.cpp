// The game killed with SIGKILL at random moments of a race in which coins keep arriving: after each
// kill the saved-progress store opens, passes SQLite's integrity check and holds at least the balance
// the game had printed before it was killed. Rounds run a few at a time, so the hundred take well under
// a minute.

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/value.h"
#include "tests/engine/engine_fixture.h"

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

struct Round {
    pid_t pid = -1;
    int output = -1;  // the game's standard output, read as it comes
    std::string received;
    // Set at the start for a kill during start-up, else once the first balance is printed.
    std::optional<std::chrono::steady_clock::time_point> killAt;
    std::chrono::milliseconds delay{0};
    // A game that never prints a balance is killed here, and the round fails.
    std::chrono::steady_clock::time_point deadline;
    std::unique_ptr<TemporaryFolder> data;
    // What the game said on its error stream, shown when a round fails.
    std::unique_ptr<TemporaryFolder> errors;
    bool ended = false;  // its output closed: the game exited before it was killed
};

std::string errorsOf(const Round& round) {
    std::ifstream in(round.errors->path() / "stderr.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void start(Round& round, const std::filesystem::path& script, std::chrono::milliseconds after,
           bool duringStartUp) {
    round.data = std::make_unique<TemporaryFolder>();
    round.errors = std::make_unique<TemporaryFolder>();
    std::string errorFile = (round.errors->path() / "stderr.txt").string();
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    round.pid = fork();
    ASSERT_GE(round.pid, 0);
    if (round.pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        int errors = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(errors, STDERR_FILENO);
        close(pipeEnds[0]);
        std::string data = round.data->path().string();
        // The console flushes each answer, so each balance reaches the test as soon as it is printed.
        execl(HILLRACE_BINARY, HILLRACE_BINARY, "--headless", "--data-dir", data.c_str(), "--script",
              script.c_str(), static_cast<char*>(nullptr));
        perror("exec " HILLRACE_BINARY);
        _exit(127);
    }
    close(pipeEnds[1]);
    round.output = pipeEnds[0];
    fcntl(round.output, F_SETFL, O_NONBLOCK);
    round.delay = after;
    round.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    if (duringStartUp) round.killAt = std::chrono::steady_clock::now() + after;
}

void readAvailable(Round& round) {
    char buffer[4096];
    ssize_t n;
    while ((n = read(round.output, buffer, sizeof buffer)) > 0)
        round.received.append(buffer, static_cast<size_t>(n));
    if (n == 0) round.ended = true;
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
    std::vector<Round> running;
    int started = 0;
    while (finished < kRounds) {
        while (started < kRounds && static_cast<int>(running.size()) < kAtOnce) {
            running.emplace_back();
            start(running.back(), work.path() / "race.txt", std::chrono::milliseconds(moment(random)),
                  started % 10 == 0);
            ++started;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        for (auto it = running.begin(); it != running.end();) {
            readAvailable(*it);
            if (!it->killAt && it->received.find('\n') != std::string::npos)
                it->killAt = std::chrono::steady_clock::now() + it->delay;
            bool late = std::chrono::steady_clock::now() >= it->deadline;
            if (late)
                ADD_FAILURE() << "a round printed no balance within two minutes:\n"
                              << it->received << "\nits errors:\n"
                              << errorsOf(*it);
            // A game that ran its script to the end after printing balances is a round like the
            // others; one that ended before printing any is not.
            if (it->ended && lastPrintedBalance(it->received) == 0) {
                int status = 0;
                waitpid(it->pid, &status, 0);
                ADD_FAILURE() << "a round's game ended before printing a balance, with status " << status
                              << ":\n"
                              << it->received << "\nits errors:\n"
                              << errorsOf(*it);
                close(it->output);
                ++finished;
                it = running.erase(it);
                continue;
            }
            if (!late && (!it->killAt || std::chrono::steady_clock::now() < *it->killAt)) {
                ++it;
                continue;
            }
            kill(it->pid, SIGKILL);
            int status = 0;
            waitpid(it->pid, &status, 0);
            readAvailable(*it);
            close(it->output);
            int printed = lastPrintedBalance(it->received);
            killedMidRace += printed > 0;
            std::filesystem::path store = it->data->path() / "prefs.sqlite";
            if (std::filesystem::exists(store)) checkStore(store, printed, finished);
            ++finished;
            it = running.erase(it);
        }
    }
    EXPECT_GT(killedMidRace, kRounds * 8 / 10) << "the kills must fall while coins are being saved";
    std::cout << "kill rounds: " << finished << ", killed while saving coins: " << killedMidRace << '\n';
}

}  // namespace
}  // namespace hr::testing
