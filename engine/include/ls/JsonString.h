#pragma once
// The one JSON string writer of the engine, the trace and the services.
#include <string>
#include <string_view>

namespace ls {

// Appends s as a quoted JSON string: quotes, backslashes and control characters (and DEL)
// escaped, valid UTF-8 kept as it is, and every byte that is not part of a valid UTF-8 sequence
// written as U+FFFD, so the result always parses as JSON.
void appendJsonString(std::string& out, std::string_view s);

} // namespace ls
