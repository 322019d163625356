#include "promo/PrivacyPolicy.h"

#include "play/AdMediator.h"
#include "promo/PromoActions.h"

#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/SceneObject.h>
#include <ls/services/Services.h>

namespace ls {

void PrivacyPolicy::CloseMe() {
    closePanel(object());
    firstTime = 1;
}

void PrivacyPolicy::CloseApp() {
    quitApp(engine(), "privacy notice declined");
    services().analytics().progression(ProgressionStatus::Start, "PrivacyPolicy", "Closed");
}

void PrivacyPolicy::PrivacyPolicyClick() { openPage(privacyPolicyPages, "privacy policy"); }

void PrivacyPolicy::TermsOfUseClick() { openPage(termsOfUsePages, "terms of use"); }

void PrivacyPolicy::openPage(const std::vector<std::string>& pages, const char* what) {
    const std::optional<int> account = ads::account();
    if (!account || *account < 0 || *account >= static_cast<int>(pages.size())) {
        logInfo(std::string("privacy notice: no ") + what + " page for this account");
        return;
    }
    openAddress(what, pages[static_cast<size_t>(*account)]);
}

} // namespace ls
