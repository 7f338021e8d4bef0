// Runs the built game binary as a child process, its output kept in files of a folder.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

class GameProcess {
public:
    /// Starts `game args...`; stdout and stderr go to files in `outputFolder`.
    GameProcess(const std::vector<std::string>& args, const std::filesystem::path& outputFolder)
        : out_(outputFolder / "stdout"), err_(outputFolder / "stderr") {
        std::vector<std::string> all{JADDE_TEST_BINARY_DIR "/game"};
        all.insert(all.end(), args.begin(), args.end());
        pid_ = ::fork();
        if (pid_ == 0) {
            if (!std::freopen(out_.c_str(), "w", stdout) || !std::freopen(err_.c_str(), "w", stderr))
                ::_exit(126);
            std::vector<char*> argv;
            for (std::string& arg : all) argv.push_back(arg.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~GameProcess() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    void Signal(int signal) const { ::kill(pid_, signal); }

    /// The exit code, or -1 when the process did not exit by itself within `limit` (it is
    /// killed then) or ended on a signal.
    int Wait(std::chrono::seconds limit = std::chrono::seconds(120)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) return -1;  // killed by the destructor
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Stdout() const { return Read(out_); }
    std::string Stderr() const { return Read(err_); }

    /// Runs the game to its end; returns the exit code as Wait does.
    static int Run(const std::vector<std::string>& args, const std::filesystem::path& outputFolder,
                   std::string* err = nullptr, std::string* out = nullptr) {
        GameProcess game(args, outputFolder);
        const int code = game.Wait();
        if (err) *err = game.Stderr();
        if (out) *out = game.Stdout();
        return code;
    }

private:
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path out_;
    std::filesystem::path err_;
    pid_t pid_ = -1;
    bool exited_ = false;
};

}  // namespace test_support
