#pragma once
// The level-selection screen of the menu: collects the level buttons, unlocks level 1 on a
// first start, scrolls the grid to the block of the highest unlocked level, highlights that
// level's button and starts the chosen level through the loading panel.
#include "play/SceneFlags.h"

#include <ls/Component.h>
#include <ls/Ref.h>

#include <string>
#include <vector>

namespace ls {

class SceneObject;
class Text;
class Image;
class RectTransform;

class LevelSelectionHandler : public Component, public LevelSelectionHandlerFlags {
public:
    static inline Ref<LevelSelectionHandler> instance;

    Ref<Text> totalScoreTxt;
    std::vector<Ref<Image>> allLevels; // entry n - 1: the button of level n
    Ref<SceneObject> loadingPage;
    Ref<RectTransform> highlightedImg;
    Ref<SceneObject> levelContent;
    // Pictures the level buttons take.
    std::string levelOn = "levelOn", levelOff = "levelOff";
    std::string yellowStar = "yellowStar", greyStar = "greyStar";
    float yVal = -1280;

    void awake() override;
    void start() override;

    void LatestLevel();
    void SetHilightImg();
    void SelectLevel();
    void UpgradeClicked();
};

} // namespace ls
