#pragma once
// Opens a web page, store page or mail form outside the game, if the allow-list lets it.
#include <ls/services/UrlAllowList.h>

#include <string>

namespace ls {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the URL passed the allow-list and was handed on.
    virtual bool open(const std::string& url) = 0;

    UrlAllowList& allowList() { return allowList_; }
    const UrlAllowList& allowList() const { return allowList_; }

protected:
    // The allow-list check for implementations; logs a warning for a rejected URL.
    bool check(const std::string& url) const;

private:
    UrlAllowList allowList_;
};

} // namespace ls
