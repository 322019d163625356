#include "promo/ShareApp.h"

#include "play/AdMediator.h"

#include <ls/services/ShareText.h>

namespace ls {

void ShareApp::start() { instance = this; }

std::string ShareApp::textFor(const std::string& gameName, const std::string& gameLink) { return gameName + kShareLine + gameLink; }

bool ShareApp::shareMe() {
    const std::string link = ads::ownStorePage();
    return shareText(link, textFor(ads::displayName(), link));
}

} // namespace ls
