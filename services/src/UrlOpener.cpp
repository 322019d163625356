#include <ls/services/UrlOpener.h>

#include <ls/Log.h>

namespace ls {

bool UrlOpener::check(const std::string& url) const {
    std::string reason;
    if (allowList_.allows(url, &reason)) return true;
    logWarning("url: refused \"" + printable(url) + "\": " + reason);
    return false;
}

} // namespace ls
