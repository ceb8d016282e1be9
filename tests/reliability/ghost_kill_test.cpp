// The game killed with SIGKILL while it keeps a faster run as a level's ghost: whenever the kill falls
// (before the save, in the middle of writing it, between saves), the ghost file left is whole, byte for
// byte either the old run or the new one.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/game_process.h"
#include "tests/engine/engine_fixture.h"

namespace hr::testing {
namespace {

constexpr int kRounds = 6;
constexpr int kAtOnce = 3;
// Kills fall up to this long after the finish, closer together early on: the level-complete screen
// opens and keeps the run about a tenth of a second after it (in the debug build), the repeated saves
// take about a third of a second more.
constexpr int kSpreadMilliseconds = 450;

std::string raceScript(double gasAfter) {
    std::string script =
        "prefs set SelectedLevel int 0\nload GreenRoad\nwait 1.1\n"
        "set *GameManager:GameManager.targetDistance 20\n";
    if (gasAfter > 0) script += "wait " + std::to_string(gasAfter) + "\n";
    // The first line printed says the car has finished.
    return script +
           "down /Canvas/Pedals/Gas\nuntil *GameManager:GameManager.Finished == true within 20\n"
           "get *GameManager:GameManager.Finished\nuntil /Canvas/LevelComplete.active == true within 20\n"
           "frames 2\n";
}

// The faster race, and then the same run kept again and again, so most kills land in a write.
std::string fasterRaceSavedOverAndOver() {
    std::string script = raceScript(0.0);
    for (int i = 0; i < 30; ++i)
        script += "call *GhostCar:GhostCar.Save\n";
    return script;
}

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void copyFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::copy(
        from, to,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

struct Round {
    pid_t pid = -1;
    int output = -1;
    std::string received;
    std::chrono::milliseconds delay{0};
    std::optional<std::chrono::steady_clock::time_point> killAt;
    std::chrono::steady_clock::time_point deadline;
    std::unique_ptr<TemporaryFolder> data;
    bool ended = false;
};

void start(Round& round, const std::filesystem::path& script, const std::filesystem::path& oldData) {
    round.data = std::make_unique<TemporaryFolder>();
    copyFolder(oldData, round.data->path());
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    round.pid = fork();
    ASSERT_GE(round.pid, 0);
    if (round.pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        close(pipeEnds[0]);
        std::string data = round.data->path().string();
        execl(HILLRACE_BINARY, HILLRACE_BINARY, "--headless", "--seed", "1", "--data-dir", data.c_str(),
              "--script", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    round.output = pipeEnds[0];
    fcntl(round.output, F_SETFL, O_NONBLOCK);
    round.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
}

void readAvailable(Round& round) {
    char buffer[4096];
    ssize_t n;
    while ((n = read(round.output, buffer, sizeof buffer)) > 0)
        round.received.append(buffer, static_cast<size_t>(n));
    if (n == 0) round.ended = true;
}

TEST(KillWhileKeepingAGhost, LeavesTheOldGhostOrTheNewOneWhole) {
    TemporaryFolder work;
    work.write("faster.txt", fasterRaceSavedOverAndOver());
    const std::filesystem::path ghost = "Map1Level0.ghost";

    // The level's old ghost, and the one the faster race keeps when nothing stops it.
    // The run kept depends on the race alone, not on the ghost it replaces, so both are made at once.
    TemporaryFolder oldData, newData;
    auto slower =
        std::async(std::launch::async, [&] { return runGame(raceScript(1.0), oldData.path(), "--seed 1"); });
    auto faster =
        std::async(std::launch::async, [&] { return runGame(raceScript(0.0), newData.path(), "--seed 1"); });
    ASSERT_EQ(slower.get().status, 0);
    ASSERT_EQ(faster.get().status, 0);
    const std::string oldGhost = bytesOf(oldData.path() / ghost);
    ASSERT_FALSE(oldGhost.empty());
    const std::string newGhost = bytesOf(newData.path() / ghost);
    ASSERT_FALSE(newGhost.empty());
    ASSERT_NE(oldGhost, newGhost) << "the faster run is another run";

    int finished = 0, started = 0, leftOld = 0, leftNew = 0;
    std::vector<Round> running;
    while (finished < kRounds) {
        while (started < kRounds && static_cast<int>(running.size()) < kAtOnce) {
            running.emplace_back();
            start(running.back(), work.path() / "faster.txt", oldData.path());
            const double along = static_cast<double>(started) / (kRounds - 1);
            running.back().delay =
                std::chrono::milliseconds(static_cast<int>(kSpreadMilliseconds * along * along));
            ++started;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        for (auto it = running.begin(); it != running.end();) {
            readAvailable(*it);
            const auto now = std::chrono::steady_clock::now();
            if (!it->killAt && it->received.find('\n') != std::string::npos) it->killAt = now + it->delay;
            const bool late = now >= it->deadline;
            if (late) ADD_FAILURE() << "a round never finished its race:\n" << it->received;
            if (!late && !it->ended && (!it->killAt || now < *it->killAt)) {
                ++it;
                continue;
            }
            kill(it->pid, SIGKILL);
            int status = 0;
            waitpid(it->pid, &status, 0);
            close(it->output);
            const std::string left = bytesOf(it->data->path() / ghost);
            EXPECT_TRUE(left == oldGhost || left == newGhost)
                << "killed " << it->delay.count() << " ms after the finish, the ghost file holds "
                << left.size() << " bytes that are neither run";
            leftOld += left == oldGhost;
            leftNew += left == newGhost;
            ++finished;
            it = running.erase(it);
        }
    }
    std::cout << "ghost kill rounds: " << finished << ", old ghost left " << leftOld << ", new ghost left "
              << leftNew << '\n';
}

}  // namespace
}  // namespace hr::testing
