/*
 * Reads a stored text, or the default, and cuts it to a byte limit with a warning when it is
 * longer.
 */
#include "platform/prefs/bounded_read.h"

#include "platform/core/bounded_text.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"

namespace skirmish::engine {

std::string ReadBoundedText(const PreferenceStore& store, std::string_view key,
                            std::string_view defaultValue, std::size_t maxBytes) {
    std::string text = store.GetString(key, defaultValue);
    if (text.size() <= maxBytes) {
        return text;
    }
    // Can be below maxBytes: with a limit of 4, three ASCII letters followed by a two-byte
    // character keep 3 bytes.
    const std::size_t kept = Utf8Prefix(text, maxBytes).size();
    Log::Warning("preference '" + Excerpt(key) + "' holds " + std::to_string(text.size()) +
                 " bytes of text, more than the " + std::to_string(maxBytes) +
                 " it may hold; reading its first " + std::to_string(kept) +
                 " (the stored value is replaced only when the game sets it)");
    text.resize(kept);
    return text;
}

}  // namespace skirmish::engine
