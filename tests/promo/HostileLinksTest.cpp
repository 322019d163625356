// Hostile links from the configuration document, read by the document reader and tapped in the
// running game, go through the real desktop opener (posix_spawn of a program with an argument
// array) with a recording program in place of xdg-open: what the allow-list refuses never
// starts anything, what it lets through arrives as one argument byte for byte (no shell ever
// sees it), and every tap is logged with the value made printable. Store addresses built from
// configured names keep each name inside its one query value.
#include "PromoFixture.h"
#include "support/TextFiles.h"

#include "promo/ConfigurationDocument.h"
#include "promo/StoreLinks.h"

#include <ls/services/LogText.h>
#include <ls/services/SpawnUrlOpener.h>
#include <ls/services/XmlDocument.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

using namespace ls;
namespace fs = std::filesystem;

namespace promotest {
namespace {

std::string xmlEscaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '"') out += "&quot;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '\n') out += "&#10;";
        else if (c == '\r') out += "&#13;";
        else out += c;
    }
    return out;
}

// The six links of a document, all set to one value.
std::string documentWithLinks(const std::string& link) {
    const std::string v = xmlEscaped(link);
    return "<CorvaneGames>\n"
           "  <MenuAd MenuAdImageurl=\"\" MenuAdImgLink=\"" +
           v +
           "\"/>\n"
           "  <ExitAd ExitAdImgUrl=\"\" ExitAdImgLink=\"" +
           v +
           "\"/>\n"
           "  <MoreGames MoreGamesImageUrl1=\"\" MoreGamesImageUrl2=\"\" MoreGamesImageLink1=\"" +
           v + "\" MoreGamesImageLink2=\"" + v +
           "\"/>\n"
           "  <MoreGamesIcon_1 MoreGamesIcon_1_Url=\"\" MoreGamesIcon_1_Link=\"" +
           v +
           "\"/>\n"
           "  <MoreGamesIcon_2 MoreGamesIcon_2_Url=\"\" MoreGamesIcon_2_Link=\"" +
           v +
           "\"/>\n"
           "</CorvaneGames>\n";
}

using testsupport::slurp;

class HostileLinksTest : public PromoTest {
protected:
    void SetUp() override {
        PromoTest::SetUp();
        dir = fs::path(LS_TEST_BINARY_DIR) / "promo_hostile" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Stands in for xdg-open: one line with the number of arguments, then one line each.
        recorder = dir / "open-recorder";
        std::ofstream(recorder) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> \"$(dirname \"$0\")/opened\"\n";
        fs::permissions(recorder, fs::perms::owner_all);
        previousSink = setLogSink([this](LogLevel level, const std::string& line) {
            logLines.push_back(line);
            if (level == LogLevel::Error) errors.push_back(line);
        });
    }
    void TearDown() override {
        setLogSink(previousSink);
        PromoTest::TearDown();
    }
    // The recorder's lines so far, waiting (up to 5 s) until there are at least `atLeast`.
    std::vector<std::string> recorded(size_t atLeast) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::vector<std::string> lines;
        do {
            lines.clear();
            std::istringstream in(slurp(dir / "opened"));
            for (std::string l; std::getline(in, l);) lines.push_back(l);
            if (lines.size() >= atLeast) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (std::chrono::steady_clock::now() < until);
        return lines;
    }

    fs::path dir, recorder;
    std::vector<std::string> logLines;
    LogSink previousSink;
};

TEST_F(HostileLinksTest, DocumentLinksThroughTheRealOpenerStartNothingUnsafeAndAreLogged) {
    config.moreGamesIconsActive = 1;
    startAccepted();
    open("Menu");
    services().urlOpenerImpl = std::make_unique<SpawnUrlOpener>(recorder.string());
    errors.clear(); // the start-up's note that there is no configuration address
    const fs::path marker = dir / "pwned";

    struct Row {
        std::string link;
        bool opens;
    };
    const std::vector<Row> rows = {
        {"https://example.com/a link with spaces", false},
        {"https://example.com/\"quoted\"", false},
        {"https://example.com/<b>", false},
        {"https://example.com/?a=1&b=2", true},
        {"https://example.com/page#top", true},
        {"https://example.com/it's", true},
        {"https://example.com/?q=1;touch$IFS" + marker.string() + "&&touch$IFS" + marker.string(), true},
        {"https://example.com/`touch$IFS" + marker.string() + "`", false},
        {"javascript:alert(document.cookie)", false},
        {"JavaScript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://example.com/\r\nSet-Cookie:x=1", false},
        {"https://example.com/" + std::string(10 * 1024, 'x'), false},
        {"", false},
    };
    // The taps that open a document link, in turn.
    const std::vector<std::pair<std::string, std::function<void()>>> taps = {
        {"menu ad",
         [&] {
             reopen("MenuAd");
             ASSERT_TRUE(click(kPanels + "MenuAd/Window/Picture"));
         }},
        {"exit ad",
         [&] {
             reopen("ExitPopUp");
             ASSERT_TRUE(click(kPanels + "ExitPopUp/Window/Picture"));
             panel("ExitPopUp").setActive(false);
         }},
        {"more-games popup 1",
         [&] {
             reopen("MoreGamesPopup");
             ASSERT_TRUE(click(kPanels + "MoreGamesPopup/Window/Game1"));
         }},
        {"more-games popup 2", [&] { ASSERT_TRUE(click(kPanels + "MoreGamesPopup/Window/Game2")); }},
        {"more-games icon 1", [&] { ASSERT_TRUE(click("/Canvas/MainMenu/MoreGames/Icon1")); }},
        {"more-games icon 2", [&] { ASSERT_TRUE(click("/Canvas/MainMenu/MoreGames/Icon2")); }},
    };

    std::vector<std::string> expected; // the recorder's lines
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const auto& [what, tap] = taps[i % taps.size()];
        SCOPED_TRACE(what + ": " + printableForLog(row.link, 80));

        // The document as the reader reads it.
        std::string error;
        const auto doc = XmlDocument::loadText(documentWithLinks(row.link), "hostile.xml", error);
        ASSERT_TRUE(doc) << error;
        CorvaneXMLValues values = config;
        ASSERT_TRUE(readConfigurationDocument(*doc, "hostile.xml", values, {}));
        ASSERT_EQ(values.MenuAdImageLink, row.link);
        ASSERT_EQ(values.moreGamesIconLink_2, row.link);
        static_cast<CorvaneXMLValues&>(reader()) = values;

        clearTrace();
        logLines.clear();
        tap();
        const auto opened = events("url_open");
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].str("url"), row.link);
        EXPECT_EQ(opened[0].num("allowed"), row.opens ? 1 : 0);
        if (row.opens) {
            expected.push_back("1");
            expected.push_back(row.link);
        }
        EXPECT_EQ(recorded(expected.size()), expected) << "what the opener started";

        // Logged: the tap with the value, and the refusal with its reason; printable and short.
        ASSERT_FALSE(logLines.empty());
        EXPECT_NE(logLines[0].find("promo: " + what + " opens \""), std::string::npos) << logLines[0];
        bool refusal = false;
        for (const std::string& l : logLines) {
            refusal |= l.find("url: refused") != std::string::npos;
            EXPECT_LT(l.size(), 600u) << l.substr(0, 200);
            for (unsigned char c : l) ASSERT_GE(c, 0x20) << l;
        }
        EXPECT_EQ(refusal, !row.opens);
    }
    EXPECT_FALSE(fs::exists(marker)) << "a shell ran a link";
    for (const std::string& e : errors) ADD_FAILURE() << e;
}

// Package and publisher names become one percent-encoded query value; a host that is not a
// plain host name gives no address at all, which the opener refuses.
TEST_F(HostileLinksTest, StoreAddressesKeepEachNameInItsOwnQueryValue) {
    const std::string details = "https://play.google.com/store/apps/details?id=";
    struct Row {
        std::string host, name;
        bool developer;
        std::string url;
    };
    const std::vector<Row> rows = {
        {"play.google.com", "com.example.game", false, details + "com.example.game"},
        {"play.google.com", "com.x&id=evil", false, details + "com.x%26id%3Devil"},
        {"play.google.com", "com.x#frag", false, details + "com.x%23frag"},
        {"play.google.com", "a b+c", false, details + "a+b%2Bc"},
        {"play.google.com", "../../x?y", false, details + "..%2F..%2Fx%3Fy"},
        {"play.google.com", "caf\xc3\xa9", false, details + "caf%C3%A9"},
        {"play.google.com", "Corvane Games", true, "https://play.google.com/store/apps/developer?id=Corvane+Games"},
        {"store.example.com", "x", false, "https://store.example.com/store/apps/details?id=x"},
        {"evil.example.com/path", "x", false, ""},
        {"evil.example.com?id=y", "x", false, ""},
        {"user@evil.example.com", "x", false, ""},
        {"evil.example.com:8080", "x", false, ""},
        {"-evil.example.com", "x", false, ""},
        {"evil..example.com", "x", false, ""},
        {"", "x", false, ""},
        {std::string(64, 'a') + ".com", "x", false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.host + " " + row.name);
        const std::string url = row.developer ? storeDeveloperPage(row.host, row.name) : storeDetailsPage(row.host, row.name);
        EXPECT_EQ(url, row.url);
        EXPECT_EQ(services().urlOpener().open(url), !row.url.empty());
    }
}

} // namespace
} // namespace promotest
