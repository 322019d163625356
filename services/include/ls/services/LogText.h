#pragma once
// Outside text (addresses, document values) as it can go in a log line.
#include <cstddef>
#include <string>
#include <string_view>

namespace ls {

// Control bytes shown as \xNN, text past maxLength cut short with "...".
std::string printableForLog(std::string_view text, size_t maxLength = 200);
// The same in double quotes, cut at 120 bytes: "value".
std::string quotedForLog(std::string_view text);

} // namespace ls
