#include "promo/CorvaneXMLReader.h"

#include "play/AdMediator.h"
#include "promo/ConfigurationDocument.h"

#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/Routine.h>
#include <ls/Trace.h>
#include <ls/UI.h>
#include <ls/services/AtomicFile.h>
#include <ls/services/LogText.h>
#include <ls/services/Services.h>
#include <ls/services/XmlDocument.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace ls {

namespace {

const OpName<CorvaneXMLReader> kCheckForMenuScene{"CheckForMenuScene"};

// True when level is one of the list's first three entries.
bool matchesLevel(const std::optional<std::vector<float>>& levels, float level) {
    if (!levels) return false;
    const size_t n = std::min<size_t>(3, levels->size());
    return std::find(levels->begin(), levels->begin() + static_cast<std::ptrdiff_t>(n), level) !=
           levels->begin() + static_cast<std::ptrdiff_t>(n);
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
        logWarning("configuration: " + routine + ": no picture from " + quotedForLog(url) + ": " + reason);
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
    PictureLimits limits;
    limits.fitSide = self->pictureFitSide;
    auto job = services().pictures().decode(req->takeBody(), limits);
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
        const std::string reason = request ? (request->done() ? request->error() : "the request has not finished")
                                           : "nothing was requested";
        logWarning("configuration: no document from " + quotedForLog(XMLLink) + ": " + reason + "; the defaults stay for this run");
        trace().event("config_document").str("url", XMLLink).flag("ok", false).str("reason", reason);
    }
    invoke(kCheckForMenuScene, 5);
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
    ConfigurationHooks hooks;
    hooks.adDelay = [](int seconds) { ads::setAdtoAdDelay(seconds); };
    hooks.startPicture = [this](ConfigurationPicture which, const std::string& url) {
        switch (which) {
        case ConfigurationPicture::MenuAd: downLoadMenuAdImg(url); break;
        case ConfigurationPicture::ExitAd: downLoadExitAdImg(url); break;
        case ConfigurationPicture::MoreGames1: downLoad_MoreGames1_Img(url); break;
        case ConfigurationPicture::MoreGames2: downLoad_MoreGames2_Img(url); break;
        case ConfigurationPicture::MoreGamesIcon1: download_MoreGamesIcon_1(url); break;
        case ConfigurationPicture::MoreGamesIcon2: download_MoreGamesIcon_2(url); break;
        }
    };
    readConfigurationDocument(*doc, file, *this, hooks);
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
    startRoutine(
        PictureDownload(this, "download_MoreGamesIcon_1", url, [](CorvaneXMLReader& r, const Picture& p) { r.moreGamesIcon1Sprite = p; }));
}

void CorvaneXMLReader::download_MoreGamesIcon_2(const std::string& url) {
    startRoutine(
        PictureDownload(this, "download_MoreGamesIcon_2", url, [](CorvaneXMLReader& r, const Picture& p) { r.moreGamescon2Sprite = p; }));
}

} // namespace ls
