// The page action every screen reports to, the start-up hand-over to the menu scene, the back
// key's exit page and the small page operations (rate, share, more games, free gift, links).
#include "ads/AdScript.h"

#include "ads/AdOrder.h"
#include "play/GameEnumsData.h"
#include "promo/CorvaneXMLReader.h"
#include "promo/ShareApp.h"

#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/SceneObject.h>
#include <ls/Trace.h>
#include <ls/UI.h>
#include <ls/services/AdNetworks.h>
#include <ls/services/Services.h>

namespace ls {

namespace {

const OpName<AdScript> kShowAd{"ShowAd"};
const OpName<AdScript> kLoadNextScene{"LoadNextScene"};
const OpName<AdScript> kShowMenuAd{"ShowMenuAd"};

const char* pageName(myPage p) {
    switch (p) {
    case myPage::menu: return "menu";
    case myPage::upgrade: return "upgrade";
    case myPage::levelSelection: return "levelSelection";
    case myPage::inGame: return "inGame";
    case myPage::levelComplete: return "levelComplete";
    case myPage::levelFail: return "levelFail";
    case myPage::PrelevelFail: return "PrelevelFail";
    }
    return "?";
}

bool hasPicture(const Ref<Image>& image) {
    const Image* i = image.get();
    return i && !i->sprite.empty();
}

void giveDummy(const Ref<Image>& image, const std::string& sprite) {
    if (Image* i = image.get(); i && i->sprite.empty()) i->sprite = sprite;
}

} // namespace

void AdScript::RunActions(myPage currentPage, int levelNo) {
    logInfo(std::string("AdScript: page ") + pageName(currentPage) + ", level " + std::to_string(levelNo));
    trace().event("page_action").str("page", pageName(currentPage)).integer("level", levelNo);
    CorvaneXMLReader* reader = config();
    auto progression = [levelNo](ProgressionStatus status, const char* prefix) {
        services().analytics().progression(status, prefix + std::to_string(levelNo));
    };
    switch (currentPage) {
    case myPage::menu:
        showAdFrom_Index = integerTextOrZero(reader ? reader->showAdFromIndex : std::string());
        CheckTestIds();
        if (!isLumoAdsInitialized) startLumoAds();
        progression(ProgressionStatus::Start, "My_Menu");
        RequestBannerAd();
        break;
    case myPage::upgrade: progression(ProgressionStatus::Start, "My_Upgrade"); break;
    case myPage::levelSelection: progression(ProgressionStatus::Start, "My_Levelselection"); break;
    case myPage::inGame: {
        const float v = interstitialOrderValue();
        if (!requestOnlyOneTime) {
            if (v == 0 && GameEnumsData::showAdFromIndex >= showAdFrom_Index) InitializeAllAds();
        } else if (v == 0) {
            RequestInterstitialAds();
        }
        if (v == 2) LoadIronSourceAd();
        ShowBannerBottom();
        progression(ProgressionStatus::Start, "My_InGame");
        break;
    }
    case myPage::levelComplete:
        invoke(kShowAd, reader ? reader->LC_delay : 0);
        if (reader) reader->CheckRateSharePopUp(levelNo);
        progression(ProgressionStatus::Complete, "My_LevelComplete");
        break;
    case myPage::levelFail:
        invoke(kShowAd, reader ? reader->LF_Delay : 0);
        progression(ProgressionStatus::Fail, "My_LevelFail");
        break;
    case myPage::PrelevelFail: progression(ProgressionStatus::Fail, "My_PreLevelFail"); break;
    }
}

void AdScript::startLumoAds() {
    subscribeLumo();
    lumo().initialise(lumoID, isTestingIds);
    if (!lumoVideo_) lumoVideo_ = lumo().create(AdFormat::Interstitial, lumoVideoAd);
    if (!lumoRewarded_) lumoRewarded_ = lumo().create(AdFormat::Rewarded, lumoRewardedVideoAd);
    InitializeRewardedAdEvents();
    isLumoAdsInitialized = true;
}

// ---------------------------------------------------------------- start-up hand-over

void AdScript::CheckMenuAd() {
    if (!hasPicture(MenuAdImage)) invoke(kLoadNextScene, 8);
    else LoadNextScene();
}

void AdScript::LoadNextScene() {
    OpenMenuScene();
    invoke(kShowMenuAd, menuAdDelay);
}

void AdScript::OpenMenuScene() {
    activate(loadingPage, false);
    engine().loadScene(1);
}

void AdScript::ShowMenuAd() {
    giveDummy(MenuAdImage, dummyMenuAd);
    activate(MenuAd, true);
}

// ---------------------------------------------------------------- back key

void AdScript::update() {
    if (!engine().input().backKey()) return;
    const CorvaneXMLReader* reader = config();
    if (!reader || reader->MenuAdActive != 1 || !InternetRechability()) return;
    activate(exitPopUp, true);
    giveDummy(ExitAdImage, dummyExitAd);
}

// ---------------------------------------------------------------- page operations

void AdScript::ShowRatePopup() {
    if (GameEnumsData::isRadeDone != 1 && InternetRechability()) activate(ratePopup, true);
}

void AdScript::ShowSharePopup() {
    if (GameEnumsData::isShareDone != 1 && InternetRechability()) activate(sharePopup, true);
}

void AdScript::RateApp() {
    services().urlOpener().open(gameLink);
    GameEnumsData::isRadeDone = 1;
}

void AdScript::Share() {
    // "sharedone" records a share that went out: not when there is no share component or the
    // text could not be handed over.
    ShareApp* share = ShareApp::instance.get();
    if (!share) {
        logWarning("AdScript: no share component; nothing shared for " + gameName + " " + gameLink);
        return;
    }
    if (share->shareMe()) GameEnumsData::isShareDone = 1;
}

void AdScript::ShowMoreGames() {
    const CorvaneXMLReader* reader = config();
    if (reader && reader->moreGamesIconsActive == 1 && InternetRechability()) activate(moreGamesPopup, true);
}

void AdScript::ShowFreeGiftPopUp() { activate(freeGiftPopUp, true); }

void AdScript::FerrowayBikeLink() { services().urlOpener().open(storePage(siblingGame1)); }

void AdScript::FerrowayTracksLink() { services().urlOpener().open(storePage(siblingGame2)); }

} // namespace ls
