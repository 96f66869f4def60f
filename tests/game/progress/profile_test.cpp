/*
 * Follows the player's profile from the store to the screen and back. A card shows the stored name
 * and looks and makes up a name when there is none, an editor holds choices until they are saved
 * or cancelled, and a panel lists the statistics counters. The tests store values first and then
 * activate the widget, because the widgets read the store as they open. Whether something was
 * really saved is checked by reopening the store with Restart, since the live store would also
 * show values not yet flushed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/bounded_text.h"
#include "progress/edit_profile_system.h"
#include "progress/pref_keys.h"
#include "progress/show_basic_info.h"
#include "progress/show_player_stats.h"
#include "progress_fixture.h"

namespace skirmish {
namespace {

// The New builders return closed widgets with their references set, so a test can still change the
// store or subscribe to events before the widget first reads anything.
class ProfileTest : public progress_test::ProgressTest {
protected:
    showBasicInfo* NewCard() {
        engine::GameObject* card = Make("card");
        // Closed before the component is added, so that it does not start before its table, text
        // and images are assigned below.
        card->SetActive(false);
        auto* info = card->AddComponent<showBasicInfo>();
        info->_pD = progress_test::RankTable();
        info->_nameText = Make("name")->AddComponent<engine::Text>();
        info->_avatarImg = Make("avatar")->AddComponent<engine::Image>();
        info->_borderImg = Make("border")->AddComponent<engine::Image>();
        info->_flagImg = Make("flag")->AddComponent<engine::Image>();
        return info;
    }
    showBasicInfo* ShowCard() {
        showBasicInfo* card = NewCard();
        card->gameObject().SetActive(true);
        return card;
    }

    // Each thumbnail carries an Outline beside its Image, because the outline marks the selected
    // one and Outlined looks it up on the same object. The sprites stay unset, which lets a test
    // see the editor fill them.
    std::vector<engine::Ref<engine::Image>> Thumbnails(const std::string& name, int count) {
        std::vector<engine::Ref<engine::Image>> thumbnails;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* thumb = Make(name + std::to_string(i));
            thumb->AddComponent<engine::Outline>();
            thumbnails.emplace_back(thumb->AddComponent<engine::Image>());
        }
        return thumbnails;
    }
    // The editor panel, closed; opening it is the test's move.
    EditProfileSystem* NewEditor() {
        engine::GameObject* panel = Make("profile editor");
        panel->SetActive(false);
        auto* editor = panel->AddComponent<EditProfileSystem>();
        editor->PD = progress_test::RankTable();
        // These counts fix the length of the lists that Outlined returns: three avatars, two
        // borders and four flags, so the highest flag index with a thumbnail is 3.
        editor->_avatarsImgs = Thumbnails("avatar thumb", 3);
        editor->_avatarBorderImgs = Thumbnails("border thumb", 2);
        editor->_flagImgs = Thumbnails("flag thumb", 4);
        editor->_nameField = Make("name field")->AddComponent<engine::InputField>();
        editor->_showAvatarImg = Make("avatar preview")->AddComponent<engine::Image>();
        editor->_showBorderImg = Make("border preview")->AddComponent<engine::Image>();
        editor->_showFlagImg = Make("flag preview")->AddComponent<engine::Image>();
        editor->_showNameText = Make("name preview")->AddComponent<engine::Text>();
        return editor;
    }
    // Gives one entry per thumbnail in list order, so comparing the whole list also proves that no
    // second thumbnail is marked.
    static std::vector<bool> Outlined(const std::vector<engine::Ref<engine::Image>>& thumbs) {
        std::vector<bool> on;
        for (const auto& thumb : thumbs) {
            on.push_back(thumb->gameObject().GetComponent<engine::Outline>()->enabled());
        }
        return on;
    }
    void StoreProfile(const std::string& name, int avatar, int border, int flag) {
        prefs::playerName.Set(name);
        prefs::playerAvatar.Set(avatar);
        prefs::playerBorder.Set(border);
        prefs::playerFlag.Set(flag);
        // Flushed here so that nothing is pending when the test starts. The cancel test relies on
        // this when it expects a pending count of 0.
        store().Flush();
    }
};

// A made-up name is "Player" and a number from 1111 to 9998, so ten characters in all. Length and
// prefix are checked first, which leaves exactly four characters to parse: "Player1111" passes,
// while "Player1110" and "Player9999" do not.
bool IsGeneratedName(const std::string& name) {
    if (name.size() != 10 || name.rfind("Player", 0) != 0) {
        return false;
    }
    const int number = std::stoi(name.substr(6));
    return number >= 1111 && number <= 9998;
}

TEST_F(ProfileTest, TheFirstCardNamesThePlayerAndStoresItDurably) {
    showBasicInfo* card = ShowCard();
    const std::string stored = store().GetString("playerName");
    EXPECT_TRUE(IsGeneratedName(stored)) << stored;
    EXPECT_EQ(card->_name, stored);
    EXPECT_EQ(card->_nameText->text, stored);
    // Nothing in the test flushes, so finding the name after a restart shows that the card saved
    // it by itself.
    EXPECT_EQ(Restart().GetString("playerName"), stored);

    // A named player keeps the name.
    EXPECT_EQ(ShowCard()->_name, stored);
}

TEST_F(ProfileTest, TheCardShowsTheStoredLooksAndReportsAnIndexPastTheLists) {
    StoreProfile("Ada", 2, 1, 7);
    showBasicInfo* card = ShowCard();
    EXPECT_EQ(card->_nameText->text, "Ada");
    EXPECT_EQ(card->_avatarImg->sprite, "avatar2");
    EXPECT_EQ(card->_borderImg->sprite, "border1");
    EXPECT_EQ(card->_flagImg->sprite, "");  // only four flags
    // The stored index is kept as it is, not clamped to the last flag. Only the picture stays
    // empty, and the log says why.
    EXPECT_EQ(card->_flagid, 7);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "no flag picture 7"));
}

TEST_F(ProfileTest, OpeningTheEditorShowsTheStoredProfile) {
    StoreProfile("Ada", 1, 1, 3);
    EditProfileSystem* editor = NewEditor();
    editor->gameObject().SetActive(true);
    // The fixture gave the thumbnails no sprites, so these names can only have been set by opening
    // the editor.
    EXPECT_EQ(editor->_avatarsImgs[2]->sprite, "avatar2");  // thumbnails from the asset
    EXPECT_EQ(editor->_flagImgs[3]->sprite, "flag3");
    EXPECT_EQ(Outlined(editor->_avatarsImgs), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Outlined(editor->_flagImgs), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(editor->_showAvatarImg->sprite, "avatar1");
    EXPECT_EQ(editor->_showBorderImg->sprite, "border1");
    EXPECT_EQ(editor->_showFlagImg->sprite, "flag3");
    EXPECT_EQ(editor->_nameField->text(), "Ada");
    EXPECT_EQ(editor->_showNameText->text, "Ada");
}

TEST_F(ProfileTest, SaveStoresThePendingChoicesFlushesHidesAndAnnounces) {
    StoreProfile("Ada", 0, 0, 0);
    EditProfileSystem* editor = NewEditor();
    int changes = 0;
    // Subscribed before the editor opens, so the count of 1 after Save also shows that opening,
    // selecting and renaming announce nothing.
    engine::Subscription onChange = editor->changeEvent.Subscribe([&] { ++changes; });
    editor->gameObject().SetActive(true);

    editor->SelectAvatar(2);
    editor->SelectBorder(1);
    editor->SelectFlag(3);
    editor->_nameField->SetText("Grace");
    // Carries the field's text into the preview and the pending name. The store still holds "Ada"
    // until Save.
    editor->ChangeName();
    EXPECT_EQ(editor->_showNameText->text, "Grace");
    EXPECT_EQ(Outlined(editor->_avatarsImgs), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(store().GetString("playerName"), "Ada");  // nothing stored before Save
    EXPECT_EQ(store().GetInt("playerAvatar"), 0);

    editor->Save();
    EXPECT_FALSE(editor->gameObject().activeSelf());
    EXPECT_EQ(changes, 1);
    // The last flush made by the test was in StoreProfile, so the new values are on disk only if
    // Save flushed them.
    engine::PreferenceStore& next = Restart();
    EXPECT_EQ(next.GetString("playerName"), "Grace");
    EXPECT_EQ(next.GetInt("playerAvatar"), 2);
    EXPECT_EQ(next.GetInt("playerBorder"), 1);
    EXPECT_EQ(next.GetInt("playerFlag"), 3);
}

TEST_F(ProfileTest, CancelPutsTheStoredProfileBackAndStoresNothing) {
    StoreProfile("Ada", 1, 0, 2);
    EditProfileSystem* editor = NewEditor();
    editor->gameObject().SetActive(true);
    editor->SelectAvatar(2);
    editor->SelectFlag(0);
    editor->_nameField->SetText("Grace");
    editor->ChangeName();

    editor->CancellChanges();
    EXPECT_FALSE(editor->gameObject().activeSelf());
    // Not even a write of the old values is allowed: putting the profile back must leave the store
    // untouched.
    EXPECT_EQ(store().PendingCount(), 0u);
    // The pending fields must go back as well as the pictures, otherwise a later Save could store
    // the choices that were cancelled.
    EXPECT_EQ(editor->avatarID, 1);
    EXPECT_EQ(editor->flagID, 2);
    EXPECT_EQ(editor->playerName, "Ada");
    EXPECT_EQ(editor->_nameField->text(), "Ada");
    EXPECT_EQ(editor->_showAvatarImg->sprite, "avatar1");
    EXPECT_EQ(Outlined(editor->_avatarsImgs), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(store().GetInt("playerAvatar"), 1);
    EXPECT_EQ(store().GetString("playerName"), "Ada");
}

TEST_F(ProfileTest, AnEmptySavedNameIsReplacedAtTheNextCard) {
    StoreProfile("Ada", 0, 0, 0);
    EditProfileSystem* editor = NewEditor();
    editor->gameObject().SetActive(true);
    editor->_nameField->SetText("");
    editor->ChangeName();
    editor->Save();
    EXPECT_TRUE(store().HasKey("playerName"));
    // The default "missing" tells a stored empty text from an absent key, since both would read as
    // "" without it.
    EXPECT_EQ(store().GetString("playerName", "missing"), "");

    // The card treats a stored empty name like no name at all, so it generates one and saves it
    // over the empty text.
    const std::string generated = ShowCard()->_name;
    EXPECT_TRUE(IsGeneratedName(generated)) << generated;
    EXPECT_EQ(Restart().GetString("playerName"), generated);
}

TEST_F(ProfileTest, TheStatisticsPanelShowsEachCounterInItsOwnText) {
    // Each counter has a different value, so two texts that were swapped or fed from the same
    // counter would fail.
    const std::vector<std::pair<StatsPrefs, int>> counters = {
        {StatsPrefs::LvlMatches, 11},   {StatsPrefs::LvlKills, 22},
        {StatsPrefs::LvlHeadshots, 33}, {StatsPrefs::LvlCleared, 44},
        {StatsPrefs::GrenadesUsed, 55}, {StatsPrefs::MedikitUsed, 66}};
    for (const auto& [key, value] : counters) {
        prefs::Stat(key).Set(value);
    }
    engine::GameObject* panel = Make("stats");
    panel->SetActive(false);
    auto* stats = panel->AddComponent<showPlayerStats>();
    stats->_totalMatches = Make("a")->AddComponent<engine::Text>();
    stats->_totalKills = Make("b")->AddComponent<engine::Text>();
    stats->_totalHeadShots = Make("c")->AddComponent<engine::Text>();
    stats->_levelsCleared = Make("d")->AddComponent<engine::Text>();
    stats->_grenadesThrown = Make("e")->AddComponent<engine::Text>();
    stats->_healingDone = Make("f")->AddComponent<engine::Text>();
    panel->SetActive(true);
    EXPECT_EQ(stats->_totalMatches->text, "11");
    EXPECT_EQ(stats->_totalKills->text, "22");
    EXPECT_EQ(stats->_totalHeadShots->text, "33");
    EXPECT_EQ(stats->_levelsCleared->text, "44");
    EXPECT_EQ(stats->_grenadesThrown->text, "55");
    EXPECT_EQ(stats->_healingDone->text, "66");
}

// What the name field hands the editor is what the store keeps: one line, within the bound,
// cut between characters, and the player is told what was left out.
TEST_F(ProfileTest, TypedNamesAreKeptAsOneBoundedLine) {
    // Taken from the key itself, so the cases below follow its limit in bytes. With 48 bytes,
    // bound + "b" has 49 and loses its last letter.
    const std::string bound(prefs::playerName.maxBytes, 'a');
    struct Case {
        std::string typed;
        std::string stored;
        bool warned;
    };
    // Line breaks and tabs are dropped, not turned into spaces. In the last case 47 letters and a
    // two-byte character make 49 bytes; a cut at 48 would leave half of that character, so the
    // result is the 47 letters.
    const Case cases[] = {
        {"Ana L\xC3\xADvia", "Ana L\xC3\xADvia", false},
        {"", "", false},  // the empty name is allowed: the next card makes one up
        {"two\nlines\t", "twolines", true},
        {bound + "b", bound, true},
        // A two-byte character across the bound goes whole, not split.
        {bound.substr(1) + "\xC3\xA9", bound.substr(1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::Excerpt(c.typed));
        // Cleared for each case, otherwise a warning from an earlier name would satisfy a later
        // one that expects its own.
        log_.Clear();
        EXPECT_EQ(EditProfileSystem::StorableName(c.typed), c.stored);
        EXPECT_EQ(log_.Contains(engine::LogLevel::Warning, "bytes: names are one line"), c.warned);
    }
}

}  // namespace
}  // namespace skirmish
