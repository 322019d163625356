#pragma once
// The system clipboard's text. The desktop's lives in the window backend (SDL); the headless
// one keeps the text in memory.
#include <string>

namespace ls {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Replaces the clipboard's text; false with the reason in error when the system refused.
    virtual bool setText(const std::string& text, std::string& error) = 0;
    // The clipboard's text now (empty when there is none).
    virtual std::string text() const = 0;
};

} // namespace ls
