#include <ls/services/StrictNumbers.h>

#include <charconv>
#include <cmath>

namespace ls {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

template <class T, class Convert>
std::optional<std::vector<T>> splitList(std::string_view text, Convert convert) {
    std::vector<T> out;
    for (;;) {
        const size_t cut = text.find('_');
        const auto value = convert(text.substr(0, cut));
        if (!value) return std::nullopt;
        out.push_back(*value);
        if (cut == std::string_view::npos) return out;
        text.remove_prefix(cut + 1);
    }
}

} // namespace

std::optional<int> parseStrictInt(std::string_view text) {
    // from_chars takes a minus but not a plus sign.
    std::string_view digits = text;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    for (char c : digits)
        if (!isDigit(c)) return std::nullopt;
    if (text[0] == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> parseStrictDecimal(std::string_view text) {
    std::string_view body = text;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) body.remove_prefix(1);
    size_t digits = 0, points = 0;
    for (char c : body) {
        if (isDigit(c)) ++digits;
        else if (c == '.') ++points;
        else return std::nullopt;
    }
    if (digits == 0 || points > 1) return std::nullopt;
    if (text[0] == '+') text.remove_prefix(1);
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::vector<float>> parseUnderscoreDecimals(std::string_view text) { return splitList<float>(text, parseStrictDecimal); }

std::optional<std::vector<int>> parseUnderscoreInts(std::string_view text) { return splitList<int>(text, parseStrictInt); }

} // namespace ls
