#pragma once
// Plain-text log lines to stderr (and to an optional sink, which tests use).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace ls {

enum class LogLevel : int { Info, Warning, Error };

void logInfo(const std::string& message);
void logWarning(const std::string& message);
void logError(const std::string& message);
// Text from outside (a key, a URL, a name) as it can go into a log line: control bytes shown as
// \xNN so it cannot start a line of its own, and cut after maxLength bytes with "...".
std::string printable(std::string_view text, size_t maxLength = 200);
// Replaces the sink that receives every line (nullptr: stderr only). Returns the previous one.
using LogSink = std::function<void(LogLevel, const std::string&)>;
LogSink setLogSink(LogSink sink);
// Lines below this level are not written to stderr (sinks still get them).
void setLogStderrLevel(LogLevel level);

} // namespace ls
