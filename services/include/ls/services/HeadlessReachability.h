#pragma once
// Reachability as a setting of the run (scenarios set it); online unless told otherwise.
#include <ls/services/Reachability.h>

namespace ls {

class HeadlessReachability : public Reachability {
public:
    explicit HeadlessReachability(bool online = true) : online_(online) {}
    bool reachable() override { return online_; }
    void setOnline(bool online) { online_ = online; }

private:
    bool online_;
};

} // namespace ls
