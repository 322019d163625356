#include <ls/services/UrlOpener.h>

#include <ls/Log.h>

#include <cstdio>

namespace ls {
namespace {

constexpr size_t kLoggedLength = 200;

// The URL as it can go in a log line: control bytes shown as \xNN, long ones cut short.
std::string printable(const std::string& url) {
    std::string out;
    for (unsigned char c : url.substr(0, kLoggedLength)) {
        if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (url.size() > kLoggedLength) out += "...";
    return out;
}

} // namespace

bool UrlOpener::check(const std::string& url) const {
    std::string reason;
    if (allowList_.allows(url, &reason)) return true;
    logWarning("url: refused \"" + printable(url) + "\": " + reason);
    return false;
}

} // namespace ls
