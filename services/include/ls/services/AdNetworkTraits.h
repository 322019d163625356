#pragma once
// What sets the three networks apart for the simulation: their names, the events each one
// sends at each step of an ad's life (every network has its own set), which units keep
// themselves loaded, and the forms of their application keys and ad-unit ids.
#include <ls/services/AdNetwork.h>

#include <string>
#include <vector>

namespace ls {

// The network's event names sent at each step, in order; an empty list sends nothing.
struct AdEventSet {
    std::vector<std::string> loaded;     // a load filled
    std::vector<std::string> loadFailed; // a load did not fill (message, code)
    std::vector<std::string> opened;     // the ad took the screen
    std::vector<std::string> ended;      // the ad ran to its end (watched)
    std::vector<std::string> rewarded;   // a rewarded ad was watched (reward name, amount)
    std::vector<std::string> closed;     // the ad left the screen (outcome)
    std::vector<std::string> showFailed; // the ad could not show (message, code)
    std::vector<std::string> clicked;    // the viewer clicked the ad
};

struct AdNetworkTraits {
    enum class KeyForm : int { None, SevenDigits, EightHexDigits };
    enum class UnitForm : int { PlacementName, AdMobUnit };

    std::string name;
    AdEventSet interstitial, rewarded, banner;
    bool interstitialLoadsItself = false; // keeps its units loaded after start-up and each show
    bool rewardedLoadsItself = false;
    KeyForm keyForm = KeyForm::None;
    UnitForm unitForm = UnitForm::PlacementName;

    const AdEventSet& events(AdFormat format) const;
    bool loadsItself(AdFormat format) const;
    // Empty when well-formed, else why not.
    std::string checkKey(const std::string& key) const;
    std::string checkUnit(const std::string& id) const;

    static AdNetworkTraits admob();
    static AdNetworkTraits lumo();
    static AdNetworkTraits ironSource();
};

} // namespace ls
