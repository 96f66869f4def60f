// Prepares a store for a test as a player's earlier runs would have left it: opens the store in a
// data folder as the game does, sets each KEY=INTEGER given, and saves. Exits 1, naming the
// reason, when the store does not open or the save fails; 2 on a malformed argument.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/prefs/preference_store.h"

int main(int argc, char** argv) {
    using namespace skirmish::engine;
    if (argc < 3) {
        std::fprintf(stderr, "usage: store_set DATA_DIR KEY=INTEGER...\n");
        return 2;
    }
    PreferenceStoreOpening opened = PreferenceStore::Open(argv[1]);
    if (!opened) {
        std::fprintf(stderr, "store_set: %s\n", opened.error.c_str());
        return 1;
    }
    PreferenceStore& store = *opened.store;
    for (int i = 2; i < argc; ++i) {
        const std::string pair = argv[i];
        const std::size_t equals = pair.find('=');
        char* end = nullptr;
        const long value =
            equals == std::string::npos ? 0 : std::strtol(pair.c_str() + equals + 1, &end, 10);
        if (equals == std::string::npos || equals == 0 || !end || *end != '\0') {
            std::fprintf(stderr, "store_set: '%s' is not KEY=INTEGER\n", pair.c_str());
            return 2;
        }
        store.SetInt(pair.substr(0, equals), static_cast<std::int32_t>(value));
    }
    if (!store.Flush()) {
        std::fprintf(stderr, "store_set: the values could not be saved in %s\n", argv[1]);
        return 1;
    }
    return 0;
}
