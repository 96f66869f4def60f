// The per-engine asset registry: each shipped asset is read once per engine and shared within
// it, a new engine reads the files afresh, and a test can point its engine at its own folder.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "data/asset_registry.h"
#include "data/json_reader.h"
#include "platform/core/engine.h"
#include "platform/prefs/temporary_store.h"

namespace skirmish {
namespace {

// Replaces the whole file, so a second call changes what is on disk. The stream is a temporary
// that closes at the end of the statement, so the text is fully written before anything reads it.
void WriteWallet(const std::filesystem::path& folder, int coins) {
    std::ofstream(folder / "wallet.json")
        << R"({"_CoinDefaultValue": )" << coins << R"(, "_GemsDefaultValue": 1})";
}

TEST(AssetRegistry, AnAssetIsReadOncePerEngineAndAfreshByTheNext) {
    engine::TemporaryFolder folder;
    WriteWallet(folder.path(), 100);
    {
        // The registry belongs to the current engine, so the engine is created first. The block
        // destroys it before the next one is made.
        engine::Engine engine;
        data::AssetRegistry& assets = data::AssetRegistry::Current();
        assets.SetFolder(folder.path());
        const auto wallet = assets.Get<WalletData>();
        EXPECT_EQ(wallet->_CoinDefaultValue, 100);

        WriteWallet(folder.path(), 200);
        // Compares the handles, not the contents: the file now says 200, so a second read would
        // give a different object.
        EXPECT_EQ(assets.Get<WalletData>(), wallet) << "one shared copy within an engine";
    }
    engine::Engine next;
    // The folder set earlier went with the first engine, so it has to be set again.
    data::AssetRegistry::Current().SetFolder(folder.path());
    EXPECT_EQ(data::AssetRegistry::Current().Get<WalletData>()->_CoinDefaultValue, 200);
}

TEST(AssetRegistry, EveryShippedAssetLoadsFromTheDefaultFolder) {
    engine::Engine engine;
    data::AssetRegistry& assets = data::AssetRegistry::Current();
    // No folder was set here, so this is the registry's own default.
    EXPECT_EQ(assets.folder(), data::AssetDir());
    EXPECT_TRUE(assets.Get<GameModeSet>());
    EXPECT_TRUE(assets.Get<BotNames>());
    EXPECT_TRUE(assets.Get<NpcStats>());
    EXPECT_TRUE(assets.Get<FreeForAllBots>());
    EXPECT_TRUE(assets.Get<playerData>());
    EXPECT_TRUE(assets.Get<TeamColors>());
    EXPECT_TRUE(assets.Get<WalletData>());
}

TEST(AssetRegistry, AFileThatFailsNamesItselfAndIsReadAgainOnTheNextRequest) {
    engine::TemporaryFolder folder;
    engine::Engine engine;
    data::AssetRegistry& assets = data::AssetRegistry::Current();
    assets.SetFolder(folder.path());
    try {
        assets.Get<WalletData>();
        ADD_FAILURE() << "a missing wallet.json was accepted";
    } catch (const data::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("wallet.json"), std::string::npos) << e.what();
    }
    // The failed read must leave nothing behind in the registry: the same engine finds the file
    // once it exists.
    WriteWallet(folder.path(), 7);
    EXPECT_EQ(assets.Get<WalletData>()->_CoinDefaultValue, 7);
}

}  // namespace
}  // namespace skirmish
