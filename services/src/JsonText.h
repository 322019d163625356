#pragma once
// Hand-written JSON string output for the services' small files.
#include <string>
#include <string_view>

namespace ls::json {

// Appends s as a quoted JSON string: quotes, backslashes and control characters escaped, and
// bytes that are not valid UTF-8 replaced by U+FFFD so the line always parses.
void appendString(std::string& out, std::string_view s);

} // namespace ls::json
