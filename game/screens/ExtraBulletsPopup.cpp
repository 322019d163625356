#include "screens/ExtraBulletsPopup.h"

#include "play/AdMediator.h"
#include "play/GameManager.h"
#include "play/PageHelpers.h"
#include "play/StaticVariables.h"

#include <ls/SceneObject.h>
#include <ls/UI.h>

#include <string>

namespace ls {

// Operations called by name after a delay or a tween.
const OpName<ExtraBulletsPopup> kExtraBulletFalse{"ExtraBulletFalse"};

void ExtraBulletsPopup::awake() { instance = this; }

void ExtraBulletsPopup::onEnable() {
    const bool free = clickCount <= 0;
    if (SceneObject* f = freeButton.get()) f->setActive(free);
    if (SceneObject* v = videoButton.get()) v->setActive(!free);
}

void ExtraBulletsPopup::ExtraBulletFreeButtonClicked() {
    // Counted for the whole process, so the next opening shows the video button instead.
    ++clickCount;
    Success();
}

void ExtraBulletsPopup::Success() {
    if (GameManager* gm = GameManager::instance.get()) gm->SetBullets(gm->currentBullets + 2);
    object().setActive(false);
    ads::ShowToast("Added 2 Arrows.");
}

void ExtraBulletsPopup::ExtraBulletsVideoButtonClicked() { pages::askRewardedVideo(*this, isExtraBullet, kExtraBulletFalse); }

void ExtraBulletsPopup::ExtraBulletFalse() { isExtraBullet = false; }

void ExtraBulletsPopup::CloseButtonClicked() {
    ads::RunActions(myPage::levelFail, StaticVariables::currentLevel);
    if (GameManager* gm = GameManager::instance.get()) pages::showPage(gm->levelFailPage.get());
    object().setActive(false);
}

} // namespace ls
