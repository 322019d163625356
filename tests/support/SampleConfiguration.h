#pragma once
// The sample configuration of content/remote served on a loopback server: the document, with its
// picture addresses pointed at this server, at "/AdsetupXML.xml", and its six pictures.
#include "support/TextFiles.h"
#include "support/loopback/LoopbackServer.h"

#include <filesystem>
#include <string>

namespace testsupport {

struct SampleConfiguration {
    int menuAdActive = 1;      // the document's MenuAdActive
    bool menuAdPicture = true; // false: the menu-ad picture is missing (404)
};

inline void serveSampleConfiguration(LoopbackServer& server, const SampleConfiguration& c = {}) {
    const std::filesystem::path remote = std::filesystem::path(LS_SOURCE_DIR) / "content/remote";
    std::string doc = replaced(slurp(remote / "AdsetupXML.xml"), "http://127.0.0.1:8765", server.url(""));
    doc = replaced(doc, "MenuAdActive=\"1\"", "MenuAdActive=\"" + std::to_string(c.menuAdActive) + "\"");
    server.serve("/AdsetupXML.xml", doc, "text/xml");
    for (const char* png : {"exit_ad.png", "more_games_1.png", "more_games_2.png", "more_games_icon_1.png", "more_games_icon_2.png"})
        server.serve(std::string("/") + png, slurp(remote / png), "image/png");
    if (c.menuAdPicture) server.serve("/menu_ad.png", slurp(remote / "menu_ad.png"), "image/png");
}

} // namespace testsupport
