// Opens the store in a data folder as the game does and prints every value it holds, one
// "key=value" line each in key order, for tests that compare stores made by separate processes.
// Exits 1, naming the reason, when the store does not open, or when opening it warned of anything
// (a store moved aside or a log set aside is not a store that survived).
#include <cstdio>
#include <filesystem>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/store_probe.h"

int main(int argc, char** argv) {
    using namespace skirmish::engine;
    if (argc != 2) {
        std::fprintf(stderr, "usage: store_values DATA_DIR\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    {
        LogCapture log;
        PreferenceStoreOpening opened = PreferenceStore::Open(folder);
        if (!opened) {
            std::fprintf(stderr, "store_values: %s\n", opened.error.c_str());
            return 1;
        }
        for (const LogLine& line : log.lines()) {
            if (line.level == LogLevel::Warning) {
                std::fprintf(stderr, "store_values: opening %s warned: %s\n", folder.c_str(),
                             line.message.c_str());
                return 1;
            }
        }
    }  // closed: its log is folded into the file, which the probe then reads alone
    const prefs_detail::Probe probe = prefs_detail::ProbeStore(folder / PreferenceStore::kFileName,
                                                               prefs_detail::StoreView::WithLog);
    if (!probe.readable) {
        std::fprintf(stderr, "store_values: %s: %s\n", folder.c_str(), probe.reason.c_str());
        return 1;
    }
    for (const auto& [key, value] : probe.values) {
        std::visit(
            [&key](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                    std::printf("%s=\"%s\"\n", key.c_str(), v.c_str());
                } else {
                    std::printf("%s=%s\n", key.c_str(), std::to_string(v).c_str());
                }
            },
            value);
    }
    return 0;
}
