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

std::string printable(std::string_view text, size_t maxLength) {
    std::string out;
    for (unsigned char c : text.substr(0, maxLength)) {
        if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > maxLength) out += "...";
    return out;
}

// Returns the previous sink so a caller can restore it later; an empty sink turns forwarding off.
LogSink setLogSink(LogSink sink) {
    LogSink old = std::move(g_sink);
    g_sink = std::move(sink);
    return old;
}

void setLogStderrLevel(LogLevel level) { g_stderrLevel = level; }

} // namespace ls
