#include <ls/services/HeadlessClipboard.h>

namespace ls {

bool HeadlessClipboard::setText(const std::string& text, std::string& /*error*/) {
    text_ = text;
    return true;
}

} // namespace ls
