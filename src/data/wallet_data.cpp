#include "data/wallet_data.h"

#include <string>

#include "data/json_reader.h"

namespace skirmish {
namespace {

int RequireStartBalance(data::JsonReader& reader, const std::string& field) {
    const int value = reader.Require<int>(field);
    if (value < 0) {
        reader.Fail(field, "a start balance cannot be negative, got " + std::to_string(value));
    }
    return value;
}

}  // namespace

WalletData LoadWalletData(const std::filesystem::path& file) {
    const nlohmann::json json = data::LoadJsonFile(file);
    data::JsonReader root(json, file.string());
    WalletData wallet;
    wallet._CoinDefaultValue = RequireStartBalance(root, "_CoinDefaultValue");
    wallet._GemsDefaultValue = RequireStartBalance(root, "_GemsDefaultValue");
    root.Finish();
    return wallet;
}

const WalletData& DefaultWalletData() {
    static const WalletData wallet = LoadWalletData(data::AssetDir() / "wallet.json");
    return wallet;
}

}  // namespace skirmish
