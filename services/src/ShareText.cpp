#include <ls/services/ShareText.h>

#include <ls/Log.h>
#include <ls/Trace.h>
#include <ls/services/Services.h>

namespace ls {

bool shareText(const std::string& subject, const std::string& text) {
    std::string error;
    const bool sent = services().clipboard().setText(text, error);
    trace().event("share").str("subject", subject).str("text", text).flag("sent", sent);
    if (sent) {
        services().toasts().show(kSharedToast);
    } else {
        logWarning("share: the clipboard refused the text: " + error);
        services().toasts().show(kShareFailedToast);
    }
    return sent;
}

} // namespace ls
