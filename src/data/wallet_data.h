#pragma once

#include <filesystem>

namespace skirmish {

// The wallet's settings: what a new player starts with. Seeded into the store once per
// installation, and the fallback a balance reads before that.
struct WalletData {
    int _CoinDefaultValue = 0;
    int _GemsDefaultValue = 0;
};

// Strict loading of {"_CoinDefaultValue": n, "_GemsDefaultValue": n}. Both are required (a
// forgotten start balance must not quietly become 0) and may not be negative, since a negative
// start would refuse every purchase. Throws data::DataError naming the file and the field.
WalletData LoadWalletData(const std::filesystem::path& file);

}  // namespace skirmish
