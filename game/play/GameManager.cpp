#include "play/GameManager.h"

#include "play/AdMediator.h"
#include "play/HelpController.h"
#include "play/LevelDetails.h"
#include "play/LevelsHandler.h"
#include "play/PageHelpers.h"
#include "play/SceneFlags.h"
#include "play/StaticVariables.h"
#include "play/Vibration.h"
#include "targets/HumanTarget.h"
#include "targets/PropFreeze.h"

#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/Physics.h>
#include <ls/Preferences.h>
#include <ls/Render.h>
#include <ls/SceneObject.h>
#include <ls/Trace.h>
#include <ls/UI.h>
#include <ls/services/Services.h>

#include <algorithm>

namespace ls {

// Operations called by name after a delay or a tween.
const OpName<GameManager> kStopForce{"StopForce"};
const OpName<GameManager> kCheckGameOver{"CheckGameOver"};
const OpName<GameManager> kDisableHitPointsObj{"DisableHitPointsObj"};
const OpName<GameManager> kShowLevelCompletePage{"ShowLevelCompletePage"};

void GameManager::awake() {
    instance = this;
    if (ScreenManagerFlags::isMainMenu || UpgradePageFlags::isUpgrade) {
        currentGunNum = -1;
        currentLevelNumber = -1;
    }
    if (SceneObject* h = helpObj.get(); h && h->activeSelf()) h->setActive(false);
    pages::hide(touchPad.get());
}

void GameManager::start() { startLevel(); }

void GameManager::startLevel() {
    isLevelComplete = false;
    isLevelFail = false;
    isPause = false;
    completePageShown_ = false;

    LevelsHandler* handler = LevelsHandler::instance.get();
    const int roots = handler ? static_cast<int>(handler->levels.size()) : 0;
    if (!handler) logError("GameManager: the scene has no LevelsHandler");

    int levelNumber = 0;
    if (currentLevelNumber == -1) {
        if (StaticVariables::currentLevel >= roots + 1) {
            services().analytics().progression(ProgressionStatus::Start, "GAMEOVER");
            pages::showPage(gameoverPage.get());
            return;
        }
        levelNumber = LevelSelectionHandlerFlags::selectedLevel;
        if (!activateLevelRoot(levelNumber)) return;
    } else {
        if (currentLevelNumber >= totalLevels) {
            pages::showPage(gameoverPage.get());
            return;
        }
        levelNumber = currentLevelNumber;
        if (!activateLevelRoot(levelNumber)) return;
        StaticVariables::CurrentGun = currentGunNum - 1;
    }
    pages::setText(levelNumberText.get(), "Level " + std::to_string(levelNumber));

    LevelDetails* details = LevelDetails::instance.get();
    if (!details) {
        logError("GameManager: level root " + std::to_string(levelNumber) + " has no LevelDetails");
        pages::showPage(gameoverPage.get());
        return;
    }
    details->SetTargetScore();
    targetPoints = details->thirdStarPoints;
    SetBullets(details->bullets);

    UpdateScore();

    // Every active moving prop of the scene, frozen while a shot is in flight.
    collectProps(engine(), rotateobject, movetarget, randomfall, boxmover);

    handler->SetLevels();

    LevelCompleteFlags::isFreeCoins = false;
    UpgradePageFlags::isFreeCoins = false;
    LevelFailFlags::isSkipLevel = false;
    PauseFlags::isSkipLevel = false;
    ExtraBulletsPopupFlags::isExtraBullet = false;

    reportPage(myPage::inGame, StaticVariables::currentLevel + 1);

    if (HelpController::helpIndex == 1) pages::hide(helpObj.get());

    trace().event("level_start").integer("number", levelNumber).integer("bullets", currentBullets).integer("target", targetPoints);
}

// Activates root `levelNumber` of the level handler. A number outside the list cannot be
// played: it is logged and the game-over page opens instead.
bool GameManager::activateLevelRoot(int levelNumber) {
    LevelsHandler* handler = LevelsHandler::instance.get();
    const int roots = handler ? static_cast<int>(handler->levels.size()) : 0;
    SceneObject* root = nullptr;
    if (levelNumber >= 1 && levelNumber <= roots) root = handler->levels[static_cast<size_t>(levelNumber - 1)].get();
    if (!root) {
        logError("GameManager: level " + std::to_string(levelNumber) + " is not one of the " + std::to_string(roots) +
                 " level roots; showing the game-over page");
        pages::showPage(gameoverPage.get());
        return false;
    }
    root->setActive(true);
    return true;
}

// Rewriting the score line every frame means code that changes currentPoints need not refresh the
// label.
void GameManager::update() { UpdateScore(); }

void GameManager::fixedUpdate() {
    if (addforce && pushPieces_) pushPieces_();
}

void GameManager::UpdateScore() { pages::setText(scoreText.get(), std::to_string(currentPoints) + "/" + std::to_string(targetPoints)); }

void GameManager::ReduceBulletCount() {
    if (currentBullets > 0) SetBullets(currentBullets - 1);
}

void GameManager::SetBullets(int bullets) {
    currentBullets = bullets;
    pages::setText(bulletCountText.get(), std::to_string(currentBullets));
    trace().event("bullets").integer("left", currentBullets);
}

AudioClip GameManager::pointsClipFor(int total) const {
    if (pointsClips.empty()) return nullptr;
    const int last = static_cast<int>(pointsClips.size()) - 1;
    // A total of 30 is capped to 26 and gives entry 25, or entry 9 if there are only 10 clips. A
    // total of 0 gives -1, which is clamped to entry 0.
    const int i = std::clamp(std::min(total, 26) - 1, 0, last);
    return pointsClips[static_cast<size_t>(i)];
}

void GameManager::OnHitComplet(const HitReport& hit) {
    Vibration::Vibrate(vibrateValue + 20);
    bullet = hit.bullet;
    asBulletHitter = hit.bulletHitter;
    pushPieces_ = hit.pushPieces;

    tempPoints += hit.point;
    currentPoints += hit.point;

    std::string shown;
    if (hit.point > 0 || hit.earlierHits > 0) {
        shown = std::to_string(tempPoints);
        ShowHitPointUI(shown);
        if (hit.point >= 5) {
            if (AudioSource* src = pointsSrc.get()) {
                src->clip = pointsClipFor(tempPoints);
                if (engine().prefs().getInt("isSound", 0) != 1) src->play();
            }
        }
    } else {
        shown = "Miss";
        ShowHitPointUI(shown);
    }
    const SceneObject* struck = hit.hitter.get();
    trace()
        .event("hit")
        .str("object", struck ? struck->path() : std::string())
        .str("objectKind", hit.kind)
        .integer("point", hit.point)
        .integer("points", currentPoints)
        .str("popup", shown);

    if (SceneObject* pieces = hit.breakPieceParent.get()) {
        if (SceneObject* h = hit.hitter.get()) {
            if (hit.balloon)
                for (size_t i = 0; i < 2; ++i)
                    if (SceneObject* ch = h->child(i)) ch->setActive(false);
            if (auto* mc = h->getComponent<MeshCollider>()) mc->setEnabled(false);
            if (auto* mr = h->getComponent<MeshRenderer>()) mr->setEnabled(false);
            pieces->setActive(true);
            pieces->setParent(nullptr);
            pieces->setPosition(h->position());
        } else {
            pieces->setActive(true);
            pieces->setParent(nullptr);
        }
        addforce = true;
        invoke(kStopForce, 0.4);
        // The hitter's DisableBreakPieceParent.
        Ref<SceneObject> piecesRef = pieces;
        invoke([piecesRef] { pages::hide(piecesRef.get()); }, 3);
    }

    invoke(kCheckGameOver, 1);

    // A person-shaped target tips back when the hitter's parent carries it.
    if (SceneObject* h = hit.hitter.get())
        if (SceneObject* parent = h->parent())
            if (auto* human = parent->getComponent<HumanTarget>()) human->TweenBack();
}

void GameManager::ShowHitPointUI(const std::string& msg) {
    if (SceneObject* h = hitPointsHolder.get()) h->setActive(true);
    pages::setText(hitPointText.get(), msg);
    invoke(kDisableHitPointsObj, 2);
}

void GameManager::DisableHitPointsObj() {
    pages::hide(hitPointsHolder.get());
    tempPoints = 0;
}

void GameManager::StopForce() { addforce = false; }

void GameManager::CheckGameOver() {
    LevelDetails* details = LevelDetails::instance.get();
    if (!details) {
        logError("GameManager: no level is being played; the end of the level is not checked");
        return;
    }
    if (currentBullets <= 0 && currentPoints < details->thirdStarPoints) {
        pages::showPage(extraBulletPage.get());
    } else if (currentPoints >= details->thirdStarPoints) {
        invoke(kShowLevelCompletePage, 1);
    }
}

void GameManager::ShowLevelCompletePage() {
    // A last shot that books several hits passes the end check once per hit; the level is
    // complete once, so the page opens and is reported once.
    if (completePageShown_) return;
    completePageShown_ = true;
    reportPage(myPage::levelComplete, StaticVariables::currentLevel);
    pages::showPage(levelCompletePage.get());
}

void GameManager::ShowLevelCompleteDummy() { pages::showPage(levelCompletePage.get()); }

void GameManager::ShowPausePage() {
    pages::showPage(pausePage.get());
    isPause = true;
}

void GameManager::HidePausePage() {
    pages::hide(pausePage.get());
    isPause = false;
}

void GameManager::MoreGamesLink() {
    services().analytics().progression(ProgressionStatus::Start, "Moregames clicked in GAMEOVER");
    ads::ShowMoreGames();
}

// Covers just the props that startLevel collected; both calls act on empty lists before that.
void GameManager::PauseAllTweenings() { pauseProps(rotateobject, movetarget, randomfall, boxmover); }

void GameManager::ResumeAllTweenings() { resumeProps(rotateobject, movetarget, randomfall, boxmover); }

// Takes the normal path with no hitter or pieces, so nothing breaks or tips back, but score, popup
// and end check run. No bullet is used up.
void GameManager::TestHit(int point) {
    HitReport hit;
    hit.point = point;
    OnHitComplet(hit);
}

// Reports the page to the ad mediator; without the mediator (a scene opened directly) nothing.
void GameManager::reportPage(myPage page, int level) { ads::RunActions(page, level); }

} // namespace ls
