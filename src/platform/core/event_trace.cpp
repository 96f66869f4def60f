/*
 * Folds each recorded entry byte by byte into a running 64-bit hash, then counts it by kind and,
 * if a limit is set, keeps it in a bounded tail; the tail limit has no effect on the hash.
 */
#include "platform/core/event_trace.h"

#include <cstdio>

namespace skirmish::engine {

void EventTrace::Fold(std::string_view bytes) {
    for (unsigned char c : bytes) {
        // XOR must come before the multiply, as FNV-1a requires; swapping them changes every hash.
        hash_ ^= c;
        hash_ *= 1099511628211ull;
    }
}

void EventTrace::Record(std::string_view kind, std::string_view detail) {
    // The separators keep ("ab", "c") and ("a", "bc") apart.
    Fold(kind);
    Fold(std::string_view("\x1f", 1));
    Fold(detail);
    Fold(std::string_view("\x1e", 1));
    ++size_;
    if (listener_) {
        listener_(kind, detail);
    }
    auto it = counts_.find(kind);
    if (it == counts_.end()) {
        counts_.emplace(std::string(kind), 1);
    } else {
        ++it->second;
    }
    if (tailLimit_ > 0) {
        if (tail_.size() == tailLimit_) {
            tail_.erase(tail_.begin());
        }
        tail_.push_back(std::string(kind) + ": " + std::string(detail));
    }
}

std::string EventTrace::HashText() const {
    // Sixteen digits plus the terminating null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
}

void EventTrace::KeepTail(std::size_t entries) {
    tailLimit_ = entries;
    while (tail_.size() > tailLimit_) {
        tail_.erase(tail_.begin());
    }
}

}  // namespace skirmish::engine
