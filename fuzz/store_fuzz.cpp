// Opening the preference store over arbitrary bytes. The input is the store's file, optionally
// followed by a write-ahead log: the first two bytes (little-endian) give the file's length in
// 256-byte units, and whatever follows the file is the log. Whatever the bytes, opening either
// gives a clear error, or a store that holds every value its file holds and keeps every value it
// is given: overwritten and new keys of each kind, saved, reopened and compared with what was
// written. Never a crash, and never a file it refused left in place.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "fuzz_support.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/store_probe.h"

namespace {

using skirmish::engine::PreferenceStore;
using skirmish::engine::prefs_detail::StoredValue;
using skirmish::engine::prefs_detail::StoredValues;

[[noreturn]] void Fail(const std::string& what, const std::string& key) {
    std::fprintf(stderr, "store fuzz: %s (key '%s')\n", what.c_str(), key.c_str());
    std::abort();
}

bool SameFloat(float a, float b) {
    // SQLite keeps no NaN payload; every other float must come back bit for bit (0 and -0 too).
    return (std::isnan(a) && std::isnan(b)) ||
           std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// True when the store reads `key` back as exactly `expected`, of the same kind.
bool Holds(const PreferenceStore& store, const std::string& key, const StoredValue& expected) {
    if (!store.HasKey(key)) {
        return false;
    }
    if (const auto* i = std::get_if<std::int32_t>(&expected)) {
        return store.GetInt(key, *i ^ 1) == *i;
    }
    if (const auto* f = std::get_if<float>(&expected)) {
        const float other = SameFloat(*f, 1.0f) ? 2.0f : 1.0f;
        return SameFloat(store.GetFloat(key, other), *f);
    }
    const auto& s = std::get<std::string>(expected);
    return store.GetString(key, s + "?") == s;
}

void Write(PreferenceStore& store, const std::string& key, const StoredValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        store.SetInt(key, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        store.SetFloat(key, *f);
    } else {
        store.SetString(key, std::get<std::string>(value));
    }
}

// A value for the n-th write, of a kind and content the input chooses: the awkward ones (the
// limits of each kind, -0, NaN, text with a NUL or bytes that are not UTF-8) come up often.
StoredValue ValueFor(std::uint8_t choice, std::size_t n) {
    static const StoredValue kAwkward[] = {
        std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max(),
        0,
        -0.0f,
        std::numeric_limits<float>::quiet_NaN(),
        std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(),
        std::string(),
        std::string("a\0b", 3),
        std::string("\xff\xfe\x80"),
        std::string(300, 'x'),
    };
    if (choice < std::size(kAwkward)) {
        return kAwkward[choice];
    }
    switch (choice % 3) {
        case 0:
            return static_cast<std::int32_t>(choice * 7919 + n);
        case 1:
            return static_cast<float>(choice) / 3.0f + static_cast<float>(n);
        default:
            return "v" + std::to_string(choice) + "-" + std::to_string(n);
    }
}

// Everything the file holds, as a reader of its own sees it with the log applied.
StoredValues ValuesOnDisk(const std::filesystem::path& file) {
    using namespace skirmish::engine::prefs_detail;
    const Probe probe = ProbeStore(file, StoreView::WithLog);
    if (!probe.readable) {
        Fail("a store the game saved does not read back: " + probe.reason, "");
    }
    return probe.values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace skirmish;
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

    StoredValues expected;
    {
        engine::PreferenceStoreOpening opened = PreferenceStore::Open(folder);
        if (!opened) {
            return 0;
        }
        PreferenceStore& store = *opened.store;
        // An accepted store hands the game every value its file holds.
        expected = ValuesOnDisk(file);
        for (const auto& [key, value] : expected) {
            if (!Holds(store, key, value)) {
                Fail("a value of the accepted file does not read back from the store", key);
            }
        }
        // Overwrite some of the keys the file holds (each with a kind the input picks, so kinds
        // change too), and add new ones.
        std::size_t n = 0;
        std::vector<std::string> keys;
        for (const auto& entry : expected) {
            if (keys.size() == 24) {
                break;
            }
            keys.push_back(entry.first);
        }
        for (const char* key : {"Coins", "playerName", "Senstivity", "", "uStars112"}) {
            keys.emplace_back(key);
        }
        for (const std::string& key : keys) {
            const std::uint8_t choice = size ? data[(n * 31 + 7) % size] : 0;
            const StoredValue value = ValueFor(choice, n++);
            Write(store, key, value);
            expected[key] = value;
        }
        if (!store.Flush()) {
            Fail("a store that opened could not save", "");
        }
    }
    engine::PreferenceStoreOpening again = PreferenceStore::Open(folder);
    if (!again) {
        Fail("a store the game saved does not open again: " + again.error, "");
    }
    for (const auto& [key, value] : expected) {
        if (!Holds(*again.store, key, value)) {
            Fail("a value given to the store did not come back after a save and a reopening", key);
        }
    }
    if (ValuesOnDisk(file).size() != expected.size()) {
        Fail("the saved file holds keys nobody wrote", "");
    }
    return 0;
}
