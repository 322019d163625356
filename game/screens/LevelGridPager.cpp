#include "screens/LevelGridPager.h"

#include "play/PageHelpers.h"
#include "screens/LevelSelectionHandler.h"

#include <ls/SceneObject.h>
#include <ls/UI.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace ls {

// The inner max keeps the upper bound at 0 when there are no buttons; std::clamp needs bounds in
// order.
void LevelGridPager::start() { show(std::clamp(block(), 0, std::max(0, blockCount() - 1))); }

int LevelGridPager::blockCount() const {
    const LevelSelectionHandler* h = handler.get();
    const int buttons = h ? static_cast<int>(h->allLevels.size()) : 0;
    // Rounds up so a partly filled block counts: 25 buttons in tens give (25 + 9) / 10 = 3.
    return blockSize > 0 ? (buttons + blockSize - 1) / blockSize : 0;
}

int LevelGridPager::block() const {
    const LevelSelectionHandler* h = handler.get();
    const RectTransform* c = content.get();
    if (!h || !c || h->yVal == 0) return 0;
    // Inverts the formula in show and rounds to the nearest block: with baseY 0 and yVal -300, a
    // position of -610 gives 2.
    return static_cast<int>(std::lround((c->anchoredPosition.y - baseY) / h->yVal));
}

void LevelGridPager::NextBlock() {
    pages::playEffect(7);
    show(std::min(block() + 1, blockCount() - 1));
}

void LevelGridPager::PreviousBlock() {
    pages::playEffect(7);
    show(std::max(block() - 1, 0));
}

void LevelGridPager::show(int k) {
    const LevelSelectionHandler* h = handler.get();
    RectTransform* c = content.get();
    if (!h || !c || k < 0) return;
    c->anchoredPosition.y = baseY + h->yVal * static_cast<float>(k);
    const int count = blockCount();
    if (SceneObject* b = previousBtn.get()) b->setActive(k > 0);
    if (SceneObject* b = nextBtn.get()) b->setActive(k + 1 < count);
    if (Text* t = caption.get())
        t->text = "Levels " + std::to_string(k * blockSize + 1) + "-" +
                  std::to_string(std::min((k + 1) * blockSize, static_cast<int>(h->allLevels.size())));
}

} // namespace ls
