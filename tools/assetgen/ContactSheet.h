#pragma once
// Overview pictures for looking at the output: every sprite on a checkerboard with its name,
// and every sound as a waveform strip.
#include <string>
#include <vector>

namespace assetgen {

class TextMask;

// Sprites `names` from `folder` (<name>.png); false with `error` when a file does not load.
bool writeSpriteSheet(const std::string& folder, const std::vector<std::string>& names, const TextMask& text, const std::string& outPath,
                      std::string& error);
// Sounds `names` from `folder` (<name>.wav, as written by this tool).
bool writeSoundSheet(const std::string& folder, const std::vector<std::string>& names, const TextMask& text, const std::string& outPath,
                     std::string& error);

} // namespace assetgen
