/*
 * Gives each supported key a small dense integer and maps both ways between that code and the
 * key's name. One table, built on first use, keeps the canonical spellings in a vector, where the
 * index is the code, and a map from the lowercased spelling to that index.
 */
#include "platform/input/key_names.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <vector>

namespace skirmish::engine {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

struct KeyTable {
    std::vector<std::string> names;
    std::unordered_map<std::string, KeyCode> byLowerName;

    KeyTable() {
        for (char c = 'A'; c <= 'Z'; ++c) {
            Add(std::string(1, c));
        }
        for (char c = '0'; c <= '9'; ++c) {
            Add(std::string(1, c));
        }
        for (const char* name :
             {"Space", "Escape", "Return", "Tab", "Backspace", "Delete", "UpArrow", "DownArrow",
              "LeftArrow", "RightArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
              "LeftAlt", "RightAlt"}) {
            Add(name);
        }
        for (int i = 1; i <= 12; ++i) {
            Add("F" + std::to_string(i));
        }
    }
    void Add(std::string name) {
        // The code is the vector's size before the push, so the map entry has to come first: "A"
        // gets 0, "0" gets 26 and "Space" 36.
        byLowerName.emplace(Lower(name), static_cast<KeyCode>(names.size()));
        names.push_back(std::move(name));
    }
};

const KeyTable& Table() {
    static const KeyTable table;
    return table;
}

}  // namespace

std::optional<KeyCode> FindKey(std::string_view name) {
    const auto& map = Table().byLowerName;
    const auto it = map.find(Lower(name));
    if (it == map.end()) {
        return std::nullopt;
    }
    return it->second;
}

const std::string& KeyName(KeyCode key) {
    // at() throws std::out_of_range for a code outside 0..KeyCount()-1; codes from FindKey fit.
    return Table().names.at(static_cast<std::size_t>(key));
}

int KeyCount() {
    return static_cast<int>(Table().names.size());
}

}  // namespace skirmish::engine
