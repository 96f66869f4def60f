/*
 * Makes text fit for one log line: finds a whole-character cut first, then escapes the control
 * bytes of the part kept.
 */
#include "platform/core/bounded_text.h"

namespace skirmish::engine {

std::string Excerpt(std::string_view text, std::size_t maxBytes) {
    const std::size_t end = Utf8Prefix(text, maxBytes).size();
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(end + 16);
    for (std::size_t i = 0; i < end; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    // The size shown is that of the whole text, not of the part kept.
    if (end < text.size()) {
        out += "... (" + std::to_string(text.size()) + " bytes)";
    }
    return out;
}

}  // namespace skirmish::engine
