#include <ls/services/UrlAllowList.h>

#include <algorithm>

namespace ls {
namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool fail(std::string* reason, std::string why) {
    if (reason) *reason = std::move(why);
    return false;
}

} // namespace

std::vector<std::string> UrlAllowList::defaultSchemes() { return {"https", "http", "market", "mailto"}; }

void UrlAllowList::setSchemes(std::vector<std::string> schemes) {
    for (auto& s : schemes) std::transform(s.begin(), s.end(), s.begin(), lower);
    schemes_ = std::move(schemes);
}

bool UrlAllowList::allows(std::string_view url, std::string* reason) const {
    if (url.empty()) return fail(reason, "empty");
    if (url.size() > kMaxLength) return fail(reason, "longer than " + std::to_string(kMaxLength) + " bytes");
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ') return fail(reason, "contains a space");
        if (c < 0x20 || c == 0x7f) return fail(reason, "contains a control character");
        // ASCII that a URL never holds unencoded (quotes, angle brackets, braces, ...).
        if (std::string_view("\"<>\\^`{|}").find(ch) != std::string_view::npos)
            return fail(reason, std::string("contains '") + ch + "', which a URL holds only percent-encoded");
    }
    // scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":"
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !isAlpha(url[0])) return fail(reason, "no scheme");
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        const char c = url[i];
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return fail(reason, "no scheme");
        scheme += lower(c);
    }
    if (colon + 1 == url.size()) return fail(reason, "nothing after the scheme");
    if (std::find(schemes_.begin(), schemes_.end(), scheme) == schemes_.end())
        return fail(reason, "scheme '" + scheme + "' is not allowed");
    return true;
}

} // namespace ls
