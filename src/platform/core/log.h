#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace skirmish::engine {

// The game logs plain messages at two levels. Everything goes to one sink (stderr by default) so
// that tests can capture what a component said. Any thread may log: lines reach the sink one at a
// time. Categories are set up by the game's thread before other threads start.
enum class LogLevel { Info, Warning };

struct LogLine {
    LogLevel level;
    std::string message;
    // Empty for ordinary lines; the category of a detail line (see Log::Detail).
    std::string category;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink and returns the previous one; an empty sink restores stderr.
    static Sink SetSink(Sink sink);
    // Silences info lines on stderr (headless runs print their result, not the chatter).
    static void SetQuiet(bool quiet);

    // Detail categories ("ai", ...) are off by default: explaining every decision of every bot
    // is too much for a normal run, and exactly what is wanted when asking why one misbehaved.
    static void EnableCategory(std::string_view category, bool enabled = true);
    static bool CategoryEnabled(std::string_view category);
    // An info line "[category] message", written only while the category is enabled, and then
    // also in a quiet run (it was asked for). Check CategoryEnabled first when building the
    // message costs something.
    static void Detail(std::string_view category, std::string_view message);

private:
    static void Deliver(const LogLine& line);
};

// Collects every line logged while it lives, and hands the previous sink back when it dies.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    // True when some captured line of that level contains the text.
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    std::size_t Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    Log::Sink previous_;
};

}  // namespace skirmish::engine
