#include "screens/ExtraBulletsPopup.h"

#include "play/GameManager.h"
#include "play/StaticVariables.h"
#include "play/AdMediator.h"
#include "play/PageHelpers.h"

#include <ls/SceneObject.h>
#include <ls/UI.h>

#include <string>

namespace ls {

void ExtraBulletsPopup::awake() { instance = this; }

void ExtraBulletsPopup::onEnable() {
    const bool free = clickCount <= 0;
    if (SceneObject* f = freeButton.get()) f->setActive(free);
    if (SceneObject* v = videoButton.get()) v->setActive(!free);
}

void ExtraBulletsPopup::ExtraBulletFreeButtonClicked() {
    ++clickCount;
    Success();
}

void ExtraBulletsPopup::Success() {
    if (GameManager* gm = GameManager::instance.get()) {
        gm->currentBullets += 2;
        pages::setText(gm->bulletCountText.get(), std::to_string(gm->currentBullets));
    }
    object().setActive(false);
    ads::ShowToast("Added 2 Arrows.");
}

void ExtraBulletsPopup::ExtraBulletsVideoButtonClicked() {
    isExtraBullet = true;
    invoke("ExtraBulletFalse", 1);
    ads::ShowRewardedVideo();
}

void ExtraBulletsPopup::ExtraBulletFalse() { isExtraBullet = false; }

void ExtraBulletsPopup::CloseButtonClicked() {
    ads::RunActions(myPage::levelFail, StaticVariables::currentLevel);
    if (GameManager* gm = GameManager::instance.get()) pages::showPage(gm->levelFailPage.get());
    object().setActive(false);
}

} // namespace ls
