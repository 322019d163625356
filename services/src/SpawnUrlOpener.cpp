#include <ls/services/SpawnUrlOpener.h>

#include <ls/Log.h>
#include <ls/Trace.h>

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <algorithm>
#include <system_error>

extern char** environ;

namespace ls {

SpawnUrlOpener::SpawnUrlOpener(std::string program) : program_(std::move(program)) {}

SpawnUrlOpener::~SpawnUrlOpener() { reapFinished(); }

bool SpawnUrlOpener::open(const std::string& url) {
    reapFinished();
    const bool allowed = check(url);
    // Traced before the refusal returns, so refused URLs leave an event too.
    trace().event("url_open").str("url", url).flag("allowed", allowed);
    if (!allowed) return false;

    // posix_spawnp wants mutable strings.
    std::string program = program_;
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (err != 0) {
        logError("url: cannot start " + program_ + ": " + std::generic_category().message(err));
        return false;
    }
    children_.push_back(static_cast<int>(pid));
    return true;
}

void SpawnUrlOpener::reapFinished() {
    std::erase_if(children_, [&](int pid) {
        int status = 0;
        const pid_t r = waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
        if (r == 0) return false; // still running
        if (r > 0 && WIFEXITED(status) && WEXITSTATUS(status) != 0)
            logWarning("url: " + program_ + " exited with " + std::to_string(WEXITSTATUS(status)));
        else if (r > 0 && WIFSIGNALED(status)) logWarning("url: " + program_ + " killed by signal " + std::to_string(WTERMSIG(status)));
        return true;
    });
}

} // namespace ls
