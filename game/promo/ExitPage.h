#pragma once
// The exit page the back key opens: quit, stay, rate the game, our developer page, and the
// downloaded exit-ad picture. The game clock stands still while it is open.
#include <ls/Component.h>
#include <ls/Ref.h>

#include <string>
#include <vector>

namespace ls {

class ExitPage : public Component {
public:
    static inline Ref<ExitPage> instance;

    // The publishers' names in the store, by account (corvanegames, tessalygames): the
    // more-games button opens that publisher's developer page.
    std::vector<std::string> developerAccounts;

    void awake() override;
    // The clock stops (time scale 0) while the page is open and runs at normal speed after.
    void onEnable() override;
    void onDisable() override;

    void Yes();
    void No();
    // The game's own store page through the mediator; the page stays open.
    void RateUs();
    void MoreGamesLink();
    void ExitGameLink();
};

} // namespace ls
