/*
 * Writes a match trace as one JSON object per line. The constructor opens the file, entries and
 * timed samples are appended through the same stream, and Close reports whether it all reached the
 * file. After a failed open every later call does nothing, so callers may keep tracing without
 * checking first.
 */
#include "scenes/match_trace_file.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

namespace skirmish {

namespace {

double Hundredths(double v) {
    return std::round(v * 100.0) / 100.0;
}

}  // namespace

MatchTraceFile::MatchTraceFile(const std::string& path) : path_(path) {
    out_.open(path, std::ios::out | std::ios::trunc);
    ok_ = out_.is_open();
    if (!ok_) {
        error_ = "--trace " + path + ": cannot write the file (" + std::strerror(errno) + ")";
    }
}

void MatchTraceFile::Entry(double time, long long frame, std::string_view kind,
                           std::string_view detail) {
    if (!ok_) {
        return;
    }
    // The ordered JSON type keeps the keys in the order given here, so the lines read alike.
    nlohmann::ordered_json line = {{"t", Hundredths(time)},
                                   {"frame", frame},
                                   {"kind", std::string(kind)},
                                   {"detail", std::string(detail)}};
    out_ << line.dump() << '\n';
}

void MatchTraceFile::MaybeSample(double time, long long frame,
                                 const std::vector<CombatantWatch::Seen>& now) {
    // The tiny allowance lets a clock that sums to just under the due time still count as on time.
    // The first call samples at once, since nextSample_ starts at zero.
    if (!ok_ || time + 1e-9 < nextSample_) {
        return;
    }
    // Counted from this sample, not from a fixed grid: one taken at 0.51 makes the next due at
    // 1.01.
    nextSample_ = time + kSampleSeconds;
    nlohmann::ordered_json combatants = nlohmann::ordered_json::array();
    for (const CombatantWatch::Seen& c : now) {
        combatants.push_back({{"name", c.name},
                              {"x", Hundredths(c.position.x)},
                              {"y", Hundredths(c.position.y)},
                              {"z", Hundredths(c.position.z)},
                              {"state", c.state},
                              {"alive", c.alive}});
    }
    nlohmann::ordered_json line = {
        {"t", Hundredths(time)}, {"frame", frame}, {"combatants", combatants}};
    out_ << line.dump() << '\n';
}

bool MatchTraceFile::Close() {
    if (!ok_) {
        return false;
    }
    out_.flush();
    // A stream stays failed once a write fails, so this one test after the flush also catches
    // lines lost earlier.
    const bool written = static_cast<bool>(out_);
    out_.close();
    if (!written) {
        error_ = "--trace " + path_ + ": the file could not be written whole";
        ok_ = false;
    }
    return written;
}

}  // namespace skirmish
