#include "promo/StoreLinks.h"

#include <ls/Log.h>
#include <ls/services/LogText.h>

namespace ls {

namespace {

bool isAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

std::string storePage(std::string_view host, const char* path, std::string_view id) {
    if (!isPlainHost(host)) {
        logWarning("store: the host " + quotedForLog(host) + " is not a plain host name; no store page for " + quotedForLog(id));
        return {};
    }
    return "https://" + std::string(host) + path + "?id=" + queryValue(id);
}

} // namespace

std::string queryValue(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (isAlnum(ch) || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
            out += ch;
        } else if (ch == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool isPlainHost(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    size_t label = 0;
    for (size_t i = 0; i <= host.size(); ++i) {
        if (i == host.size() || host[i] == '.') {
            if (label == 0 || label > 63) return false;
            if (host[i - 1] == '-' || host[i - label] == '-') return false;
            label = 0;
        } else if (isAlnum(host[i]) || host[i] == '-') {
            ++label;
        } else {
            return false;
        }
    }
    return true;
}

std::string storeDetailsPage(std::string_view host, std::string_view package) { return storePage(host, "/store/apps/details", package); }

std::string storeDeveloperPage(std::string_view host, std::string_view publisher) {
    return storePage(host, "/store/apps/developer", publisher);
}

} // namespace ls
