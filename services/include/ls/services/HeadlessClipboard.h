#pragma once
// A clipboard in memory: what was copied last stays until the next copy.
#include <ls/services/Clipboard.h>

namespace ls {

class HeadlessClipboard : public Clipboard {
public:
    bool setText(const std::string& text, std::string& error) override;
    std::string text() const override { return text_; }

private:
    std::string text_;
};

} // namespace ls
