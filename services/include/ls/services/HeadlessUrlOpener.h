#pragma once
// Opens nothing: records each request in the trace ("url_open" with "url" and "allowed").
#include <ls/services/UrlOpener.h>

namespace ls {

class HeadlessUrlOpener : public UrlOpener {
public:
    bool open(const std::string& url) override;
};

} // namespace ls
