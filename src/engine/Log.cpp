/*
 * Each line written is copied to every live capture, or printed to standard error when there is
 * none. A capture enrols itself in a shared list when it is built and leaves it when it is
 * destroyed, so its lifetime alone decides what it records. The queries on a capture then read its
 * own lines.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
// Both shared values are statics inside functions, made on first use, so a line logged while other
// globals are still being built finds them ready.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
bool& EchoToStderr() {
    static bool echo = true;
    return echo;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

namespace Log {
void Write(LogLevel level, std::string_view text) {
    for (LogCapture* capture : Captures()) capture->lines_.push_back({level, std::string(text)});
    if (EchoToStderr() && Captures().empty()) {
        // A string_view need not end in a zero byte, so the length goes along as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                     text.data());
    }
}
void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}
void SetEchoToStderr(bool echo) {
    EchoToStderr() = echo;
}
}  // namespace Log

LogCapture::LogCapture() {
    Captures().push_back(this);
}
LogCapture::~LogCapture() {
    std::erase(Captures(), this);
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

// A line counts only when its whole text is equal: "disk" does not match the line "disk full".
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace engine
