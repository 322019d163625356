#include "promo/ConfigurationDocument.h"

#include <ls/Log.h>
#include <ls/services/LogText.h>
#include <ls/services/StrictNumbers.h>
#include <ls/services/XmlDocument.h>

#include <cstdio>

namespace ls {

namespace {

constexpr const char* kRoot = "CorvaneGames";

// Reads the table's values out of one document; every value that is missing or does not
// convert keeps its default and is named in a log line.
class DocumentValues {
public:
    DocumentValues(const XmlDocument& doc, std::string file) : doc_(doc), file_(std::move(file)) {}

    XmlElement element(const char* child) {
        const std::string path = std::string(kRoot) + "/" + child;
        XmlElement e = doc_.element(path.c_str());
        if (!e) note("there is no " + path + " element; its values keep their defaults");
        return e;
    }
    // The attribute's text, or nullopt (noted) when it is missing.
    std::optional<std::string> attribute(const XmlElement& e, const char* attr, const char* field) {
        if (!e) return std::nullopt;
        auto v = e.attribute(attr);
        if (!v) note(std::string(e.name()) + " has no attribute " + attr + "; " + field + " keeps its default");
        return v;
    }
    void text(const XmlElement& e, const char* attr, std::string& out, const char* field) {
        if (auto v = attribute(e, attr, field)) out = *v;
    }
    // The converted attribute, or nullopt (noted) when it is missing or does not convert.
    template <class Convert>
    auto number(const XmlElement& e, const char* attr, const char* field, Convert convert, const char* what) -> decltype(convert("")) {
        const auto v = attribute(e, attr, field);
        if (!v) return std::nullopt;
        const auto n = convert(*v);
        if (!n) note(std::string(e.name()) + " " + attr + "=" + quotedForLog(*v) + " is not " + what + "; " + field + " keeps its default");
        return n;
    }
    std::optional<int> integer(const XmlElement& e, const char* attr, const char* field) {
        return number(e, attr, field, parseStrictInt, "an integer");
    }
    void integer(const XmlElement& e, const char* attr, int& out, const char* field) {
        if (const auto n = integer(e, attr, field)) out = *n;
    }
    void decimal(const XmlElement& e, const char* attr, float& out, const char* field) {
        if (const auto n = number(e, attr, field, parseStrictDecimal, "a decimal number")) out = *n;
    }
    // The raw text, and the list when every piece converts.
    template <class T, class Convert>
    void list(const XmlElement& e, const char* attr, std::string& raw, std::optional<std::vector<T>>& out, const char* field,
              Convert convert, const char* what) {
        const auto v = attribute(e, attr, field);
        if (!v) return;
        raw = *v;
        if (auto l = convert(*v)) out = std::move(*l);
        else
            note(std::string(e.name()) + " " + attr + "=" + quotedForLog(*v) + " is not a list of " + what + " joined by \"_\"; " + field +
                 " stays absent");
    }
    void decimals(const XmlElement& e, const char* attr, std::string& raw, std::optional<std::vector<float>>& out, const char* field) {
        list(e, attr, raw, out, field, parseUnderscoreDecimals, "decimal numbers");
    }
    void integers(const XmlElement& e, const char* attr, std::string& raw, std::optional<std::vector<int>>& out, const char* field) {
        list(e, attr, raw, out, field, parseUnderscoreInts, "integers");
    }

private:
    void note(const std::string& what) { logWarning("configuration " + file_ + ": " + what); }
    const XmlDocument& doc_;
    std::string file_;
};

std::string describeList(const std::optional<std::vector<float>>& l) {
    if (!l) return "absent";
    std::string s;
    for (float v : *l) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%s%g", s.empty() ? "" : "_", static_cast<double>(v));
        s += buf;
    }
    return s;
}

} // namespace

bool readConfigurationDocument(const XmlDocument& doc, const std::string& file, CorvaneXMLValues& out, const ConfigurationHooks& hooks) {
    auto start = [&hooks](ConfigurationPicture which, const std::string& url) {
        if (hooks.startPicture) hooks.startPicture(which, url);
    };
    if (std::string(doc.root().name()) != kRoot) {
        logWarning("configuration " + file + ": the root element is " + quotedForLog(doc.root().name()) + ", not " + kRoot +
                   "; the defaults stay for this run");
        return false;
    }

    DocumentValues v(doc, file);
    const XmlElement menuAd = v.element("MenuAd");
    v.text(menuAd, "MenuAdImageurl", out.MenuAdImageUrl, "MenuAdImageUrl");
    v.text(menuAd, "MenuAdImgLink", out.MenuAdImageLink, "MenuAdImageLink");
    start(ConfigurationPicture::MenuAd, out.MenuAdImageUrl);

    const XmlElement exitAd = v.element("ExitAd");
    v.text(exitAd, "ExitAdImgUrl", out.ExitAdImageUrl, "ExitAdImageUrl");
    v.text(exitAd, "ExitAdImgLink", out.ExitAdImageLink, "ExitAdImageLink");
    start(ConfigurationPicture::ExitAd, out.ExitAdImageUrl);

    const XmlElement details = v.element("AdId_Details");
    v.integer(details, "MenuAdActive", out.MenuAdActive, "MenuAdActive");
    v.integer(details, "AdsActive", out.AdsActive, "AdsActive");
    v.integer(details, "BannerAdsActive", out.bannerAdsActive, "bannerAdsActive");
    if (const auto adDelay = v.integer(details, "adDelay", "the ad mediator's AdtoAdDelay")) {
        if (hooks.adDelay) hooks.adDelay(*adDelay);
    }
    v.decimal(details, "LC_Delay", out.LC_delay, "LC_delay");
    v.decimal(details, "LF_Delay", out.LF_Delay, "LF_Delay");
    v.integer(details, "MoreGameIconsActive", out.moreGamesIconsActive, "moreGamesIconsActive");
    v.integer(details, "internalAdsActive", out.internalAdsActive, "internalAdsActive");
    v.integer(details, "InternalAdsShowFromXML", out.InternalAdsShowFromXML, "InternalAdsShowFromXML");

    v.text(v.element("OneSignalId"), "onesigID", out.OneSignalId, "OneSignalId");
    if (!out.OneSignalId.empty()) logInfo("configuration: OneSignalId " + quotedForLog(out.OneSignalId));

    const XmlElement rate = v.element("RateUs");
    v.decimals(rate, "RateLevelNum", out.RateLevelNum, out.RateData, "RateData");
    v.text(rate, "RateDescription", out.RateDescriptionText, "RateDescriptionText");

    v.decimals(v.element("AdsOrder"), "AdsOrderValue", out.AdsOrderValue, out.adsOrderData, "adsOrderData");
    v.decimals(v.element("RewardedAdsOrder"), "RewardedAdsOrderValue", out.RewardedAdsOrderValue, out.rewardedAdsOrderData,
               "rewardedAdsOrderData");
    v.integers(v.element("InternalAdsOrder"), "InternalAdsOrderValue", out.internalAdsOrderValue, out.internalAdsOrderData,
               "internalAdsOrderData");

    const XmlElement share = v.element("ShareUs");
    v.decimals(share, "ShareLevelNum", out.ShareLevelNum, out.ShareData, "ShareData");
    v.text(share, "ShareDescription", out.ShareDescriptionText, "ShareDescriptionText");

    v.text(v.element("ShowAdFrom"), "showAdFromIndex", out.showAdFromIndex, "showAdFromIndex");

    const XmlElement moreGames = v.element("MoreGames");
    v.text(moreGames, "MoreGamesImageUrl1", out.MoreGamesImgUrl1, "MoreGamesImgUrl1");
    v.text(moreGames, "MoreGamesImageUrl2", out.MoreGamesImgUrl2, "MoreGamesImgUrl2");
    v.text(moreGames, "MoreGamesImageLink1", out.MoreGamesImgLink1, "MoreGamesImgLink1");
    v.text(moreGames, "MoreGamesImageLink2", out.MoreGamesImgLink2, "MoreGamesImgLink2");
    start(ConfigurationPicture::MoreGames1, out.MoreGamesImgUrl1);
    start(ConfigurationPicture::MoreGames2, out.MoreGamesImgUrl2);

    const XmlElement icon1 = v.element("MoreGamesIcon_1");
    v.text(icon1, "MoreGamesIcon_1_Url", out.moreGamesIconUrl_1, "moreGamesIconUrl_1");
    v.text(icon1, "MoreGamesIcon_1_Link", out.moreGamesIconLink_1, "moreGamesIconLink_1");
    start(ConfigurationPicture::MoreGamesIcon1, out.moreGamesIconUrl_1);

    const XmlElement icon2 = v.element("MoreGamesIcon_2");
    v.text(icon2, "MoreGamesIcon_2_Url", out.moreGamesIconUrl_2, "moreGamesIconUrl_2");
    v.text(icon2, "MoreGamesIcon_2_Link", out.moreGamesIconLink_2, "moreGamesIconLink_2");
    start(ConfigurationPicture::MoreGamesIcon2, out.moreGamesIconUrl_2);

    logInfo("configuration read from " + file + ": menu ad " + std::to_string(out.MenuAdActive) + ", banner " +
            std::to_string(out.bannerAdsActive) + ", interstitial order " + describeList(out.adsOrderData) + ", rate levels " +
            describeList(out.RateData) + ", share levels " + describeList(out.ShareData));
    return true;
}

} // namespace ls
