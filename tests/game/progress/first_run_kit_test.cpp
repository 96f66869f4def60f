// The first-run kit: given once per store, whole, through the grant path.
#include <gtest/gtest.h>

#include "progress/first_run_kit.h"
#include "progress/pref_keys.h"
#include "progress_fixture.h"

namespace skirmish {
namespace {

class FirstRunKitTest : public progress_test::ProgressTest {};

TEST_F(FirstRunKitTest, AFreshStoreGetsTheKitOnceAndKeepsItAcrossARestart) {
    const GrantResult first = FirstRunKit::GiveOnce();
    ASSERT_TRUE(first) << first.refusal;
    EXPECT_EQ(first.Delta("Grenades"), FirstRunKit::kGrenades);
    EXPECT_EQ(first.Delta("healthKits"), FirstRunKit::kMedikits);
    // On disk at once: the next run finds the kit and its mark together.
    engine::PreferenceStore& next = Restart();
    EXPECT_EQ(next.GetInt("Grenades", 0), FirstRunKit::kGrenades);
    EXPECT_EQ(next.GetInt("healthKits", 0), FirstRunKit::kMedikits);

    // Spent, then started again: no second kit.
    prefs::Grenades.Set(0);
    const GrantResult again = FirstRunKit::GiveOnce();
    EXPECT_FALSE(again);
    EXPECT_TRUE(again.refusal.empty());
    EXPECT_EQ(prefs::Grenades.Get(), 0);
}

TEST_F(FirstRunKitTest, ThePlayersOwnStockIsAddedToNotReplaced) {
    prefs::healthKits.Set(4);
    ASSERT_TRUE(FirstRunKit::GiveOnce());
    EXPECT_EQ(prefs::healthKits.Get(), 4 + FirstRunKit::kMedikits);
}

}  // namespace
}  // namespace skirmish
