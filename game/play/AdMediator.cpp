#include "play/AdMediator.h"

#include <ls/Component.h>
#include <ls/Log.h>
#include <ls/Ref.h>
#include <ls/services/Services.h>

namespace ls::ads {

namespace {

struct Registration {
    Ref<Component> owner;
    AdMediator* mediator = nullptr;
};

Registration registration;
bool notedMissing = false;

// The registered mediator, or null after noting once per process that there is none.
AdMediator* mediatorOrNote(const char* call) {
    if (AdMediator* m = mediator()) return m;
    if (!notedMissing) {
        notedMissing = true;
        logInfo(std::string("no ad mediator: ") + call + " and every later mediator call are skipped");
    }
    return nullptr;
}

} // namespace

void registerMediator(Component& owner, AdMediator& mediator) {
    registration.owner = owner;
    registration.mediator = &mediator;
}

void unregisterMediator(const AdMediator& mediator) {
    if (registration.mediator == &mediator) registration = {};
}

AdMediator* mediator() {
    if (!registration.owner) registration.mediator = nullptr;
    return registration.mediator;
}

bool mediatorExists() { return mediator() != nullptr; }

void RunActions(myPage page, int level) {
    if (AdMediator* m = mediatorOrNote("RunActions")) m->RunActions(page, level);
}

void ShowRewardedVideo() {
    if (AdMediator* m = mediatorOrNote("ShowRewardedVideo")) m->ShowRewardedVideo();
}

void HideBannerAd() {
    if (AdMediator* m = mediatorOrNote("HideBannerAd")) m->HideBannerAd();
}

std::optional<int> account() {
    if (AdMediator* m = mediatorOrNote("account")) return m->account();
    return std::nullopt;
}

bool InternetRechability() {
    AdMediator* m = mediatorOrNote("InternetRechability");
    return m && m->InternetRechability();
}

void OpenMenuScene() {
    if (AdMediator* m = mediatorOrNote("OpenMenuScene")) m->OpenMenuScene();
}

void ShowMoreGames() {
    if (AdMediator* m = mediatorOrNote("ShowMoreGames")) m->ShowMoreGames();
}

void RateApp() {
    if (AdMediator* m = mediatorOrNote("RateApp")) m->RateApp();
}

void Share() {
    if (AdMediator* m = mediatorOrNote("Share")) m->Share();
}

std::string storePage(const std::string& package) {
    AdMediator* m = mediatorOrNote("storePage");
    return m ? m->storePage(package) : std::string();
}

std::string developerPage(const std::string& publisher) {
    AdMediator* m = mediatorOrNote("developerPage");
    return m ? m->developerPage(publisher) : std::string();
}

std::string displayName() {
    AdMediator* m = mediatorOrNote("displayName");
    return m ? m->displayName() : std::string();
}

std::string ownStorePage() {
    AdMediator* m = mediatorOrNote("ownStorePage");
    return m ? m->ownStorePage() : std::string();
}

void setAdtoAdDelay(int seconds) {
    if (AdMediator* m = mediatorOrNote("setAdtoAdDelay")) m->setAdtoAdDelay(seconds);
}

Image* pictureHolder(AdPictureHolder holder) {
    AdMediator* m = mediatorOrNote("pictureHolder");
    return m ? m->pictureHolder(holder) : nullptr;
}

void invokeLater(const std::string& operation, double seconds) {
    if (!mediatorOrNote(operation.c_str())) return;
    registration.owner->invokeByName(operation, seconds);
}

void ShowToast(const std::string& text) { services().toasts().show(text); }

void resetForNewRun() {
    registration = {};
    notedMissing = false;
}

} // namespace ls::ads
