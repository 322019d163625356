#include <ls/services/AdNetworkTraits.h>

#include <algorithm>
#include <cctype>

namespace ls {

namespace {

// AdMob ad-unit ids: this prefix, a 16-digit publisher number, a slash, a 10-digit unit number.
constexpr std::string_view kAdMobUnitPrefix = "ca-app-pub-";
constexpr size_t kAdMobPublisherDigits = 16, kAdMobUnitDigits = 10;
constexpr size_t kMaxPlacementLength = 64;

bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool lowerHex(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); });
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

} // namespace

const char* adFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::Banner: return "banner";
    }
    return "?";
}

const char* adOutcomeName(AdOutcome outcome) {
    switch (outcome) {
    case AdOutcome::Watched: return "watched";
    case AdOutcome::Skipped: return "skipped";
    case AdOutcome::Failed: return "failed";
    }
    return "?";
}

const AdEventSet& AdNetworkTraits::events(AdFormat format) const {
    return format == AdFormat::Rewarded ? rewarded : format == AdFormat::Banner ? banner : interstitial;
}

bool AdNetworkTraits::loadsItself(AdFormat format) const {
    return format == AdFormat::Rewarded ? rewardedLoadsItself : format == AdFormat::Interstitial && interstitialLoadsItself;
}

std::string AdNetworkTraits::checkKey(const std::string& key) const {
    switch (keyForm) {
    case KeyForm::None: return {};
    case KeyForm::SevenDigits:
        if (key.size() == 7 && allDigits(key)) return {};
        return "the game id " + quoted(key) + " is not 7 digits";
    case KeyForm::EightHexDigits:
        if (key.size() == 8 && lowerHex(key)) return {};
        return "the app key " + quoted(key) + " is not 8 lower-case hexadecimal characters";
    }
    return {};
}

std::string AdNetworkTraits::checkUnit(const std::string& id) const {
    if (unitForm == UnitForm::PlacementName) {
        const bool ok = !id.empty() && id.size() <= kMaxPlacementLength &&
                        std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
        return ok ? std::string() : "the placement name " + quoted(id) + " is not 1 to 64 letters, digits or underscores";
    }
    const std::string_view s = id;
    const size_t slash = kAdMobUnitPrefix.size() + kAdMobPublisherDigits;
    const bool ok = s.size() == slash + 1 + kAdMobUnitDigits && s.substr(0, kAdMobUnitPrefix.size()) == kAdMobUnitPrefix &&
                    allDigits(s.substr(kAdMobUnitPrefix.size(), kAdMobPublisherDigits)) && s[slash] == '/' &&
                    allDigits(s.substr(slash + 1));
    return ok ? std::string()
              : "the ad-unit id " + quoted(id) + " is not of the form " + std::string(kAdMobUnitPrefix) + "<16 digits>/<10 digits>";
}

AdNetworkTraits AdNetworkTraits::admob() {
    AdNetworkTraits t;
    t.name = "AdMob";
    t.unitForm = UnitForm::AdMobUnit;
    t.interstitial = {{"loaded"}, {"failedToLoad"}, {"opening"}, {}, {}, {"closed"}, {}, {"leavingApplication"}};
    t.rewarded = {{"loaded"}, {"failedToLoad"}, {"opening", "started"}, {}, {"rewarded"}, {"closed"}, {}, {"leavingApplication"}};
    t.banner = {{"loaded"}, {"failedToLoad"}, {}, {}, {}, {}, {}, {"opening", "leavingApplication", "closed"}};
    return t;
}

AdNetworkTraits AdNetworkTraits::lumo() {
    AdNetworkTraits t;
    t.name = "Lumo Ads";
    t.keyForm = KeyForm::SevenDigits;
    t.interstitialLoadsItself = t.rewardedLoadsItself = true;
    const AdEventSet placement{{"ready"}, {"error"}, {"start"}, {}, {}, {"finish"}, {"finish"}, {}};
    t.interstitial = t.rewarded = t.banner = placement;
    return t;
}

AdNetworkTraits AdNetworkTraits::ironSource() {
    AdNetworkTraits t;
    t.name = "IronSource";
    t.keyForm = KeyForm::EightHexDigits;
    t.rewardedLoadsItself = true;
    t.interstitial = {{"ready"}, {"loadFailed"}, {"opened", "showSucceeded"}, {}, {}, {"closed"}, {"showFailed"}, {"clicked"}};
    // Availability is reported only when it changes: a failed load of an unavailable video is silent.
    t.rewarded = {{"availabilityChanged"}, {},         {"opened", "started", "availabilityChanged"}, {"ended"}, {"rewarded"}, {"closed"},
                  {"showFailed"},          {"clicked"}};
    t.banner = t.interstitial;
    return t;
}

} // namespace ls
