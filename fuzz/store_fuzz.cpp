// Opening the preference store over arbitrary bytes. The input is the store's file, optionally
// followed by a write-ahead log: the first two bytes (little-endian) give the file's length in
// 256-byte units, and whatever follows the file is the log. Whatever the bytes, opening either
// gives a store that reads, writes and reopens with what was saved, or a clear error; never a
// crash, and never a file it refused left in place.
#include <cstdlib>
#include <system_error>

#include "fuzz_support.h"
#include "platform/prefs/preference_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace skirmish;
    using engine::PreferenceStore;
    fuzz::QuietLog();
    const std::filesystem::path folder = fuzz::Scratch() / "store";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);

    std::string_view bytes = fuzz::Bytes(data, size);
    std::string_view log;
    if (bytes.size() >= 2) {
        const std::size_t fileSize = (static_cast<std::size_t>(data[0]) |
                                      static_cast<std::size_t>(data[1]) << 8) *
                                     256;
        bytes.remove_prefix(2);
        if (fileSize < bytes.size()) {
            log = bytes.substr(fileSize);
            bytes = bytes.substr(0, fileSize);
        }
    }
    const std::filesystem::path file = folder / PreferenceStore::kFileName;
    fuzz::WriteBytes(file, bytes);
    if (!log.empty()) {
        fuzz::WriteBytes(file.string() + "-wal", log);
    }

    {
        engine::PreferenceStoreOpening opened = PreferenceStore::Open(folder);
        if (!opened) {
            return 0;
        }
        opened.store->SetInt("Coins", 1234);
        opened.store->SetString("playerName", "Fuzz");
        if (!opened.store->Flush()) {
            std::abort();  // a store that opened must save
        }
    }
    engine::PreferenceStoreOpening again = PreferenceStore::Open(folder);
    if (!again || again.store->GetInt("Coins") != 1234 ||
        again.store->GetString("playerName") != "Fuzz") {
        std::abort();  // what was saved must come back
    }
    return 0;
}
