#pragma once
// The sample remote configuration: a document that switches every promotion on and its six
// pictures, for content/remote (served on loopback by scripts/serve-config.sh).
#include "Canvas.h"

#include <string>
#include <vector>

namespace assetgen {

class TextMask;

struct RemotePicture {
    std::string file; // file name in the folder
    std::string what;
    int width, height;
};

// The pictures the document names, in its order.
std::vector<RemotePicture> remotePictures();
// The document, with every picture address under baseUrl ("http://127.0.0.1:8765").
std::string remoteDocument(const std::string& baseUrl);
// Writes the document (AdsetupXML.xml) and the pictures into dir; false with the reason.
bool writeRemoteConfig(const std::string& dir, const TextMask& text, std::string& error);

} // namespace assetgen
