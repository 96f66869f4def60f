/*
 * Reads the two starting balances from a JSON file.
 */
#include "data/wallet_data.h"

#include <string>

#include "data/json_reader.h"

namespace skirmish {
namespace {}  // namespace

WalletData LoadWalletData(const std::filesystem::path& file) {
    const nlohmann::json json = data::LoadJsonFile(file);
    data::JsonReader root(json, file.string());
    WalletData wallet;
    // The 0 is the lowest accepted value, not a fallback, so a start of nothing has to be written
    // out.
    wallet._CoinDefaultValue = root.RequireInRange<int>("_CoinDefaultValue", 0);
    wallet._GemsDefaultValue = root.RequireInRange<int>("_GemsDefaultValue", 0);
    root.Finish();
    return wallet;
}

}  // namespace skirmish
