#include <ls/services/SystemReachability.h>

#include <ifaddrs.h>
#include <net/if.h>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace ls {
namespace {

constexpr unsigned long kRouteUp = 0x0001;     // RTF_UP
constexpr unsigned long kRouteReject = 0x0200; // RTF_REJECT

std::string readText(const char* path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool allZeros(const std::string& hex) { return !hex.empty() && hex.find_first_not_of('0') == std::string::npos; }

unsigned long hexFlags(const std::string& hex) { return std::strtoul(hex.c_str(), nullptr, 16); }

} // namespace

std::set<std::string> defaultRouteInterfaces(const std::string& ipv4Routes, const std::string& ipv6Routes) {
    std::set<std::string> out;
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ... (hexadecimal), after a heading.
    std::istringstream v4(ipv4Routes);
    std::string line;
    std::getline(v4, line);
    while (std::getline(v4, line)) {
        std::istringstream f(line);
        std::string iface, dest, gateway, flags, refcnt, use, metric, mask;
        if (!(f >> iface >> dest >> gateway >> flags >> refcnt >> use >> metric >> mask)) continue;
        const unsigned long fl = hexFlags(flags);
        if (allZeros(dest) && allZeros(mask) && (fl & kRouteUp) && !(fl & kRouteReject)) out.insert(iface);
    }
    // dest prefixlen src prefixlen nexthop metric refcnt use flags iface, no heading.
    std::istringstream v6(ipv6Routes);
    while (std::getline(v6, line)) {
        std::istringstream f(line);
        std::string dest, destLen, src, srcLen, next, metric, refcnt, use, flags, iface;
        if (!(f >> dest >> destLen >> src >> srcLen >> next >> metric >> refcnt >> use >> flags >> iface)) continue;
        const unsigned long fl = hexFlags(flags);
        if (allZeros(dest) && allZeros(destLen) && (fl & kRouteUp) && !(fl & kRouteReject)) out.insert(iface);
    }
    return out;
}

bool SystemReachability::reachable() {
    const std::set<std::string> routed = defaultRouteInterfaces(readText("/proc/net/route"), readText("/proc/net/ipv6_route"));
    if (routed.empty()) return false;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        found = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK) && routed.count(i->ifa_name) > 0;
    }
    freeifaddrs(list);
    return found;
}

} // namespace ls
