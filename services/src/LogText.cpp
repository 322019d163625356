#include <ls/services/LogText.h>

#include <ls/Log.h>

namespace ls {

std::string printableForLog(std::string_view text, size_t maxLength) { return printable(text, maxLength); }

std::string quotedForLog(std::string_view text) { return "\"" + printable(text, 120) + "\""; }

} // namespace ls
