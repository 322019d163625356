#pragma once
// Reading the configuration's order lists and the show-ad-from text.
//
// The rotation runs over four positions for interstitials (0..3) and three for rewarded videos
// (0..2). A list that is absent (no configuration) gives the default order 0, 1, 2, 3 (0, 1, 2):
// each network once, then the house ad. A list shorter than the rotation is repeated: position p
// reads entry p modulo the list's length, so the networks it names keep their turns. Values
// beyond the rotation's length are never read.
#include <string>
#include <vector>

namespace ls {

constexpr int kInterstitialPositions = 4;
constexpr int kRewardedPositions = 3;

// The order value at `position` of `list` (null or empty: the default order).
float orderValue(const std::vector<float>* list, int position);

// Decimal integer text with an optional sign (blanks around it allowed); anything else, and a
// value outside int, gives 0.
int integerTextOrZero(const std::string& text);

} // namespace ls
