/*
 * Keeps up to atOnce games running and polls them all from one thread. For each round it makes
 * fresh folders, asks prepare for the plan, starts the game and gathers its output until the kill
 * is due, the game ends or patience runs out. It then kills and reaps the process, reads what is
 * left in the pipe and hands the result to check, before the folders are deleted.
 */
#include "tests/reliability/kill_rounds.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>

#include "tests/app/game_process.h"
#include "tests/engine/engine_fixture.h"

namespace hr::testing {
namespace {

using Clock = std::chrono::steady_clock;

struct Running {
    KillPlan plan;
    int index = 0;
    pid_t pid = -1;
    int output = -1;
    std::string received;
    // Empty until the first full line arrives, unless the plan counts from the start; giveUpAt
    // matters only while this is empty.
    std::optional<Clock::time_point> killAt;
    Clock::time_point giveUpAt;
    std::unique_ptr<TemporaryFolder> data;
    std::unique_ptr<TemporaryFolder> errors;
    bool ended = false;
};

// Starts the round's game with its standard output on a pipe the test reads without waiting.
void launch(const KillRounds& rounds, Running& round) {
    std::vector<std::string> words = {rounds.binary.string()};
    words.insert(words.end(), rounds.arguments.begin(), rounds.arguments.end());
    for (std::string word : {std::string("--data-dir"), round.data->path().string(), std::string("--script"),
                             rounds.script.string()})
        words.push_back(word);
    // These pointers lead into the strings of words, which must not change or move before execv.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string errorFile = (round.errors->path() / "stderr.txt").string();
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    round.pid = fork();
    ASSERT_GE(round.pid, 0);
    if (round.pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        int errors = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(errors, STDERR_FILENO);
        close(pipeEnds[0]);
        execv(argv[0], argv.data());
        perror("exec");
        _exit(127);
    }
    // Only the game may hold the write end now, so its exit shows as end of file on the read end.
    close(pipeEnds[1]);
    round.output = pipeEnds[0];
    fcntl(round.output, F_SETFL, O_NONBLOCK);
}

// A read of 0 means the game has closed its output; -1 usually means that nothing is there yet.
void readAvailable(Running& round) {
    char buffer[4096];
    ssize_t n;
    while ((n = read(round.output, buffer, sizeof buffer)) > 0)
        round.received.append(buffer, static_cast<size_t>(n));
    if (n == 0) round.ended = true;
}

}  // namespace

void KillRounds::run() const {
    std::vector<std::unique_ptr<Running>> running;
    int started = 0;
    while (started < rounds || !running.empty()) {
        while (started < rounds && static_cast<int>(running.size()) < atOnce) {
            auto round = std::make_unique<Running>();
            round->index = started++;
            round->data = std::make_unique<TemporaryFolder>();
            round->errors = std::make_unique<TemporaryFolder>();
            round->plan = prepare ? prepare(round->index, round->data->path()) : KillPlan{};
            launch(*this, *round);
            // A failed ASSERT in launch returns only from launch, so the missing process has to be
            // noticed here.
            if (round->pid <= 0) return;
            const auto now = Clock::now();
            round->giveUpAt = now + patience;
            if (round->plan.fromStart) round->killAt = now + round->plan.delay;
            running.push_back(std::move(round));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        for (auto it = running.begin(); it != running.end();) {
            Running& round = **it;
            readAvailable(round);
            const auto now = Clock::now();
            if (!round.killAt && round.received.find('\n') != std::string::npos)
                round.killAt = now + round.plan.delay;
            const bool late = !round.killAt && now >= round.giveUpAt;
            if (!late && !round.ended && (!round.killAt || now < *round.killAt)) {
                ++it;
                continue;
            }
            // Noted before the second read, which meets the end of file for a killed game too and
            // sets the flag.
            const bool endedByItself = round.ended;
            // Harmless if the game has already exited: its process id stays reserved until
            // waitpid.
            kill(round.pid, SIGKILL);
            int status = 0;
            waitpid(round.pid, &status, 0);
            readAvailable(round);
            close(round.output);
            KilledRound dead{round.index,
                             round.plan,
                             round.data->path(),
                             round.received,
                             readWhole(round.errors->path() / "stderr.txt"),
                             endedByItself};
            if (late)
                ADD_FAILURE() << "round " << round.index << " printed nothing within " << patience.count()
                              << " s:\n"
                              << dead.received << "\nits errors:\n"
                              << dead.errors;
            else if (check)
                check(dead);
            // Deletes the round's folders, so check must have finished with them.
            it = running.erase(it);
        }
    }
}

}  // namespace hr::testing
