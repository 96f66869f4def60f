#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace skirmish::engine {

// The longest start of `text` that is at most `maxBytes` long and does not end inside a UTF-8
// character, so that a text cut to a bound still shows (and stores) whole characters. Bytes
// that are not UTF-8 are cut at the byte.
inline std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    // A continuation byte (10xxxxxx) at the cut belongs to a character that starts at most three
    // bytes before it; the cut moves to that start. A longer run is not UTF-8: cut at the byte.
    const auto continues = [&](std::size_t i) {
        return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    };
    std::size_t start = maxBytes;
    while (start > 0 && maxBytes - start < 3 && continues(start)) {
        --start;
    }
    const std::size_t end = continues(start) ? maxBytes : start;
    return text.substr(0, end);
}

// At most `maxBytes` of `text` for a message, cut at a character boundary of UTF-8 text and
// marked when cut, with control characters written as \xNN: a hostile name must not make a log
// line megabytes long or break it in two.
std::string Excerpt(std::string_view text, std::size_t maxBytes = 64);

}  // namespace skirmish::engine
