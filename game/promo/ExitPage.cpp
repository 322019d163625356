#include "promo/ExitPage.h"

#include "play/AdMediator.h"
#include "promo/CorvaneXMLReader.h"
#include "promo/PromoActions.h"

#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/services/Services.h>

namespace ls {

void ExitPage::awake() { instance = this; }

void ExitPage::onEnable() { engine().time().setTimeScale(0); }

void ExitPage::onDisable() { engine().time().setTimeScale(1); }

void ExitPage::Yes() { quitApp(engine(), "exit page"); }

void ExitPage::No() { closePanel(object()); }

void ExitPage::RateUs() { ads::RateApp(); }

void ExitPage::MoreGamesLink() {
    const std::optional<int> account = ads::account();
    if (account && *account >= 0 && *account < static_cast<int>(developerAccounts.size()))
        openAddress("exit page more games", ads::developerPage(developerAccounts[static_cast<size_t>(*account)]));
    else logInfo("exit page: no developer page for this account");
    services().analytics().progression(ProgressionStatus::Fail, "MoreGamesClickedInExit" + activeSceneName(engine()));
}

void ExitPage::ExitGameLink() {
    const CorvaneXMLReader* r = CorvaneXMLReader::mee.get();
    openAddress("exit ad", r ? r->ExitAdImageLink : std::string());
    services().analytics().progression(ProgressionStatus::Fail, "ExitAdClicked" + activeSceneName(engine()));
}

} // namespace ls
