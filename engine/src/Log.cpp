/*
 * Sends messages to an optional sink and to stderr.
 */
#include <ls/Log.h>

#include <cstdio>

namespace ls {
namespace {
LogSink g_sink;
LogLevel g_stderrLevel = LogLevel::Info;

void write(LogLevel level, const std::string& message) {
    // The sink gets every message, since the level filter applies only to stderr.
    if (g_sink) g_sink(level, message);
    if (static_cast<int>(level) < static_cast<int>(g_stderrLevel)) return;
    const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
    std::fprintf(stderr, "[%s] %s\n", tag, message.c_str());
}
} // namespace

void logInfo(const std::string& message) { write(LogLevel::Info, message); }
void logWarning(const std::string& message) { write(LogLevel::Warning, message); }
void logError(const std::string& message) { write(LogLevel::Error, message); }

// Returns the previous sink so a caller can restore it later; an empty sink turns forwarding off.
LogSink setLogSink(LogSink sink) {
    LogSink old = std::move(g_sink);
    g_sink = std::move(sink);
    return old;
}

void setLogStderrLevel(LogLevel level) { g_stderrLevel = level; }

} // namespace ls
