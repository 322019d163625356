#pragma once
// Reading the remote configuration document's values, in the document's order of reads. Every
// value that is missing or does not convert keeps its default and gets a log line naming the
// file, the element and the attribute; the rest is read.
#include "promo/CorvaneXMLValues.h"

#include <functional>
#include <string>

namespace ls {

class XmlDocument;

// The pictures the document names, each started as soon as its address has been read.
enum class ConfigurationPicture : int { MenuAd, ExitAd, MoreGames1, MoreGames2, MoreGamesIcon1, MoreGamesIcon2 };

// What reading does besides filling the values (either may be empty).
struct ConfigurationHooks {
    std::function<void(int seconds)> adDelay; // "adDelay", for the ad mediator
    std::function<void(ConfigurationPicture, const std::string& url)> startPicture;
};

// False (and a log line) when the root element is not CorvaneGames: nothing is read then.
bool readConfigurationDocument(const XmlDocument& doc, const std::string& file, CorvaneXMLValues& out, const ConfigurationHooks& hooks);

} // namespace ls
