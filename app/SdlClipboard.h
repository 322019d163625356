#pragma once
// The desktop clipboard through SDL (the window's video subsystem must be up).
#include <ls/services/Clipboard.h>

namespace ls {

class SdlClipboard : public Clipboard {
public:
    bool setText(const std::string& text, std::string& error) override;
    std::string text() const override;
};

} // namespace ls
