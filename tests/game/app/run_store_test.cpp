// Which store a run uses: a headless run never reaches the player's save unless told to.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/run_store.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/temporary_store.h"

namespace skirmish {
namespace {

// Points the player's default save at a folder of the test's own for as long as it lives.
class PlayerSaveIn {
public:
    // Copies the old value into a string before setenv runs, because the pointer getenv returns
    // may not survive a change to the environment. If the variable was not set, old_ stays empty.
    explicit PlayerSaveIn(const std::filesystem::path& folder) {
        if (const char* old = std::getenv("XDG_DATA_HOME")) {
            old_ = old;
        }
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
    }
    ~PlayerSaveIn() {
        // An empty old_ means the variable did not exist, so it is removed again; a variable that
        // was set to an empty string is put back as one.
        old_ ? setenv("XDG_DATA_HOME", old_->c_str(), 1) : unsetenv("XDG_DATA_HOME");
    }

private:
    std::optional<std::string> old_;
};

// A parse error is recorded as a test failure, yet the caller still gets a default CommandLine,
// since a fatal assertion cannot be used in a function that returns a value.
CommandLine Parsed(const std::vector<std::string>& args) {
    CommandLineResult r = ParseCommandLine(args);
    EXPECT_TRUE(r.options) << r.error;
    return r.options.value_or(CommandLine{});
}

// Writes a value into the player's save, as an earlier windowed run would have.
void PlayedBefore(const std::filesystem::path& folder) {
    // A failed ASSERT here leaves only this helper, and the calling test carries on. The flush
    // puts the coins on disk, where the next store opened on the folder finds them.
    engine::PreferenceStoreOpening opened = engine::PreferenceStore::Open(folder);
    ASSERT_TRUE(opened) << opened.error;
    opened.store->SetInt("Coins", 777);
    ASSERT_TRUE(opened.store->Flush());
}

// Nobody is playing in a headless match (the autopilot is) or in a screenshot for a test.
TEST(RunStore, AHeadlessOrScreenshotRunStartsFromAFreshTemporaryStoreAndLeavesThePlayersSaveAlone) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--headless", "--mode", "tdm"},
          std::vector<std::string>{"--screenshot", "shot.png", "--frames", "1"}}) {
        SCOPED_TRACE(args.front());
        // Declared before save, so on the way out the environment is restored before the folder
        // object goes.
        engine::TemporaryFolder home;
        PlayerSaveIn save(home.path());
        // DefaultDataDir() has to be asked after save has redirected the variable; only then does
        // it point below home.
        PlayedBefore(engine::DefaultDataDir());

        std::filesystem::path used;
        {
            RunStoreOpening run = OpenRunStore(Parsed(args));
            ASSERT_TRUE(run.store) << run.error;
            // Copied out of the run, because the path is needed after the block has destroyed the
            // store.
            used = run.store->folder();
            EXPECT_TRUE(run.store->temporary());
            EXPECT_NE(used, engine::DefaultDataDir());
            // The player's save holds 777 coins at this moment, so a missing key shows that
            // nothing was carried over.
            EXPECT_FALSE(engine::PreferenceStore::Current().HasKey("Coins"));
            EXPECT_EQ(engine::PreferenceStore::Current().path(),
                      used / engine::PreferenceStore::kFileName);
            engine::PreferenceStore::Current().SetInt("Coins", 1);
            EXPECT_TRUE(engine::PreferenceStore::Current().Flush());
            const std::string said = run.store->Describe();
            EXPECT_NE(said.find("fresh temporary store"), std::string::npos) << said;
            EXPECT_NE(said.find(used.string()), std::string::npos) << said;
        }
        EXPECT_FALSE(std::filesystem::exists(used));  // removed with the run
        // Opened afresh from disk: still finding 777, not the 1 flushed during the run, proves
        // that the write went elsewhere.
        engine::PreferenceStoreOpening player =
            engine::PreferenceStore::Open(engine::DefaultDataDir());
        ASSERT_TRUE(player) << player.error;
        EXPECT_EQ(player.store->GetInt("Coins"), 777);
    }
}

TEST(RunStore, WithADataDirAHeadlessRunReadsAndWritesThatStore) {
    engine::TemporaryFolder home;
    PlayerSaveIn save(home.path());
    engine::TemporaryFolder known;
    PlayedBefore(known.path());
    {
        // The block ends the first run before the second one opens the same folder, so the 778
        // read below has to come from the file.
        RunStoreOpening run =
            OpenRunStore(Parsed({"--headless", "--mode", "tdm", "--data-dir", known.path()}));
        ASSERT_TRUE(run.store) << run.error;
        EXPECT_FALSE(run.store->temporary());
        EXPECT_EQ(engine::PreferenceStore::Current().GetInt("Coins"), 777);
        engine::PreferenceStore::Current().SetInt("Coins", 778);
        EXPECT_TRUE(engine::PreferenceStore::Current().Flush());
        EXPECT_EQ(run.store->Describe(),
                  "store: " + (known.path() / engine::PreferenceStore::kFileName).string());
    }
    RunStoreOpening again =
        OpenRunStore(Parsed({"--headless", "--mode", "tdm", "--data-dir", known.path()}));
    ASSERT_TRUE(again.store) << again.error;
    EXPECT_EQ(engine::PreferenceStore::Current().GetInt("Coins"), 778);
    // Nothing in this test creates the default folder, so its absence shows that neither run
    // touched it.
    EXPECT_FALSE(std::filesystem::exists(engine::DefaultDataDir()));
}

TEST(RunStore, TheWindowedGameUsesThePlayersSave) {
    engine::TemporaryFolder home;
    PlayerSaveIn save(home.path());
    PlayedBefore(engine::DefaultDataDir());
    RunStoreOpening run = OpenRunStore(Parsed({}));
    ASSERT_TRUE(run.store) << run.error;
    EXPECT_FALSE(run.store->temporary());
    // The default save is the "skirmish" folder under XDG_DATA_HOME.
    EXPECT_EQ(run.store->folder(), home.path() / "skirmish");
    EXPECT_EQ(engine::PreferenceStore::Current().GetInt("Coins"), 777);
}

TEST(RunStore, AFolderThatCannotHoldAStoreIsRefusedNamingIt) {
    engine::TemporaryFolder home;
    const std::filesystem::path blocked = home.path() / "a-file";
    // Writes a store file straight into home; its copy then stands, as a plain file, where the run
    // is told to find a folder.
    PlayedBefore(home.path());  // any file will do as an obstacle
    std::filesystem::copy_file(home.path() / engine::PreferenceStore::kFileName, blocked);
    RunStoreOpening run =
        OpenRunStore(Parsed({"--headless", "--mode", "tdm", "--data-dir", blocked.string()}));
    EXPECT_FALSE(run.store);
    EXPECT_NE(run.error.find(blocked.string()), std::string::npos) << run.error;
}

}  // namespace
}  // namespace skirmish
