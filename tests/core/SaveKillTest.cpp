// Kills a process that is saving the wallet at random moments and checks what the next start
// finds: the newest balance the process reported saved (or the one it was saving), and never a
// changed balance that reads as already sent to the server. Set JADDE_SAVE_KILLS for a longer run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "core/DataManager.h"
#include "tests/support/HeadlessEngine.h"

extern char** environ;

namespace {
using DataSaving::DataManager;

constexpr int kDefaultKills = 80;
constexpr int kSyncEvery = 2;  // as in the child
constexpr int kStartTimeoutMs = 20000;
constexpr int kMaxDelayMicros = 50000;

int KillsToRun() {
    const char* wanted = std::getenv("JADDE_SAVE_KILLS");
    return wanted && std::atoi(wanted) > 0 ? std::atoi(wanted) : kDefaultKills;
}

/// What the child reported before it died.
struct Reported {
    int saved = 0;   // newest balance whose save returned
    int synced = 0;  // newest balance whose marks were then all written as sent
};

void ReadLines(const std::string& text, Reported& reported) {
    std::istringstream lines(text);
    char what = 0;
    int coins = 0;
    while (lines >> what >> coins) (what == 'v' ? reported.saved : reported.synced) = coins;
}

/// The child saving into `folder`, its stdout on a pipe.
class SavingChild {
public:
    explicit SavingChild(const std::string& folder) {
        int ends[2];
        if (::pipe(ends) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        posix_spawn_file_actions_addclose(&actions, ends[1]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::string program = SAVE_KILL_CHILD;
        char* argv[] = {program.data(), const_cast<char*>(folder.c_str()), nullptr};
        const int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        out_ = ends[0];
        if (failed != 0) throw std::runtime_error("cannot start " + program);
    }
    ~SavingChild() {
        if (pid_ > 0) Kill();
        ::close(out_);
    }
    SavingChild(const SavingChild&) = delete;
    SavingChild& operator=(const SavingChild&) = delete;

    /// Waits for the first report, so that the kill lands while it saves.
    bool WaitUntilSaving(Reported& reported) {
        pollfd ready{out_, POLLIN, 0};
        if (::poll(&ready, 1, kStartTimeoutMs) != 1) return false;
        Drain(reported, false);
        return reported.saved > 0;
    }
    /// SIGKILL, then everything it wrote before dying. True when it died of the kill.
    bool Kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(std::exchange(pid_, 0), &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    void Drain(Reported& reported, bool untilEnd) {
        char buffer[4096];
        for (;;) {
            if (!untilEnd) {
                pollfd ready{out_, POLLIN, 0};
                if (::poll(&ready, 1, 0) != 1) break;
            }
            const ssize_t got = ::read(out_, buffer, sizeof buffer);
            if (got <= 0) break;
            pending_.append(buffer, static_cast<std::size_t>(got));
        }
        // Only whole lines count.
        const std::size_t end = pending_.rfind('\n');
        if (end == std::string::npos) return;
        ReadLines(pending_.substr(0, end + 1), reported);
        pending_.erase(0, end + 1);
    }

private:
    pid_t pid_ = 0;
    int out_ = -1;
    std::string pending_;
};

class SaveKillTest : public test_support::HeadlessEngineTest {};

TEST_F(SaveKillTest, AKilledSaveNeverLosesABalanceNorMarksAChangeAsSent) {
    std::mt19937 random(20261228);
    std::uniform_int_distribution<int> delayMicros(0, kMaxDelayMicros);
    const int kills = KillsToRun();
    Reported reported;
    int landedMidSave = 0;
    for (int kill = 0; kill < kills; ++kill) {
        Stop();
        {
            SavingChild child(dataDir_.path().string());
            const Reported before = reported;
            ASSERT_TRUE(child.WaitUntilSaving(reported)) << "the child did not start saving";
            std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
            ASSERT_TRUE(child.Kill());
            child.Drain(reported, true);
            ASSERT_GT(reported.saved, before.saved);
        }
        Restart();
        DataManager& save = engine().CreateObject("save").AddComponent<DataManager>();
        save.help2 = 0;
        const int stored = save.ReadHelp2();
        SCOPED_TRACE("kill " + std::to_string(kill) + ": stored " + std::to_string(stored) +
                     ", reported saved " + std::to_string(reported.saved));
        ASSERT_TRUE(stored == reported.saved || stored == reported.saved + 1);
        if (stored != reported.saved) ++landedMidSave;
        ASSERT_GE(stored, reported.synced);
        // Sent only when the balance went through a sync after its save.
        if (save.M_IsSENDCoins_Gems()) {
            EXPECT_EQ(stored % kSyncEvery, 0) << "a changed balance reads as sent";
        }
        reported.saved = stored;  // the next child goes on from what is stored
    }
    std::cout << "[ kills    ] " << kills << " kills, " << landedMidSave
              << " with a save committed but not yet reported, last balance " << reported.saved
              << "\n";
}

}  // namespace
