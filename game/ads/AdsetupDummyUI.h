#pragma once
// The ad set-up screen's dummy pages: six plain panels standing for the game's pages, each
// opened as the real screens open theirs and reported to the mediator's page action with the
// screen's own level counter. Not part of the player's scenes (open it with --scene AdSetup).
#include <ls/Component.h>
#include <ls/Ref.h>

namespace ls {

class Canvas;
class SceneObject;

class AdsetupDummyUI : public Component {
public:
    Ref<Canvas> AdsCanvas; // switched off by every page change
    Ref<SceneObject> menu, upgrade, levelselection, ingame, levelcomplete, levelfail;
    int levelnum = 0;

    void start() override;

    void OpenMenuPage();
    void OpenUpgradePage();
    void OpenLevelSelectionPage();
    void OpenInGame();
    void ShowLevelCompletePage();
    void ShowLevelFailPage();
    void CloseAllPages();
    void RateClicked();
};

} // namespace ls
