// Hostile servers: every case ends in a clear log line, the defaults stay where nothing could be
// read, and the start-up goes on to the menu-scene check 5 s after the download ended.
#include "ReaderFixture.h"

#include <functional>

namespace promotest {
namespace {

using ls::AdPictureHolder;
using testsupport::LoopbackServer;

struct HostileCase {
    const char* name;
    // Sets up the server (the first handler of a path answers); returns the reader's address.
    std::function<std::string(LoopbackServer&)> setup;
    const char* logged;        // a warning line holds this
    bool documentRead = false; // the document itself arrived (a picture is the hostile part)
    LoopbackServer::Tls tls = LoopbackServer::Tls::Off;
};

std::string doc(LoopbackServer& s) { return s.url("/AdsetupXML.xml"); }

TEST_F(ReaderTest, HostileServersEndInALogLineAndTheStartUpGoesOn) {
    const std::vector<HostileCase> cases = {
        {"not found",
         [](LoopbackServer& s) {
             s.serve("/AdsetupXML.xml", "no", "text/html", 404);
             return doc(s);
         },
         "no document from \"http://127.0.0.1:"},
        {"server error",
         [](LoopbackServer& s) {
             s.serve("/AdsetupXML.xml", "oops", "text/html", 500);
             return doc(s);
         },
         "the server answered HTTP 500; the defaults stay for this run"},
        {"body stops half way",
         [](LoopbackServer& s) {
             s.cutShort("/AdsetupXML.xml", 4000, 2000);
             return doc(s);
         },
         "transfer closed with 2000 bytes remaining to read"},
        {"a byte a second",
         [](LoopbackServer& s) {
             s.trickle("/AdsetupXML.xml", 1000, 1.0);
             return doc(s);
         },
         "too slow"},
        {"endless chunked body",
         [](LoopbackServer& s) {
             s.endless("/AdsetupXML.xml");
             return doc(s);
         },
         "the body is larger than 262144 bytes"},
        {"stalled answer",
         [](LoopbackServer& s) {
             s.hold("/AdsetupXML.xml", "<CorvaneGames/>");
             return doc(s);
         },
         "too slow"},
        {"redirect loop",
         [](LoopbackServer& s) {
             s.redirect("/AdsetupXML.xml", "/AdsetupXML.xml");
             return doc(s);
         },
         "more than 3 redirects"},
        {"redirect to a local file",
         [](LoopbackServer& s) {
             s.redirect("/AdsetupXML.xml", "file:///etc/passwd");
             return doc(s);
         },
         "refused: only http and https addresses are fetched"},
        {"redirect to ftp",
         [](LoopbackServer& s) {
             s.redirect("/AdsetupXML.xml", "ftp://127.0.0.1/AdsetupXML.xml");
             return doc(s);
         },
         "refused: only http and https addresses are fetched"},
        {"self-signed certificate",
         [](LoopbackServer& s) {
             serveFullDocument(s);
             return doc(s);
         },
         "certificate", false, LoopbackServer::Tls::SelfSigned},
        {"10 MB document",
         [](LoopbackServer& s) {
             s.serve("/AdsetupXML.xml", "<CorvaneGames>" + std::string(10 << 20, ' ') + "</CorvaneGames>", "text/xml");
             return doc(s);
         },
         "the body is larger than 262144 bytes"},
        {"picture claiming 100000 x 100000",
         [](LoopbackServer& s) {
             std::string png = testsupport::solidPng(2, 2);
             for (int i = 0; i < 2; ++i) { // width and height in the header, big-endian
                 const uint32_t v = 100000;
                 for (int b = 0; b < 4; ++b) png[16 + 4 * i + b] = static_cast<char>((v >> (24 - 8 * b)) & 0xff);
             }
             s.serve("/menu.png", png, "image/png");
             serveFullDocument(s);
             return doc(s);
         },
         "downLoadMenuAdImg: no picture from \"http://127.0.0.1:", true},
        {"picture that is a web page",
         [](LoopbackServer& s) {
             s.serve("/menu.png", "<!DOCTYPE html><html><body>Sign in</body></html>", "image/png");
             serveFullDocument(s);
             return doc(s);
         },
         "not a PNG or JPEG picture (it starts with \"<!DOCTYP\")", true},
        {"picture over 4 MiB",
         [](LoopbackServer& s) {
             s.serve("/menu.png", std::string(5 << 20, 'p'), "image/png");
             serveFullDocument(s);
             return doc(s);
         },
         "the body is larger than 4194304 bytes", true},
    };
    for (const HostileCase& k : cases) {
        SCOPED_TRACE(k.name);
        LoopbackServer server(k.tls);
        const std::string url = k.setup(server);
        // Short time limits so the stalled cases end in about a second.
        ls::HttpSettings quick;
        quick.lowSpeedSeconds = 1;
        quick.totalTimeoutSeconds = 2;
        ls::services().http().setSettings(quick);

        ls::CorvaneXMLReader& r = start(url);
        run(7.5);

        EXPECT_TRUE(logged(k.logged)) << "no line with: " << k.logged << "\n" << problemText();
        if (k.documentRead) {
            expectMenuCheckFiveSecondsAfterTheDownload("CheckMenuAd");
            EXPECT_EQ(r.MenuAdActive, 1);
            // The menu ad keeps no picture; every other picture arrived.
            EXPECT_TRUE(holder(AdPictureHolder::MenuAdImage)->sprite.empty());
            EXPECT_EQ(shown(holder(AdPictureHolder::ExitAdImage)), std::pair(6, 3));
            EXPECT_EQ(shown(r.moreGamescon2Sprite), std::pair(2, 1));
        } else {
            expectMenuCheckFiveSecondsAfterTheDownload("OpenMenuScene");
            EXPECT_EQ(r.MenuAdActive, 0);
            EXPECT_FALSE(r.adsOrderData);
            EXPECT_EQ(mediator->AdtoAdDelay, -1);
            EXPECT_FALSE(std::filesystem::exists(dataDir / "AdsetupXML.xml"));
        }
        endRow();
    }
}

TEST_F(ReaderTest, TheDocumentAndPictureCapsAreTheAgreedOnes) {
    const ls::CorvaneXMLReader r;
    EXPECT_EQ(r.documentByteLimit, 256u * 1024u);
    EXPECT_EQ(r.pictureByteLimit, 4u * 1024u * 1024u);
    EXPECT_EQ(r.gameXmlName, "AdsetupXML.xml");
}

} // namespace
} // namespace promotest
