#pragma once
// Runs the real longshot program in a child process with a deadline, the way a player or CI
// would meet it: its exit code or the signal that ended it, its output, and whether it hung.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace lstest {

struct ProcessOptions {
    double timeoutSeconds = 5;
    long fileSizeLimit = 0;     // RLIMIT_FSIZE in bytes, 0: none
    std::string readOnlyFolder; // made read-only for the child alone (a private bind mount)
};

struct ProcessResult {
    int exitCode = -1; // -1 when it did not exit
    int signal = 0;    // the signal that ended it
    bool timedOut = false;
    bool setUpFailed = false; // the child could not make the requested conditions
    std::string out, err;

    std::string describe() const {
        return (timedOut ? "hung"
                : signal ? "killed by signal " + std::to_string(signal)
                         : "exit " + std::to_string(exitCode)) +
               "\n--- stderr:\n" + err;
    }
};

inline std::string slurpFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Child exit code when ProcessOptions cannot be set up.
constexpr int kSetUpFailed = 125;

inline ProcessResult runLongshotProcess(const std::vector<std::string>& args, const ProcessOptions& o = {}) {
    static int n = 0;
    const auto dir = std::filesystem::path(LS_TEST_BINARY_DIR) / "process-out";
    std::filesystem::create_directories(dir);
    const std::string base = (dir / (std::to_string(getpid()) + "-" + std::to_string(++n))).string();
    const std::string outPath = base + ".out", errPath = base + ".err";

    std::vector<std::string> argv0{LS_LONGSHOT_BINARY};
    argv0.insert(argv0.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argv0) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(kSetUpFailed);
        if (!o.readOnlyFolder.empty()) {
            const char* f = o.readOnlyFolder.c_str();
            if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount(f, f, nullptr, MS_BIND, nullptr) != 0 || mount(nullptr, f, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                _exit(kSetUpFailed);
        }
        if (o.fileSizeLimit > 0) {
            // The game must cope with the limit itself, not inherit an ignored signal from here.
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit lim{static_cast<rlim_t>(o.fileSizeLimit), static_cast<rlim_t>(o.fileSizeLimit)};
            if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(kSetUpFailed);
        }
        execv(argv[0], argv.data());
        _exit(kSetUpFailed);
    }
    ProcessResult r;
    if (pid < 0) return r;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(o.timeoutSeconds);
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            r.timedOut = true;
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!r.timedOut && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    if (!r.timedOut && WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    r.setUpFailed = r.exitCode == kSetUpFailed;
    r.out = slurpFile(outPath);
    r.err = slurpFile(errPath);
    return r;
}

} // namespace lstest
