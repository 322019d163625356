// The configuration reader over a real loopback server: the table of reads, the menu-scene
// check 5 s after every download, hostile servers, pictures in any order, the rate/share check.
#include "ReaderFixture.h"
#include "support/TextFiles.h"

#include <ls/services/StrictNumbers.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace promotest {
namespace {

using ls::AdPictureHolder;
using ls::CorvaneXMLReader;
using testsupport::LoopbackServer;

using testsupport::slurp;

using F = std::vector<float>;

void expectEveryValueRead(const CorvaneXMLReader& r, const std::string& base) {
    EXPECT_EQ(r.MenuAdImageUrl, base + "/menu.png");
    EXPECT_EQ(r.MenuAdImageLink, "https://example.com/menu-ad");
    EXPECT_EQ(r.ExitAdImageUrl, base + "/exit.png");
    EXPECT_EQ(r.ExitAdImageLink, "https://example.com/exit-ad");
    EXPECT_EQ(r.MenuAdActive, 1);
    EXPECT_EQ(r.AdsActive, 7);
    EXPECT_EQ(r.bannerAdsActive, 1);
    EXPECT_FLOAT_EQ(r.LC_delay, 1.5f);
    EXPECT_FLOAT_EQ(r.LF_Delay, 2.25f);
    EXPECT_EQ(r.moreGamesIconsActive, 1);
    EXPECT_EQ(r.internalAdsActive, 1);
    EXPECT_EQ(r.InternalAdsShowFromXML, 3);
    EXPECT_EQ(r.OneSignalId, "0f1e2d3c-4b5a");
    EXPECT_EQ(r.RateLevelNum, "3_8_15");
    EXPECT_EQ(r.RateData, (F{3, 8, 15}));
    EXPECT_EQ(r.RateDescriptionText, "Enjoying the game? Rate it.");
    EXPECT_EQ(r.AdsOrderValue, "0_1_2_3");
    EXPECT_EQ(r.adsOrderData, (F{0, 1, 2, 3}));
    EXPECT_EQ(r.RewardedAdsOrderValue, "2_0_1");
    EXPECT_EQ(r.rewardedAdsOrderData, (F{2, 0, 1}));
    EXPECT_EQ(r.internalAdsOrderValue, "1_0_1_2");
    EXPECT_EQ(r.internalAdsOrderData, (std::vector<int>{1, 0, 1, 2}));
    EXPECT_EQ(r.ShareLevelNum, "5_8_20");
    EXPECT_EQ(r.ShareData, (F{5, 8, 20}));
    EXPECT_EQ(r.ShareDescriptionText, "Share it with your friends.");
    EXPECT_EQ(r.showAdFromIndex, "4");
    EXPECT_EQ(r.MoreGamesImgUrl1, base + "/more1.png");
    EXPECT_EQ(r.MoreGamesImgUrl2, base + "/more2.png");
    EXPECT_EQ(r.MoreGamesImgLink1, "https://example.com/game-1");
    EXPECT_EQ(r.MoreGamesImgLink2, "https://example.com/game-2");
    EXPECT_EQ(r.moreGamesIconUrl_1, base + "/icon1.png");
    EXPECT_EQ(r.moreGamesIconLink_1, "https://example.com/icon-1");
    EXPECT_EQ(r.moreGamesIconUrl_2, base + "/icon2.png");
    EXPECT_EQ(r.moreGamesIconLink_2, "https://example.com/icon-2");
}

void expectDefaults(const CorvaneXMLReader& r) {
    const CorvaneXMLReader fresh;
    EXPECT_EQ(r.MenuAdImageUrl, fresh.MenuAdImageUrl);
    EXPECT_EQ(r.ExitAdImageUrl, "");
    EXPECT_EQ(r.MenuAdImageLink, "");
    EXPECT_EQ(r.ExitAdImageLink, "");
    EXPECT_EQ(r.MenuAdActive, 0);
    EXPECT_EQ(r.AdsActive, 0);
    EXPECT_EQ(r.bannerAdsActive, 0);
    EXPECT_EQ(r.LC_delay, 0);
    EXPECT_EQ(r.LF_Delay, 0);
    EXPECT_EQ(r.moreGamesIconsActive, 0);
    EXPECT_EQ(r.internalAdsActive, 0);
    EXPECT_EQ(r.InternalAdsShowFromXML, 0);
    EXPECT_EQ(r.OneSignalId, "");
    EXPECT_EQ(r.RateLevelNum, "");
    EXPECT_FALSE(r.RateData);
    EXPECT_EQ(r.RateDescriptionText, "");
    EXPECT_EQ(r.AdsOrderValue, "");
    EXPECT_FALSE(r.adsOrderData);
    EXPECT_FALSE(r.rewardedAdsOrderData);
    EXPECT_FALSE(r.internalAdsOrderData);
    EXPECT_EQ(r.ShareLevelNum, "");
    EXPECT_FALSE(r.ShareData);
    EXPECT_EQ(r.ShareDescriptionText, "");
    EXPECT_EQ(r.showAdFromIndex, "");
    EXPECT_EQ(r.MoreGamesImgUrl1, "");
    EXPECT_EQ(r.MoreGamesImgLink2, "");
    EXPECT_EQ(r.moreGamesIconUrl_1, "");
    EXPECT_EQ(r.moreGamesIconLink_2, "");
    EXPECT_FALSE(r.moreGamesIcon1Sprite);
    EXPECT_FALSE(r.moreGamescon2Sprite);
}

struct ReadCase {
    const char* name;
    std::function<std::string(const std::string& full)> document; // from the full document
    std::function<void(ReaderTest&, CorvaneXMLReader&, TestMediator&, const std::string& base)> check;
    const char* menuCall;            // what the menu-scene check asked of the mediator
    std::vector<std::string> logged; // warning lines that must appear
    bool online = true;
    bool emptyLink = false;
};

class ReadTable : public ReaderTest {
public:
    // Public views for the table's checks.
    using ReaderTest::engine;
    using ReaderTest::holder;
    using ReaderTest::shown;
};

TEST_F(ReadTable, EveryRowReadsWhatItCanAndTheMenuCheckFollowsTheDownloadBy5Seconds) {
    auto defaults = [](ReaderTest&, CorvaneXMLReader& r, TestMediator& m, const std::string&) {
        expectDefaults(r);
        EXPECT_EQ(m.AdtoAdDelay, -1);
        for (const auto& h : m.holders) EXPECT_TRUE(h->sprite.empty());
    };
    const std::vector<ReadCase> cases = {
        {"full document",
         [](const std::string& d) { return d; },
         [](ReaderTest& t, CorvaneXMLReader& r, TestMediator& m, const std::string& base) {
             auto& self = static_cast<ReadTable&>(t);
             expectEveryValueRead(r, base);
             EXPECT_EQ(m.AdtoAdDelay, 45);
             EXPECT_EQ(self.shown(self.holder(AdPictureHolder::MenuAdImage)), std::pair(8, 4));
             EXPECT_EQ(self.shown(self.holder(AdPictureHolder::ExitAdImage)), std::pair(6, 3));
             EXPECT_EQ(self.shown(self.holder(AdPictureHolder::MoreGamesImg1)), std::pair(5, 5));
             EXPECT_EQ(self.shown(self.holder(AdPictureHolder::MoreGamesImg2)), std::pair(4, 2));
             EXPECT_EQ(self.shown(r.moreGamesIcon1Sprite), std::pair(3, 3));
             EXPECT_EQ(self.shown(r.moreGamescon2Sprite), std::pair(2, 1));
             // A picture covers its whole image from the lower-left corner, pivot there too.
             EXPECT_EQ(r.moreGamesIcon1Sprite.rect, ls::Vec4(0, 0, 3, 3));
             EXPECT_EQ(r.moreGamesIcon1Sprite.pivot, ls::Vec2(0, 0));
         },
         "CheckMenuAd",
         {}},
        {"numbers joined by commas are no list",
         [](const std::string& d) { return replaced(d, "AdsOrderValue=\"0_1_2_3\"", "AdsOrderValue=\"0,1,2,3\""); },
         [](ReaderTest&, CorvaneXMLReader& r, TestMediator&, const std::string&) {
             EXPECT_EQ(r.AdsOrderValue, "0,1,2,3");
             EXPECT_FALSE(r.adsOrderData);
             EXPECT_EQ(r.rewardedAdsOrderData, (F{2, 0, 1}));
             EXPECT_EQ(r.MenuAdActive, 1);
         },
         "CheckMenuAd",
         {"AdsOrder AdsOrderValue=\"0,1,2,3\" is not a list of decimal numbers joined by \"_\"; adsOrderData stays absent"}},
        {"rate levels 8.0 and 8.5 are decimals",
         [](const std::string& d) { return replaced(d, "RateLevelNum=\"3_8_15\"", "RateLevelNum=\"8.0_8.5\""); },
         [](ReaderTest&, CorvaneXMLReader& r, TestMediator&, const std::string&) {
             EXPECT_EQ(r.RateData, (F{8.0f, 8.5f}));
         },
         "CheckMenuAd",
         {}},
        {"menu ad 2 is off, banner 2 is kept as it is",
         [](const std::string& d) {
             return replaced(replaced(d, "MenuAdActive=\"1\"", "MenuAdActive=\"2\""), "BannerAdsActive=\"1\"", "BannerAdsActive=\"2\"");
         },
         [](ReaderTest&, CorvaneXMLReader& r, TestMediator&, const std::string&) {
             EXPECT_EQ(r.MenuAdActive, 2);
             EXPECT_EQ(r.bannerAdsActive, 2);
         },
         "OpenMenuScene",
         {}},
        {"elements in another order",
         [](const std::string& d) {
             // The lines between the root's tags, last first.
             std::istringstream in(d);
             std::vector<std::string> lines;
             for (std::string l; std::getline(in, l);) lines.push_back(l);
             std::string out = lines[0] + "\n" + lines[1] + "\n";
             std::vector<std::string> body(lines.begin() + 2, lines.end() - 1);
             std::string element;
             std::vector<std::string> elements;
             for (const auto& l : body) {
                 element += l + "\n";
                 if (l.find("/>") != std::string::npos) {
                     elements.push_back(element);
                     element.clear();
                 }
             }
             for (auto it = elements.rbegin(); it != elements.rend(); ++it) out += *it;
             return out + lines.back() + "\n";
         },
         [](ReaderTest&, CorvaneXMLReader& r, TestMediator& m, const std::string& base) {
             expectEveryValueRead(r, base);
             EXPECT_EQ(m.AdtoAdDelay, 45);
         },
         "CheckMenuAd",
         {}},
        {"a missing element and a missing attribute keep their defaults, the rest is read",
         [](const std::string& d) {
             std::string out = replaced(d, "  <RateUs RateLevelNum=\"3_8_15\" RateDescription=\"Enjoying the game? Rate it.\"/>\n", "");
             return replaced(out, " LC_Delay=\"1.5\"", "");
         },
         [](ReaderTest&, CorvaneXMLReader& r, TestMediator& m, const std::string&) {
             EXPECT_EQ(r.RateLevelNum, "");
             EXPECT_FALSE(r.RateData);
             EXPECT_EQ(r.RateDescriptionText, "");
             EXPECT_EQ(r.LC_delay, 0);
             EXPECT_FLOAT_EQ(r.LF_Delay, 2.25f);
             EXPECT_EQ(r.ShareData, (F{5, 8, 20}));
             EXPECT_EQ(m.AdtoAdDelay, 45);
         },
         "CheckMenuAd",
         {"there is no CorvaneGames/RateUs element; its values keep their defaults",
          "AdId_Details has no attribute LC_Delay; LC_delay keeps its default"}},
        {"values that do not convert keep their defaults",
         [](const std::string& d) {
             std::string out = replaced(d, "MenuAdActive=\"1\"", "MenuAdActive=\"yes\"");
             out = replaced(out, "LF_Delay=\"2.25\"", "LF_Delay=\"2,25\"");
             out = replaced(out, "adDelay=\"45\"", "adDelay=\"45s\"");
             return replaced(out, "InternalAdsOrderValue=\"1_0_1_2\"", "InternalAdsOrderValue=\"1_0_1.5\"");
         },
         [](ReaderTest&, CorvaneXMLReader& r, TestMediator& m, const std::string&) {
             EXPECT_EQ(r.MenuAdActive, 0);
             EXPECT_EQ(r.LF_Delay, 0);
             EXPECT_EQ(m.AdtoAdDelay, -1);
             EXPECT_EQ(r.internalAdsOrderValue, "1_0_1.5");
             EXPECT_FALSE(r.internalAdsOrderData);
             EXPECT_FLOAT_EQ(r.LC_delay, 1.5f);
         },
         "OpenMenuScene",
         {"MenuAdActive=\"yes\" is not an integer", "LF_Delay=\"2,25\" is not a decimal number", "adDelay=\"45s\" is not an integer",
          "InternalAdsOrderValue=\"1_0_1.5\" is not a list of integers"}},
        {"not XML",
         [](const std::string&) { return std::string("this is not a document"); },
         defaults,
         "OpenMenuScene",
         {"the document is not read", "there is text outside the root element"}},
        {"another root",
         [](const std::string& d) { return replaced(d, "CorvaneGames>", "OtherGames>"); },
         defaults,
         "OpenMenuScene",
         {"the root element is \"OtherGames\", not CorvaneGames"}},
        {"an entity expansion bomb",
         [](const std::string&) {
             return std::string(
                 "<?xml version=\"1.0\"?>\n<!DOCTYPE CorvaneGames [<!ENTITY a \"aaaaaaaaaa\">"
                 "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>\n"
                 "<CorvaneGames><AdId_Details MenuAdActive=\"1\"/><OneSignalId onesigID=\"&c;\"/></CorvaneGames>\n");
         },
         defaults,
         "OpenMenuScene",
         {"declares a document type (DTD)"}},
        {"offline start", [](const std::string& d) { return d; }, defaults, "OpenMenuScene", {"the device is offline"}, false},
        {"no address configured",
         [](const std::string& d) { return d; },
         defaults,
         "OpenMenuScene",
         {"XMLLink is empty", "no address given"},
         true,
         true},
    };

    for (const ReadCase& k : cases) {
        SCOPED_TRACE(k.name);
        LoopbackServer server;
        const std::string base = server.url("");
        const std::string document = k.document(replaced(kFullDocument, "{B}", base));
        server.serve("/AdsetupXML.xml", document, "text/xml");
        for (const Served& p : kPictures) server.serve(p.path, testsupport::solidPng(p.w, p.h), "image/png");
        setOnline(k.online);

        CorvaneXMLReader& r = start(k.emptyLink ? "" : server.url("/AdsetupXML.xml"));
        EXPECT_EQ(CorvaneXMLReader::mee.get(), &r);
        run(7.5);

        expectMenuCheckFiveSecondsAfterTheDownload(k.menuCall);

        k.check(*this, r, *mediator, base);
        for (const std::string& line : k.logged) EXPECT_TRUE(logged(line)) << "no line with: " << line << "\n" << problemText();
        if (k.logged.empty()) {
            EXPECT_TRUE(problems.empty()) << problemText();
        }
        // A document that arrived is kept as the local copy, byte for byte.
        if (!ls::trace().ofKind("config_document").front().has("reason")) {
            EXPECT_EQ(slurp(dataDir / "AdsetupXML.xml"), document);
        }

        if (!k.online) {
            // The network coming back changes nothing for this run.
            setOnline(true);
            run(10);
            expectDefaults(r);
            EXPECT_EQ(server.hits("/AdsetupXML.xml"), 0);
            EXPECT_EQ(ls::trace().ofKind("config_document").size(), 1u);
        }

        endRow(); // closes the client's connections before the server stops
    }
}

} // namespace
} // namespace promotest
