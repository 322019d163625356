#pragma once
// The privacy notice of a first start: accept (never asked again), quit (asked again at the
// next start), and the publisher's privacy policy and terms of use pages.
#include "play/PrefInt.h"

#include <ls/Component.h>

#include <string>
#include <vector>

namespace ls {

class PrivacyPolicy : public Component {
public:
    // 1 once the player has accepted the notice ("firstTime", 0 while absent).
    static inline const PrefInt firstTime{"firstTime"};

    // The pages, by account (corvanegames, tessalygames).
    std::vector<std::string> privacyPolicyPages;
    std::vector<std::string> termsOfUsePages;

    // Accept: the notice closes and never opens again.
    void CloseMe();
    // Decline: the app quits; the notice opens again at the next start.
    void CloseApp();
    // The account's page; the notice stays open.
    void PrivacyPolicyClick();
    void TermsOfUseClick();

private:
    void openPage(const std::vector<std::string>& pages, const char* what);
};

} // namespace ls
