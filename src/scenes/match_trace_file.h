#pragma once

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "scenes/combatant_watch.h"

namespace skirmish {

// A headless match's event trace as JSON lines, for anyone studying how matches go: one line
// per trace entry as it happens ({"t", "frame", "kind", "detail"}), and every half second of
// play one line with every combatant's place and state ({"t", "frame", "combatants": [...]}).
// `t` is game seconds since the engine started.
class MatchTraceFile {
public:
    static constexpr double kSampleSeconds = 0.5;

    // Opens (and truncates) the file; ok() says whether that worked, error() why not.
    explicit MatchTraceFile(const std::string& path);
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    void Entry(double time, long long frame, std::string_view kind, std::string_view detail);
    // Writes a sample when half a second has passed since the last one.
    void MaybeSample(double time, long long frame, const std::vector<CombatantWatch::Seen>& now);
    // Flushes and closes; false, with error(), when the disk refused part of it.
    bool Close();

private:
    std::string path_;
    std::ofstream out_;
    bool ok_ = false;
    std::string error_;
    double nextSample_ = 0.0;
};

}  // namespace skirmish
