#pragma once
// Which URLs the game may hand to the system: the scheme must be on the list (compared without
// regard to case), and the URL must have no spaces, control characters or other ASCII that a URL
// holds only percent-encoded (" < > \ ^ ` { | }), something after the scheme, and at most
// kMaxLength bytes.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ls {

class UrlAllowList {
public:
    static constexpr size_t kMaxLength = 4096;
    // https, http, market, mailto.
    static std::vector<std::string> defaultSchemes();

    UrlAllowList() : UrlAllowList(defaultSchemes()) {}
    explicit UrlAllowList(std::vector<std::string> schemes) { setSchemes(std::move(schemes)); }

    void setSchemes(std::vector<std::string> schemes);
    const std::vector<std::string>& schemes() const { return schemes_; }
    // True when allowed; otherwise false and, if reason is given, why.
    bool allows(std::string_view url, std::string* reason = nullptr) const;

private:
    std::vector<std::string> schemes_; // lower case
};

} // namespace ls
