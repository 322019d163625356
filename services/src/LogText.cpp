#include <ls/services/LogText.h>

#include <cstdio>

namespace ls {

std::string printableForLog(std::string_view text, size_t maxLength) {
    std::string out;
    for (unsigned char c : text.substr(0, maxLength)) {
        if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > maxLength) out += "...";
    return out;
}

std::string quotedForLog(std::string_view text) { return "\"" + printableForLog(text, 120) + "\""; }

} // namespace ls
