#include "promo/CorvaneXMLReader.h"

#include "play/AdMediator.h"

#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/Routine.h>
#include <ls/Trace.h>
#include <ls/UI.h>
#include <ls/services/AtomicFile.h>
#include <ls/services/LogText.h>
#include <ls/services/Services.h>
#include <ls/services/StrictNumbers.h>
#include <ls/services/XmlDocument.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace ls {

namespace {

constexpr const char* kRoot = "CorvaneGames";

std::string inQuotes(const std::string& text) { return "\"" + printableForLog(text, 120) + "\""; }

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
        if (!n) note(std::string(e.name()) + " " + attr + "=" + inQuotes(*v) + " is not " + what + "; " + field + " keeps its default");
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
        else note(std::string(e.name()) + " " + attr + "=" + inQuotes(*v) + " is not a list of " + what + " joined by \"_\"; " + field +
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

// True when level is one of the list's first three entries.
bool matchesLevel(const std::optional<std::vector<float>>& levels, float level) {
    if (!levels) return false;
    const size_t n = std::min<size_t>(3, levels->size());
    return std::find(levels->begin(), levels->begin() + static_cast<std::ptrdiff_t>(n), level) != levels->begin() + static_cast<std::ptrdiff_t>(n);
}

// Where a picture routine puts its picture.
using PictureTarget = std::function<void(CorvaneXMLReader&, const Picture&)>;

PictureTarget intoHolder(AdPictureHolder holder, const char* name) {
    return [holder, name](CorvaneXMLReader&, const Picture& p) {
        if (Image* image = ads::pictureHolder(holder)) image->sprite = p.sprite;
        else logWarning(std::string("configuration: no ad mediator panel to show the picture in (") + name + ")");
    };
}

// One picture download: fetch, decode off the main thread, then make it a picture.
Routine PictureDownload(CorvaneXMLReader* self, std::string routine, std::string url, PictureTarget target) {
    auto failed = [&](const std::string& reason) {
        logWarning("configuration: " + routine + ": no picture from " + inQuotes(url) + ": " + reason);
        trace().event("config_picture").str("routine", routine).flag("ok", false).str("reason", reason);
    };
    // Named waits: GCC 12 destroys a temporary in a co_await expression twice.
    auto req = services().http().get(url, self->pictureByteLimit);
    const WaitUntil downloaded{[req] { return req->done(); }};
    co_await downloaded;
    if (!req->ok()) {
        failed(req->error());
        co_return;
    }
    auto job = services().pictures().decode(req->body());
    const WaitUntil decoded{[job] { return job->done(); }};
    co_await decoded;
    if (!job->ok()) {
        failed(job->error());
        co_return;
    }
    const Picture picture = self->engine().pictures().add(routine, job->pixels());
    target(*self, picture);
    trace()
        .event("config_picture")
        .str("routine", routine)
        .flag("ok", true)
        .integer("width", static_cast<int64_t>(picture.rect.z))
        .integer("height", static_cast<int64_t>(picture.rect.w));
}

Routine DownloadXml(CorvaneXMLReader* self) {
    self->request = services().http().get(self->XMLLink, self->documentByteLimit);
    auto req = self->request;
    const WaitUntil downloaded{[req] { return req->done(); }};
    co_await downloaded;
    self->GetXmlData();
}

} // namespace

// The build's configuration address (CMake option LS_CONFIG_URL, empty by default).
#ifndef LS_CONFIG_URL
#define LS_CONFIG_URL ""
#endif

CorvaneXMLReader::CorvaneXMLReader() : XMLLink(LS_CONFIG_URL) {}

void CorvaneXMLReader::awake() {
    mee = this;
    if (linkForThisRun) XMLLink = *linkForThisRun;
    if (XMLLink.empty()) logError("configuration: XMLLink is empty; the game runs without a configuration document");
    DownloadXmlFromServer();
}

void CorvaneXMLReader::DownloadXmlFromServer() { startRoutine(DownloadXml(this)); }

void CorvaneXMLReader::GetXmlData() {
    if (request && request->done() && request->error().empty()) {
        trace().event("config_document").str("url", XMLLink).flag("ok", true);
        readDocument(request->body());
    } else {
        const std::string reason = request ? (request->done() ? request->error() : "the request has not finished") : "nothing was requested";
        logWarning("configuration: no document from " + inQuotes(XMLLink) + ": " + reason + "; the defaults stay for this run");
        trace().event("config_document").str("url", XMLLink).flag("ok", false).str("reason", reason);
    }
    invoke("CheckForMenuScene", 5);
}

void CorvaneXMLReader::readDocument(const std::string& text) {
    // The local copy replaces any earlier one; the document is read back from it. Headless runs
    // without a data folder keep nothing on disk and read the text as it came.
    std::string error;
    std::unique_ptr<XmlDocument> doc;
    std::string file = gameXmlName;
    if (!engine().dataDir().empty()) {
        const std::string path = (std::filesystem::path(engine().dataDir()) / gameXmlName).string();
        if (writeFileAtomically(path, text, error)) {
            file = path;
            doc = XmlDocument::loadFile(path, error);
        } else {
            logWarning("configuration: the local copy is not saved (" + error + "); the document is read as it came");
            doc = XmlDocument::loadText(text, gameXmlName, error);
        }
    } else {
        doc = XmlDocument::loadText(text, gameXmlName, error);
    }
    if (!doc) {
        logWarning("configuration: the document is not read: " + error + "; the defaults stay for this run");
        return;
    }
    if (std::string(doc->root().name()) != kRoot) {
        logWarning("configuration " + file + ": the root element is " + inQuotes(doc->root().name()) + ", not " + kRoot +
                   "; the defaults stay for this run");
        return;
    }

    DocumentValues v(*doc, file);
    const XmlElement menuAd = v.element("MenuAd");
    v.text(menuAd, "MenuAdImageurl", MenuAdImageUrl, "MenuAdImageUrl");
    v.text(menuAd, "MenuAdImgLink", MenuAdImageLink, "MenuAdImageLink");
    downLoadMenuAdImg(MenuAdImageUrl);

    const XmlElement exitAd = v.element("ExitAd");
    v.text(exitAd, "ExitAdImgUrl", ExitAdImageUrl, "ExitAdImageUrl");
    v.text(exitAd, "ExitAdImgLink", ExitAdImageLink, "ExitAdImageLink");
    downLoadExitAdImg(ExitAdImageUrl);

    const XmlElement details = v.element("AdId_Details");
    v.integer(details, "MenuAdActive", MenuAdActive, "MenuAdActive");
    v.integer(details, "AdsActive", AdsActive, "AdsActive");
    v.integer(details, "BannerAdsActive", bannerAdsActive, "bannerAdsActive");
    if (const auto adDelay = v.integer(details, "adDelay", "the ad mediator's AdtoAdDelay")) ads::setAdtoAdDelay(*adDelay);
    v.decimal(details, "LC_Delay", LC_delay, "LC_delay");
    v.decimal(details, "LF_Delay", LF_Delay, "LF_Delay");
    v.integer(details, "MoreGameIconsActive", moreGamesIconsActive, "moreGamesIconsActive");
    v.integer(details, "internalAdsActive", internalAdsActive, "internalAdsActive");
    v.integer(details, "InternalAdsShowFromXML", InternalAdsShowFromXML, "InternalAdsShowFromXML");

    v.text(v.element("OneSignalId"), "onesigID", OneSignalId, "OneSignalId");
    if (!OneSignalId.empty()) logInfo("configuration: OneSignalId " + inQuotes(OneSignalId));

    const XmlElement rate = v.element("RateUs");
    v.decimals(rate, "RateLevelNum", RateLevelNum, RateData, "RateData");
    v.text(rate, "RateDescription", RateDescriptionText, "RateDescriptionText");

    v.decimals(v.element("AdsOrder"), "AdsOrderValue", AdsOrderValue, adsOrderData, "adsOrderData");
    v.decimals(v.element("RewardedAdsOrder"), "RewardedAdsOrderValue", RewardedAdsOrderValue, rewardedAdsOrderData,
               "rewardedAdsOrderData");
    v.integers(v.element("InternalAdsOrder"), "InternalAdsOrderValue", internalAdsOrderValue, internalAdsOrderData,
               "internalAdsOrderData");

    const XmlElement share = v.element("ShareUs");
    v.decimals(share, "ShareLevelNum", ShareLevelNum, ShareData, "ShareData");
    v.text(share, "ShareDescription", ShareDescriptionText, "ShareDescriptionText");

    v.text(v.element("ShowAdFrom"), "showAdFromIndex", showAdFromIndex, "showAdFromIndex");

    const XmlElement moreGames = v.element("MoreGames");
    v.text(moreGames, "MoreGamesImageUrl1", MoreGamesImgUrl1, "MoreGamesImgUrl1");
    v.text(moreGames, "MoreGamesImageUrl2", MoreGamesImgUrl2, "MoreGamesImgUrl2");
    v.text(moreGames, "MoreGamesImageLink1", MoreGamesImgLink1, "MoreGamesImgLink1");
    v.text(moreGames, "MoreGamesImageLink2", MoreGamesImgLink2, "MoreGamesImgLink2");
    downLoad_MoreGames1_Img(MoreGamesImgUrl1);
    downLoad_MoreGames2_Img(MoreGamesImgUrl2);

    const XmlElement icon1 = v.element("MoreGamesIcon_1");
    v.text(icon1, "MoreGamesIcon_1_Url", moreGamesIconUrl_1, "moreGamesIconUrl_1");
    v.text(icon1, "MoreGamesIcon_1_Link", moreGamesIconLink_1, "moreGamesIconLink_1");
    download_MoreGamesIcon_1(moreGamesIconUrl_1);

    const XmlElement icon2 = v.element("MoreGamesIcon_2");
    v.text(icon2, "MoreGamesIcon_2_Url", moreGamesIconUrl_2, "moreGamesIconUrl_2");
    v.text(icon2, "MoreGamesIcon_2_Link", moreGamesIconLink_2, "moreGamesIconLink_2");
    download_MoreGamesIcon_2(moreGamesIconUrl_2);

    logInfo("configuration read from " + file + ": menu ad " + std::to_string(MenuAdActive) + ", banner " + std::to_string(bannerAdsActive) +
            ", interstitial order " + describeList(adsOrderData) + ", rate levels " + describeList(RateData) + ", share levels " +
            describeList(ShareData));
}

void CorvaneXMLReader::CheckForMenuScene() {
    trace().event("config_menu_check").integer("MenuAdActive", MenuAdActive);
    if (!ads::mediatorExists()) logWarning("configuration: menu-scene check: there is no ad mediator to open the menu scene");
    if (MenuAdActive == 1) ads::invokeLater("CheckMenuAd", 1);
    else ads::OpenMenuScene();
}

void CorvaneXMLReader::CheckRateSharePopUp(int levelNumber) {
    if (!ads::InternetRechability()) return;
    const float level = static_cast<float>(levelNumber);
    if (matchesLevel(RateData, level)) ads::invokeLater("ShowRatePopup", 1);
    if (matchesLevel(ShareData, level)) ads::invokeLater("ShowSharePopup", 1);
}

void CorvaneXMLReader::downLoadMenuAdImg(const std::string& url) {
    startRoutine(PictureDownload(this, "downLoadMenuAdImg", url, intoHolder(AdPictureHolder::MenuAdImage, "MenuAdImage")));
}

void CorvaneXMLReader::downLoadExitAdImg(const std::string& url) {
    startRoutine(PictureDownload(this, "downLoadExitAdImg", url, intoHolder(AdPictureHolder::ExitAdImage, "ExitAdImage")));
}

void CorvaneXMLReader::downLoad_MoreGames1_Img(const std::string& url) {
    startRoutine(PictureDownload(this, "downLoad_MoreGames1_Img", url, intoHolder(AdPictureHolder::MoreGamesImg1, "MoreGamesImg1")));
}

void CorvaneXMLReader::downLoad_MoreGames2_Img(const std::string& url) {
    startRoutine(PictureDownload(this, "downLoad_MoreGames2_Img", url, intoHolder(AdPictureHolder::MoreGamesImg2, "MoreGamesImg2")));
}

void CorvaneXMLReader::download_MoreGamesIcon_1(const std::string& url) {
    startRoutine(PictureDownload(this, "download_MoreGamesIcon_1", url,
                                 [](CorvaneXMLReader& r, const Picture& p) { r.moreGamesIcon1Sprite = p; }));
}

void CorvaneXMLReader::download_MoreGamesIcon_2(const std::string& url) {
    startRoutine(PictureDownload(this, "download_MoreGamesIcon_2", url,
                                 [](CorvaneXMLReader& r, const Picture& p) { r.moreGamescon2Sprite = p; }));
}

} // namespace ls
