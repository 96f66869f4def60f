#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace skirmish::engine {

class PreferenceStore;

// The text under `key` in `store` (`defaultValue` when missing or of another kind), at most
// `maxBytes` long. Every text the game reads back goes through here with the bound of what it
// holds (a name, a clock reading), since a hostile store could hold anything up to the store's
// own bound and the text is copied into records, labels and every frame's drawing. A longer
// text is cut at a character boundary with a warning naming the key, its length and the limit;
// the store keeps the value as it is, so it is replaced only when the game sets the key.
std::string ReadBoundedText(const PreferenceStore& store, std::string_view key,
                            std::string_view defaultValue, std::size_t maxBytes);

}  // namespace skirmish::engine
