#pragma once
// The configuration reader's values that the mediator reads, under the reader's own names, until
// the reader itself is part of the game.
#include <optional>
#include <string>
#include <vector>

namespace ls {

struct CorvaneXMLReader {
    static inline CorvaneXMLReader* mee = nullptr;

    int MenuAdActive = 0;
    int bannerAdsActive = 0;
    float LC_delay = 0;
    float LF_Delay = 0;
    int moreGamesIconsActive = 0;
    int internalAdsActive = 0;
    std::string showAdFromIndex;
    std::optional<std::vector<float>> adsOrderData;
    std::optional<std::vector<float>> rewardedAdsOrderData;
    std::vector<int> checkedRateShareLevels;

    void CheckRateSharePopUp(int levelNumber) { checkedRateShareLevels.push_back(levelNumber); }
};

} // namespace ls

