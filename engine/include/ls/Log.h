#pragma once
// Plain-text log lines to stderr (and to an optional sink, which tests use).
#include <functional>
#include <string>

namespace ls {

enum class LogLevel : int { Info, Warning, Error };

void logInfo(const std::string& message);
void logWarning(const std::string& message);
void logError(const std::string& message);
// Replaces the sink that receives every line (nullptr: stderr only). Returns the previous one.
using LogSink = std::function<void(LogLevel, const std::string&)>;
LogSink setLogSink(LogSink sink);
// Lines below this level are not written to stderr (sinks still get them).
void setLogStderrLevel(LogLevel level);

} // namespace ls
