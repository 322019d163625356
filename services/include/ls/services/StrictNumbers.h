#pragma once
// Strict conversions of outside text to numbers: the whole text must convert, with no blanks,
// no thousands separators and no exponent.
//   parseStrictInt("-12")          -> -12      parseStrictInt("12 ") -> nullopt
//   parseStrictDecimal("8.5")      -> 8.5      parseStrictDecimal("8,5") -> nullopt
//   parseUnderscoreDecimals("0_1_2_3") -> {0, 1, 2, 3}   "0,1,2,3" -> nullopt
#include <optional>
#include <string_view>
#include <vector>

namespace ls {

// Decimal digits with an optional sign, within the range of int.
std::optional<int> parseStrictInt(std::string_view text);
// Digits with an optional sign and an optional fraction after a point ("3", "-0.25", "8."
// and ".5" convert); finite floats only.
std::optional<float> parseStrictDecimal(std::string_view text);
// Numbers joined by "_"; one piece that does not convert (an empty one too) gives nullopt.
std::optional<std::vector<float>> parseUnderscoreDecimals(std::string_view text);
std::optional<std::vector<int>> parseUnderscoreInts(std::string_view text);

} // namespace ls
