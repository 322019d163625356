#include "ads/AdsetupMenu.h"

#include "ads/AdScript.h"

#include <ls/Log.h>
#include <ls/UI.h>

namespace ls {

namespace {

void status(const std::string& text) {
    if (AdScript* a = AdScript::instance.get())
        if (Text* t = a->debugTxt.get()) t->text = text;
}

} // namespace

// Only the status line: the request itself is made by the game's in-game page.
void AdsetupMenu::RequestAdmobInterstial() { status("admob requested : "); }

void AdsetupMenu::ShowAdmobInterstial() {
    status("show admob ad ");
    if (AdScript* a = AdScript::instance.get()) a->ShowAd();
}

void AdsetupMenu::ShowLumoAd() {
    if (AdScript* a = AdScript::instance.get()) a->ShowLumoAd();
}

void AdsetupMenu::ShowLumoRewardedAd() {
    if (AdScript* a = AdScript::instance.get()) a->ShowLumoRewardedAd();
}

void AdsetupMenu::InitializeIronSourceIds() { logInfo("AdsetupMenu: InitializeIronSourceIds"); }
void AdsetupMenu::ValidateIronSourceAd() { logInfo("AdsetupMenu: ValidateIronSourceAd"); }
void AdsetupMenu::LoadIronSource() { logInfo("AdsetupMenu: LoadIronSource"); }
void AdsetupMenu::ShowIronSource() { logInfo("AdsetupMenu: ShowIronSource"); }
void AdsetupMenu::ShowIronSourceRewardedVideo() { logInfo("AdsetupMenu: ShowIronSourceRewardedVideo"); }

} // namespace ls
