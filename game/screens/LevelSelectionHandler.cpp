#include "screens/LevelSelectionHandler.h"

#include "play/AdMediator.h"
#include "play/PageHelpers.h"
#include "play/StaticVariables.h"
#include "screens/Level.h"

#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/SceneObject.h>
#include <ls/UI.h>

#include <string>

namespace ls {

// Operations called by name after a delay or a tween.
const OpName<LevelSelectionHandler> kSetHilightImg{"SetHilightImg"};

namespace {

// Parents come before children, so the list keeps tree order, and SetHilightImg relies on that by
// using level - 1 as index. An inactive object cuts off its whole subtree.
void collectButtons(SceneObject* o, std::vector<Ref<Image>>& out) {
    if (!o->activeSelf()) return;
    if (o->getComponent<Level>()) out.push_back(o->getComponent<Image>());
    for (SceneObject* ch : o->children()) collectButtons(ch, out);
}

} // namespace

void LevelSelectionHandler::awake() {
    instance = this;
    allLevels.clear();
    if (SceneObject* content = levelContent.get(); content && content->activeInHierarchy()) collectButtons(content, allLevels);
    if (StaticVariables::currentLevel <= 0) StaticVariables::currentLevel = 1;
    LatestLevel();
}

void LevelSelectionHandler::start() {
    invoke(kSetHilightImg, 0.5);
    pages::setText(totalScoreTxt.get(), std::to_string(StaticVariables::totalCoins.get()));
    ads::RunActions(myPage::levelSelection, 1);
    ads::HideBannerAd();
}

// Blocks of ten: 1..10 stay, 11..20 scroll one block, ... 221..230 scroll 22 blocks.
void LevelSelectionHandler::LatestLevel() {
    SceneObject* content = levelContent.get();
    if (!content) return;
    const int c = StaticVariables::currentLevel;
    for (int k = 1; k <= 22; ++k) {
        if (c < 10 * k + 1 || c > 10 * k + 10) continue;
        // Level 25 falls in block k = 2, so the default yVal gives -2560. The shift is added to
        // the present position, so a second call scrolls again.
        const float dy = yVal * static_cast<float>(k);
        if (RectTransform* rt = content->getComponent<RectTransform>()) {
            rt->anchoredPosition.y += dy;
        } else {
            const Vec3 p = content->position();
            content->setPosition(Vec3(p.x, p.y + dy, 0));
        }
    }
}

void LevelSelectionHandler::SetHilightImg() {
    RectTransform* hl = highlightedImg.get();
    const int c = StaticVariables::currentLevel;
    if (!hl || c < 1 || c > static_cast<int>(allLevels.size())) return;
    Image* button = allLevels[static_cast<size_t>(c - 1)].get();
    if (!button) return;
    SceneObject& frame = hl->object();
    SceneObject& target = button->object();
    frame.setParent(&target, false);
    frame.setLocalPosition(Vec3(0));
    hl->anchoredPosition = Vec2(0);
    // First child, drawn beneath the button's own parts: move the others behind it.
    const std::vector<SceneObject*> others = target.children();
    // setParent changes the child list, hence the loop over a copy. Detaching and re-attaching
    // puts a child last: [A, B, frame] becomes [B, frame, A], then [frame, A, B].
    for (SceneObject* ch : others) {
        if (ch == &frame) continue;
        ch->setParent(nullptr, false);
        ch->setParent(&target, false);
    }
}

void LevelSelectionHandler::SelectLevel() {
    SceneObject* pressed = engine().ui().selected();
    Level* button = nullptr;
    for (SceneObject* o = pressed; o && !button; o = o->parent()) button = o->getComponent<Level>();
    if (!button) {
        logWarning("LevelSelectionHandler: the pressed object is not a level button");
        return;
    }
    selectedLevel = button->levelNumber;
    if (StaticVariables::currentLevel >= selectedLevel) {
        pages::showPage(loadingPage.get());
        pages::collectMemory();
    }
    pages::playEffect(7);
}

void LevelSelectionHandler::UpgradeClicked() {
    engine().loadScene("Upgrade");
    pages::playEffect(7);
}

} // namespace ls
