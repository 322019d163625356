#include <ls/services/UrlOpener.h>

#include <ls/Log.h>
#include <ls/services/LogText.h>

namespace ls {

bool UrlOpener::check(const std::string& url) const {
    std::string reason;
    if (allowList_.allows(url, &reason)) return true;
    logWarning("url: refused \"" + printableForLog(url) + "\": " + reason);
    return false;
}

} // namespace ls
