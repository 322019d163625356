#pragma once
// The desktop's answer: reachable when a network interface other than loopback is up and
// running and carries a default route (IPv4 or IPv6), read from the kernel's route tables.
#include <ls/services/Reachability.h>

#include <set>
#include <string>

namespace ls {

class SystemReachability : public Reachability {
public:
    bool reachable() override;
};

// The interfaces that carry a default route, from the texts of /proc/net/route and
// /proc/net/ipv6_route (either may be empty).
std::set<std::string> defaultRouteInterfaces(const std::string& ipv4Routes, const std::string& ipv6Routes);

} // namespace ls
