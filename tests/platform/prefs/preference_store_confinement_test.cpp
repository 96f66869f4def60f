// The store lives in its data folder and nowhere else: a symbolic link in place of the folder
// or of one of the store's files never makes it open or create a file elsewhere.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs_test_support.h"
#include "platform/prefs/temporary_store.h"

namespace skirmish::engine {
namespace {

namespace fs = std::filesystem;

// Everything under `folder`, with links listed as links, sorted: what a refused opening must
// leave exactly as it was.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        names.push_back(
            entry.path().lexically_relative(folder).string() +
            (entry.is_symlink() ? " -> " + fs::read_symlink(entry.path()).string() : ""));
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PreferenceStoreConfinement, ALinkLeadingOutOfTheDataFolderIsRefusedAndNothingIsMade) {
    struct Case {
        const char* what;
        // Lays out the case under `root`; returns the data folder to open.
        std::function<fs::path(const fs::path& root)> layOut;
        const char* named;  // the link the message must name
    };
    const std::vector<Case> cases = {
        {"the store file, linked to a file that does not exist yet",
         [](const fs::path& root) {
             fs::create_directory(root / "data");
             fs::create_symlink(root / "outside" / "stolen.sqlite3", root / "data/prefs.sqlite3");
             fs::create_directory(root / "outside");
             return root / "data";
         },
         "prefs.sqlite3"},
        {"the store file, linked to an existing file outside",
         [](const fs::path& root) {
             fs::create_directories(root / "data");
             fs::create_directories(root / "outside");
             prefs_test::WriteFile(root / "outside/notes.txt", "not the game's");
             fs::create_symlink("../outside/notes.txt", root / "data/prefs.sqlite3");
             return root / "data";
         },
         "prefs.sqlite3"},
        {"the write-ahead log beside a good store, linked out",
         [](const fs::path& root) {
             fs::create_directories(root / "data");
             fs::create_directories(root / "outside");
             fs::create_symlink(root / "outside/log", root / "data/prefs.sqlite3-wal");
             return root / "data";
         },
         "prefs.sqlite3-wal"},
        {"the lock file, linked out through a link to a link",
         [](const fs::path& root) {
             fs::create_directories(root / "data");
             fs::create_directories(root / "outside");
             fs::create_symlink(root / "outside/lock", root / "data/hop");
             fs::create_symlink("hop", root / "data/prefs.lock");
             return root / "data";
         },
         "prefs.lock"},
        {"the data folder itself, a link leading nowhere",
         [](const fs::path& root) {
             fs::create_directories(root / "outside");
             fs::create_symlink(root / "outside/made-here", root / "data");
             return root / "data";
         },
         "data"},
        {"a folder on the way to the data folder, a link leading nowhere",
         [](const fs::path& root) {
             fs::create_directories(root / "outside");
             fs::create_symlink(root / "outside/gone", root / "home");
             return root / "home/skirmish";
         },
         "home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder root;
        const fs::path folder = c.layOut(root.path());
        const std::vector<std::string> before = Listing(root.path());

        PreferenceStoreOpening opened = PreferenceStore::Open(folder);
        EXPECT_FALSE(opened) << "opened " << (opened ? opened.store->path().string() : "");
        EXPECT_NE(opened.error.find(c.named), std::string::npos) << opened.error;
        EXPECT_NE(opened.error.find("symbolic link"), std::string::npos) << opened.error;
        opened.store.reset();
        EXPECT_EQ(Listing(root.path()), before) << "something was made or changed";
    }
}

TEST(PreferenceStoreConfinement, LinksThatStayInsideTheFolderAreFollowed) {
    TemporaryFolder root;
    // A data folder kept elsewhere and reached through a link, as on a second disk.
    fs::create_directories(root.path() / "disk/skirmish");
    fs::create_symlink(root.path() / "disk/skirmish", root.path() / "data");
    {
        PreferenceStoreOpening opened = PreferenceStore::Open(root.path() / "data");
        ASSERT_TRUE(opened) << opened.error;
        opened.store->SetInt("Coins", 42);
        ASSERT_TRUE(opened.store->Flush());
    }
    EXPECT_TRUE(fs::is_regular_file(root.path() / "disk/skirmish/prefs.sqlite3"));

    // The store file renamed and linked under its own name, inside the same folder.
    fs::rename(root.path() / "disk/skirmish/prefs.sqlite3",
               root.path() / "disk/skirmish/kept.sqlite3");
    fs::create_symlink("kept.sqlite3", root.path() / "disk/skirmish/prefs.sqlite3");
    PreferenceStoreOpening opened = PreferenceStore::Open(root.path() / "data");
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_EQ(opened.store->GetInt("Coins"), 42);
}

}  // namespace
}  // namespace skirmish::engine
