#pragma once
// Desktop URL opener: starts `xdg-open <url>` with posix_spawnp and an argument array (no
// shell), without waiting for it. Finished children are reaped on later calls. Requests are
// recorded in the trace like the headless opener's.
#include <ls/services/UrlOpener.h>

#include <string>
#include <vector>

namespace ls {

class SpawnUrlOpener : public UrlOpener {
public:
    explicit SpawnUrlOpener(std::string program = "xdg-open");
    ~SpawnUrlOpener() override;
    SpawnUrlOpener(const SpawnUrlOpener&) = delete;
    SpawnUrlOpener& operator=(const SpawnUrlOpener&) = delete;

    bool open(const std::string& url) override;

private:
    void reapFinished();
    std::string program_;
    std::vector<int> children_; // pids not yet reaped
};

} // namespace ls
