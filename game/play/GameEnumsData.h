#pragma once
// Key names of the gift-task flags, the rate/share flags, and the ad layer's in-memory counters
// (these start again from their initial values at every launch).
#include "play/PrefInt.h"

#include <string>

namespace ls {

struct GameEnumsData {
    static inline std::string isFbLike = "isFbLike";
    static inline std::string isShare = "isShare";
    static inline std::string isSubscribe = "isSubscribe";

    static inline int showAdFromIndex = 1;
    static inline int adsOrder = 0;
    static inline int rewardedAdsOrder = 0;
    static inline int internalAdsOrder = 0;

    static inline const PrefInt isRadeDone{"ratedone"};
    static inline const PrefInt isShareDone{"sharedone"};
};

} // namespace ls
