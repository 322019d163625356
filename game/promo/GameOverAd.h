#pragma once
// A button to the store page of one of our other games.
#include <ls/Component.h>

#include <string>

namespace ls {

class GameOverAd : public Component {
public:
    std::string package; // the game's store package

    void GameOverAdLink();
};

} // namespace ls
