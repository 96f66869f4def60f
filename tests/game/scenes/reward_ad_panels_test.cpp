// The rewarded-video offers as the scene wires them: each pays only for a video watched to its
// end, and says so when the video was skipped or there was none.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "game/progress/progress_fixture.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "progress/pref_keys.h"
#include "rewards/reward_ad_panels.h"
#include "scenes/reward_ad_panels_view.h"

namespace skirmish {
namespace {

// The offers on a canvas, over a wallet of 100 coins, with a video service the test controls:
// each request waits in `pending` until the test says how the video ended.
class RewardOffersTest : public progress_test::ProgressTest {
public:  // the cases' answers play on the fixture
    RewardOffersTest() {
        Make("wallet")->AddComponent<CurrencyManager>(WalletData{100, 0});
        canvas_ = Make("canvas");
        canvas_->AddComponent<engine::Canvas>();
        panels_ = BuildRewardAdPanels(scene_, *canvas_, [this](auto ended) {
            ++requests_;
            pending_ = std::move(ended);
        });
        engine_.RunFrames(1);
    }

    void Click(const std::string& path) {
        engine::Transform* found = canvas_->transform().Find(path);
        ASSERT_NE(found, nullptr) << path;
        ASSERT_TRUE(found->gameObject().GetComponent<engine::Button>()->Click()) << path;
    }
    void End(VideoOutcome outcome) {
        ASSERT_TRUE(pending_);
        auto ended = std::move(pending_);
        pending_ = nullptr;
        ended(outcome);
    }
    // Frames of real time while the game stands still (1/60 s each).
    void WaitReal(double seconds) { engine_.RunFrames(static_cast<int>(seconds * 60.0) + 1); }
    bool Shown(const engine::Ref<engine::GameObject>& panel) const { return panel->activeSelf(); }

    engine::GameObject* canvas_ = nullptr;
    RewardAdPanels* panels_ = nullptr;
    std::function<void(VideoOutcome)> pending_;
    int requests_ = 0;
};

TEST_F(RewardOffersTest, AnOfferPaysOnlyForACompletedVideoAndNamesWhatWentWrongOtherwise) {
    struct Case {
        const char* offer;
        VideoOutcome outcome;
        int coins;
        int freeSpin;
        bool reward, skipped, failed;
    };
    const Case cases[] = {
        {"RewardOffers/FreeCoins", VideoOutcome::Completed, 1100, 0, true, false, false},
        {"RewardOffers/FreeCoins", VideoOutcome::Skipped, 100, 0, false, true, false},
        {"RewardOffers/FreeCoins", VideoOutcome::Unavailable, 100, 0, false, false, true},
        {"RewardOffers/FreeSpinOffer", VideoOutcome::Completed, 100, 1, true, false, false},
        {"RewardOffers/FreeSpinOffer", VideoOutcome::Skipped, 100, 0, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.offer) + " " + std::to_string(static_cast<int>(c.outcome)));
        store().SetInt("Coins", 100);
        store().SetInt(prefs::hasFreeSpin.key, 0);
        store().Flush();
        Click(c.offer);
        RunSeconds(3.0);  // the video plays: nothing is paid or shown meanwhile
        EXPECT_EQ(store().GetInt("Coins"), 100);
        EXPECT_FALSE(Shown(panels_->Reward));
        End(c.outcome);
        engine::PreferenceStore& after = Restart();  // a payment is on disk when it shows
        EXPECT_EQ(after.GetInt("Coins"), c.coins);
        EXPECT_EQ(after.GetInt(prefs::hasFreeSpin.key), c.freeSpin);
        EXPECT_EQ(Shown(panels_->Reward), c.reward);
        EXPECT_EQ(Shown(panels_->Skipped), c.skipped);
        EXPECT_EQ(Shown(panels_->Failed), c.failed);
        if (c.reward) {
            EXPECT_FALSE(panels_->rewardText->text.empty());
        }
        RunSeconds(2.0);  // every notice goes after two seconds
        EXPECT_FALSE(Shown(panels_->Reward) || Shown(panels_->Skipped) || Shown(panels_->Failed));
    }
}

TEST_F(RewardOffersTest, WithoutAVideoServiceEveryOfferSaysThereIsNoVideo) {
    engine::GameObject* other = Make("other canvas");
    other->AddComponent<engine::Canvas>();
    RewardAdPanels* bare = BuildRewardAdPanels(scene_, *other, {});
    engine_.RunFrames(1);
    other->transform()
        .Find("RewardOffers/FreeCoins")
        ->gameObject()
        .GetComponent<engine::Button>()
        ->Click();
    EXPECT_TRUE(bare->Failed->activeSelf());
    EXPECT_EQ(store().GetInt("Coins"), 100);
    EXPECT_EQ(RewardAdPanels::_instance().get(), bare);  // the newest panels take the videos
}

TEST_F(RewardOffersTest, TheSecondChancePausesUntilTakenDeclinedOrTimedOut) {
    struct Case {
        const char* what;
        std::function<void(RewardOffersTest&)> answer;
        bool failed;  // the no-video notice shows
    };
    const Case cases[] = {
        {"watched",
         [](RewardOffersTest& t) {
             t.Click("ExtraChancePanel/ChanceWatch");
             t.End(VideoOutcome::Completed);
         },
         false},
        {"no video",
         [](RewardOffersTest& t) {
             t.Click("ExtraChancePanel/ChanceWatch");
             t.End(VideoOutcome::Unavailable);
         },
         true},
        {"no thanks", [](RewardOffersTest& t) { t.Click("ExtraChancePanel/ChanceNo"); }, false},
        // The countdown runs in real time while the game stands still, then declines.
        {"timed out", [](RewardOffersTest& t) { t.WaitReal(5.1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Click("RewardOffers/SecondChance");
        EXPECT_FALSE(Shown(panels_->ExtraChancePanel));
        RunSeconds(0.55);
        ASSERT_TRUE(Shown(panels_->ExtraChancePanel));
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        c.answer(*this);
        EXPECT_FALSE(Shown(panels_->ExtraChancePanel));
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(Shown(panels_->Failed), c.failed);
        RunSeconds(2.1);
    }
}

TEST_F(RewardOffersTest, DoubleAndTripleRewardsOnlyCloseTheAnnouncement) {
    for (const bool triple : {false, true}) {
        panels_->Reward->SetActive(true);
        if (triple) {
            panels_->TrippleReward();
        } else {
            panels_->DoubleReward();
        }
        RunSeconds(0.9);
        EXPECT_TRUE(Shown(panels_->Reward));
        RunSeconds(0.2);
        EXPECT_FALSE(Shown(panels_->Reward));
        EXPECT_EQ(store().GetInt("Coins"), 100);
    }
}

}  // namespace
}  // namespace skirmish
