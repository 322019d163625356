#pragma once
// Whether the device can reach the network right now. The answer may change during a run.
namespace ls {

class Reachability {
public:
    virtual ~Reachability() = default;
    virtual bool reachable() = 0;
};

} // namespace ls
