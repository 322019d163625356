#pragma once
// The remote configuration reader: once per run it downloads the configuration document,
// keeps a local copy, reads its values into the fields below, starts the six picture downloads
// and, 5 s after the download ended, hands the start-up to the menu scene through the ad
// mediator. After each completed level the mediator asks it whether the rate or share popup is
// due. Every failure is a log line; the run goes on with the defaults.
//
// Later scenes reach it through `mee`:
//   if (CorvaneXMLReader* r = CorvaneXMLReader::mee.get()) if (r->MenuAdActive == 1) ...
#include "promo/CorvaneXMLValues.h"

#include <ls/Component.h>
#include <ls/Pictures.h>
#include <ls/Ref.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ls {

class HttpRequest;

// The values the document fills are the fields of CorvaneXMLValues.
class CorvaneXMLReader : public Component, public CorvaneXMLValues {
public:
    static inline Ref<CorvaneXMLReader> mee;
    // --config-url (or a scenario) replaces XMLLink for the run when set.
    static inline std::optional<std::string> linkForThisRun;

    // ---- Settings of the scene object ----
    std::string XMLLink;                        // the document's address: the build's LS_CONFIG_URL (empty by default)
    std::string gameXmlName = "AdsetupXML.xml"; // the local copy in the data folder
    size_t documentByteLimit = 256 * 1024;      // longer documents are refused
    size_t pictureByteLimit = 4 * 1024 * 1024;
    // Pictures longer than this (pixels) are shrunk while they decode: the panels show them at
    // most about this large, and a full-size texture upload would stall the frame that first
    // shows one. 0 keeps them as they are.
    int pictureFitSide = 1024;

    // ---- Filled by the downloads ----
    Picture moreGamesIcon1Sprite, moreGamescon2Sprite; // the downloaded icon pictures

    // The document request, kept while the run lasts.
    std::shared_ptr<HttpRequest> request;

    CorvaneXMLReader();
    // Creation: publishes mee and starts DownloadXmlFromServer.
    void awake() override;

    // Starts the routine that fetches XMLLink and then runs GetXmlData.
    void DownloadXmlFromServer();
    // Reads the finished download (or keeps the defaults), then schedules the menu-scene check.
    void GetXmlData();
    // The menu ad on: CheckMenuAd on the mediator 1 s later; off: the menu scene at once.
    void CheckForMenuScene();
    // Schedules the rate and share popups 1 s later when levelNumber is one of their levels.
    void CheckRateSharePopUp(int levelNumber);

    // The picture downloads, each into its own target.
    void downLoadMenuAdImg(const std::string& url);
    void downLoadExitAdImg(const std::string& url);
    void downLoad_MoreGames1_Img(const std::string& url);
    void downLoad_MoreGames2_Img(const std::string& url);
    void download_MoreGamesIcon_1(const std::string& url);
    void download_MoreGamesIcon_2(const std::string& url);

private:
    // Saves the local copy, reads it back and takes its values.
    void readDocument(const std::string& text);
};

} // namespace ls
