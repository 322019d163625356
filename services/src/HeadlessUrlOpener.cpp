/*
 * Runs the shared allow-list check and traces the outcome, so refused requests are recorded too.
 */
#include <ls/services/HeadlessUrlOpener.h>

#include <ls/Trace.h>

namespace ls {

bool HeadlessUrlOpener::open(const std::string& url) {
    const bool allowed = check(url);
    trace().event("url_open").str("url", url).flag("allowed", allowed);
    return allowed;
}

} // namespace ls
