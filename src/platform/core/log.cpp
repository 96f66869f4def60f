/*
 * Sends log lines through Deliver to the installed sink, or to stderr when there is none, one at a
 * time under a recursive lock. Info and Warning go through Write as plain lines, while Detail tags
 * its line with a category and drops it unless that category is enabled. The sink, quiet flag and
 * category set are process-wide statics. LogCapture occupies the sink slot for its lifetime, so
 * nested captures must end in reverse order of creation.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <mutex>

namespace skirmish::engine {
namespace {

Log::Sink& CurrentSink() {
    // Built on first use, so a line logged during another file's static initialisation still finds
    // a constructed sink.
    static Log::Sink sink;
    return sink;
}

// Lines may come from any thread (the preference store saves on a thread of its own): one line
// is delivered at a time, whole. Recursive, so that a sink may itself log.
std::recursive_mutex& DeliveryMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

bool& Quiet() {
    static bool quiet = false;
    return quiet;
}

std::set<std::string, std::less<>>& EnabledCategories() {
    static std::set<std::string, std::less<>> categories;
    return categories;
}

void WriteToStderr(const LogLine& line) {
    if (line.level == LogLevel::Info && Quiet() && line.category.empty()) {
        return;
    }
    const char* prefix = line.level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, line.message.c_str());
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}

void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    Deliver(LogLine{level, std::string(message), {}});
}

void Log::Deliver(const LogLine& line) {
    const std::lock_guard hold(DeliveryMutex());
    if (CurrentSink()) {
        // The sink runs with the lock held, so it must not wait for another thread that logs.
        CurrentSink()(line);
    } else {
        WriteToStderr(line);
    }
}

Log::Sink Log::SetSink(Sink sink) {
    const std::lock_guard hold(DeliveryMutex());
    // A moved-from std::function is left in an unspecified state, so the slot is refilled before
    // the lock is released.
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetQuiet(bool quiet) {
    const std::lock_guard hold(DeliveryMutex());
    Quiet() = quiet;
}

void Log::EnableCategory(std::string_view category, bool enabled) {
    if (enabled) {
        EnabledCategories().emplace(category);
    } else if (auto it = EnabledCategories().find(category); it != EnabledCategories().end()) {
        EnabledCategories().erase(it);
    }
}

bool Log::CategoryEnabled(std::string_view category) {
    return EnabledCategories().find(category) != EnabledCategories().end();
}

void Log::Detail(std::string_view category, std::string_view message) {
    if (!CategoryEnabled(category)) {
        return;
    }
    // Category "ai" with message "hold" gives "[ai] hold"; the category is also stored in the
    // line, which lets it past the quiet check in WriteToStderr.
    std::string text = "[";
    text.append(category).append("] ").append(message);
    Deliver(LogLine{LogLevel::Info, std::move(text), std::string(category)});
}

LogCapture::LogCapture() {
    // The lambda holds this object's address, and captured lines are not forwarded to the previous
    // sink.
    previous_ = Log::SetSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const LogLine& line : lines_) {
        if (line.level == level && line.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Counts matching lines, not occurrences: a line that contains the text twice adds one.
std::size_t LogCapture::Count(std::string_view text) const {
    std::size_t count = 0;
    for (const LogLine& line : lines_) {
        if (line.message.find(text) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

}  // namespace skirmish::engine
