#include "ads/AdsetupDummyUI.h"

#include "ads/AdScript.h"

#include <ls/SceneObject.h>
#include <ls/Trace.h>
#include <ls/UI.h>

namespace ls {

namespace {

void show(const Ref<SceneObject>& page) {
    if (SceneObject* p = page.get()) {
        p->setActive(true);
        trace().event("page").str("name", p->name());
    }
}

void report(myPage page, int level) {
    if (AdScript* a = AdScript::instance.get()) a->RunActions(page, level);
}

} // namespace

void AdsetupDummyUI::start() { OpenMenuPage(); }

void AdsetupDummyUI::CloseAllPages() {
    for (const Ref<SceneObject>* p : {&menu, &upgrade, &levelselection, &ingame, &levelcomplete, &levelfail})
        if (SceneObject* o = p->get()) o->setActive(false);
    if (Canvas* c = AdsCanvas.get()) c->setEnabled(false);
}

void AdsetupDummyUI::OpenMenuPage() {
    CloseAllPages();
    show(menu);
    report(myPage::menu, levelnum);
}

void AdsetupDummyUI::OpenUpgradePage() {
    CloseAllPages();
    show(upgrade);
    report(myPage::upgrade, levelnum);
}

void AdsetupDummyUI::OpenLevelSelectionPage() {
    CloseAllPages();
    show(levelselection);
    report(myPage::levelSelection, levelnum);
}

void AdsetupDummyUI::OpenInGame() {
    CloseAllPages();
    show(ingame);
    report(myPage::inGame, levelnum);
}

void AdsetupDummyUI::ShowLevelCompletePage() {
    levelnum += 1;
    CloseAllPages();
    show(levelcomplete);
    report(myPage::levelComplete, levelnum);
}

void AdsetupDummyUI::ShowLevelFailPage() {
    CloseAllPages();
    show(levelfail);
    report(myPage::levelFail, levelnum);
}

void AdsetupDummyUI::RateClicked() {
    if (AdScript* a = AdScript::instance.get()) a->ShowRatePopup();
}

} // namespace ls
