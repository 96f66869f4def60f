#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace skirmish::engine {

class Engine;

// The ordered record of what happened in one run (kills, deaths, spawns, bot state switches,
// shots...), folded into a hash as it goes. Two runs that agree on every entry, in order, have
// the same hash; that is how a replay is proven to be bit-for-bit the same match.
//
// A per-engine facility: `engine.Facility<EventTrace>()`. Entries are plain text so that a
// differing run can be diagnosed by keeping the tail and reading it.
class EventTrace {
public:
    explicit EventTrace(Engine&) {}

    // Adds one entry. `kind` groups entries for the counts ("kill", "shot", ...); `detail` says
    // who and what, and should hold only values that are themselves reproducible (names,
    // ticks, rounded positions), never addresses.
    void Record(std::string_view kind, std::string_view detail);

    // FNV-1a over every entry so far, kind and detail with separators.
    std::uint64_t hash() const { return hash_; }
    std::size_t size() const { return size_; }
    // Entries per kind, ordered by kind.
    const std::map<std::string, std::size_t, std::less<>>& counts() const { return counts_; }
    // The hash as 16 lower-case hexadecimal digits.
    std::string HashText() const;

    // Keeps the last `entries` entries as "kind: detail" lines (0, the default, keeps none).
    void KeepTail(std::size_t entries);
    const std::vector<std::string>& tail() const { return tail_; }
    // Called with every entry as it is recorded (a trace written to a file as the run goes);
    // empty, the default, calls nothing.
    using Listener = std::function<void(std::string_view kind, std::string_view detail)>;
    void SetListener(Listener listener) { listener_ = std::move(listener); }

private:
    void Fold(std::string_view bytes);

    std::uint64_t hash_ = 14695981039346656037ull;
    std::size_t size_ = 0;
    std::map<std::string, std::size_t, std::less<>> counts_;
    std::size_t tailLimit_ = 0;
    std::vector<std::string> tail_;
    Listener listener_;
};

}  // namespace skirmish::engine
