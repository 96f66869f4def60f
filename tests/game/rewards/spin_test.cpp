// The spin wheel: the weighted draw, the turn that stops on the drawn sector, what a spin costs
// and pays, and the free spin's timer on the calendar clock.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/progress/progress_fixture.h"
#include "platform/core/calendar_clock.h"
#include "platform/core/calendar_period.h"
#include "platform/ui/canvas.h"
#include "progress/pref_keys.h"
#include "rewards/menu_random.h"
#include "rewards/reward_assets.h"
#include "rewards/spin_countdown.h"
#include "rewards/spin_manager.h"
#include "rewards/spin_wheel.h"
#include "scenes/spin_wheel_panel.h"

namespace skirmish {
namespace {

constexpr double kDaySeconds = 86400.0;

KV_Reward Coins(int amount, int priority = 100) {
    return {std::to_string(amount) + " COINS", "coin", {{"Coins", amount, true}}, priority};
}

// The shipped wheel's panel on a screen canvas, over a wallet of 150 coins, on a fixed clock.
class SpinTest : public progress_test::ProgressTest {
protected:
    SpinTest() {
        Make("wallet")->AddComponent<CurrencyManager>(WalletData{150, 0});
        clock().SetFixed(*engine::ParseCalendarMoment("2026-12-25T10:00:00Z"));
        MenuRandom::Seed(7);
    }

    void Build(std::vector<KV_Reward> prizes = {}) {
        if (prizes.empty()) {
            prizes = LoadRewardAssets(SKIRMISH_ASSET_DIR "/rewards.json").spinWheel;
        }
        engine::GameObject* canvas = Make("canvas");
        canvas->AddComponent<engine::Canvas>();
        manager_ = BuildSpinWheelPanel(scene_, *canvas, prizes, 24.0f);
        wheel_ = manager_->_spinWheel.get();
        manager_->OpenSpinPanel();
        engine_.RunFrames(2);  // Start, and a physics step
    }

    engine::CalendarClock& clock() { return engine::CalendarClock::Current(); }
    bool FreeSpinShown() const { return manager_->FreeSpinBtn->activeSelf(); }
    const std::string& Label() const { return manager_->timeText->text; }
    // Runs a spin to its end (at most 8 turns of 1.5 s).
    void FinishSpin() {
        RunSeconds(12.5);
        ASSERT_FALSE(wheel_->spinning);
    }

    SpinManager* manager_ = nullptr;
    SpinWheel* wheel_ = nullptr;
};

TEST_F(SpinTest, SectorsShareTheTurnExactly) {
    for (const auto& [count, angle] :
         std::map<int, float>{{8, 45.0f}, {7, 360.0f / 7.0f}, {2, 180.0f}}) {
        SpinWheel* wheel = Make("wheel" + std::to_string(count))->AddComponent<SpinWheel>();
        wheel->prize.assign(static_cast<std::size_t>(count), Coins(1));
        engine_.RunFrames(1);
        EXPECT_FLOAT_EQ(wheel->anglePerItem, angle) << count;
        EXPECT_NEAR(wheel->anglePerItem, count == 7 ? 51.43f : angle, 0.01f);
    }
}

TEST_F(SpinTest, TheDrawFollowsThePriorities) {
    SpinWheel* wheel = Make("wheel")->AddComponent<SpinWheel>();
    wheel->prize = {Coins(1), Coins(2), Coins(3, 0), Coins(4, -5)};
    engine_.RunFrames(1);
    EXPECT_EQ(wheel->_probabilityList.size(), 200u);  // zero and negative priorities add nothing
    std::map<int, int> drawn;
    constexpr int kDraws = 20000;
    log_.Clear();
    for (int i = 0; i < kDraws; ++i) {
        ++drawn[wheel->GetRewardNumber()];
    }
    EXPECT_EQ(drawn.count(2) + drawn.count(3), 0u);
    EXPECT_NEAR(drawn[0] / static_cast<double>(kDraws), 0.5, 0.02);
    EXPECT_TRUE(log_.Contains("Number: 1"));
}

TEST_F(SpinTest, EveryCurveStopsTheWheelInsideTheDrawnSector) {
    Build();
    const std::vector<engine::AnimationCurve> curves = wheel_->animationCurves;
    ASSERT_GE(curves.size(), 2u);
    store().SetInt("Coins", 100000);
    for (std::size_t k = 0; k < curves.size(); ++k) {
        wheel_->animationCurves = {curves[k]};
        for (int spin = 0; spin < 6; ++spin) {
            SCOPED_TRACE("curve " + std::to_string(k) + ", spin " + std::to_string(spin));
            ASSERT_TRUE(wheel_->Spin(true));
            RunSeconds(1.0);
            EXPECT_TRUE(wheel_->spinning);  // mid-turn
            EXPECT_FALSE(wheel_->rewardPanel->activeSelf());
            FinishSpin();
            const float angle = wheel_->CurrentAngle();
            EXPECT_EQ(wheel_->SectorAt(angle), wheel_->itemNumber) << angle;
            // Within half a sector of the sector's middle, not merely rounding to it.
            const float off =
                std::remainder(angle - wheel_->anglePerItem * wheel_->itemNumber, 360.0f);
            EXPECT_LT(std::fabs(off), 0.01f);
            EXPECT_TRUE(wheel_->rewardPanel->activeSelf());
            EXPECT_EQ(wheel_->rewardPaneltext->text,
                      wheel_->prize[static_cast<std::size_t>(wheel_->itemNumber)]._name);
        }
    }
}

TEST_F(SpinTest, APaidSpinChargesAndPaysInOneGrantOrDoesNothing) {
    Build({Coins(40), Coins(40)});
    ASSERT_TRUE(wheel_->Spin(true));
    EXPECT_FALSE(wheel_->Spin(true));  // the wheel turns: ignored, and not charged
    // The cost and the drawn sector are on disk before the wheel turns; the prize when it stops.
    EXPECT_EQ(Restart().GetInt("Coins"), 50);
    EXPECT_EQ(store().GetInt(prefs::spinPrizePending.key), wheel_->itemNumber + 1);
    FinishSpin();
    EXPECT_EQ(Restart().GetInt("Coins"), 90);
    EXPECT_EQ(store().GetInt(prefs::spinPrizePending.key), 0);

    int refusals = 0;
    engine::Subscription counted = wheel_->onRefused.Subscribe([&refusals] { ++refusals; });
    ASSERT_TRUE(wheel_->Spin(true) == false);  // 90 coins cannot pay 100
    EXPECT_EQ(refusals, 1);
    EXPECT_FALSE(wheel_->spinning);
    EXPECT_EQ(store().GetInt("Coins"), 90);
    EXPECT_TRUE(manager_->_needCoinsNotice->activeSelf());
    RunSeconds(2.1);
    EXPECT_FALSE(manager_->_needCoinsNotice->activeSelf());
}

// The game stops while the wheel turns (here: the screen goes away and the store is read again
// as at the next start): the wheel built next pays the drawn prize once, and shows it.
TEST_F(SpinTest, APrizeDrawnBeforeTheGameStoppedIsPaidOnceWhenTheWheelNextStarts) {
    Build({Coins(40), Coins(40)});
    ASSERT_TRUE(wheel_->Spin(true));
    RunSeconds(1.0);
    engine_.Destroy(&manager_->_spinPanel->transform().parent()->gameObject());
    engine_.RunFrames(1);
    EXPECT_EQ(Restart().GetInt("Coins"), 50);
    log_.Clear();
    Build({Coins(40), Coins(40)});
    EXPECT_TRUE(log_.Contains("prize of a spin the game stopped in is paid now"));
    EXPECT_TRUE(wheel_->rewardPanel->activeSelf());
    EXPECT_EQ(Restart().GetInt("Coins"), 90);
    Build({Coins(40), Coins(40)});  // and never again
    EXPECT_FALSE(wheel_->rewardPanel->activeSelf());
    EXPECT_EQ(store().GetInt("Coins"), 90);
}

TEST(SpinCountdown, ReadsHoursMinutesAndSeconds) {
    EXPECT_EQ(SpinCountdownText(3600 + 5 * 60 + 9), "1h 05m 09s");
    EXPECT_EQ(SpinCountdownText(30), "0h 00m 30s");
    EXPECT_EQ(SpinCountdownText(0), "0h 00m 00s");
    EXPECT_EQ(SpinCountdownText(-4), "0h 00m 00s");
    EXPECT_EQ(SpinCountdownText(100 * 3600 + 59), "100h 00m 59s");
}

TEST_F(SpinTest, TheFreeSpinComesBackExactlyWhenThePeriodEnds) {
    Build();
    // The last free spin 23 h 59 min 30 s ago.
    prefs::lastFreeSpinUsed.Set(
        engine::TickText(clock().now().utcTicks -
                         static_cast<std::int64_t>(kDaySeconds - 30) * engine::kTicksPerSecond));
    manager_->Start();
    EXPECT_FALSE(FreeSpinShown());
    manager_->UpdateText();
    EXPECT_EQ(Label(), "0h 00m 30s");
    clock().Advance(30.0 - 1e-6);
    EXPECT_FALSE(manager_->HasFreeSpin());
    clock().Advance(1e-6);
    EXPECT_TRUE(manager_->HasFreeSpin());
    EXPECT_EQ(Label(), kFreeSpinReadyText);
    engine_.RunFrames(2);  // the next physics step brings the control back
    EXPECT_TRUE(FreeSpinShown());
    EXPECT_FALSE(manager_->SpinBtn->activeSelf());

    manager_->UseFreeSpin();
    EXPECT_TRUE(wheel_->spinning);
    EXPECT_FALSE(FreeSpinShown());
    // The used spin and the sector it drew reached the disk together.
    engine::PreferenceStore& after = Restart();
    EXPECT_EQ(engine::ParseTickText(after.GetString(prefs::lastFreeSpinUsed.key)),
              manager_->lastFreeSpinUsed);
    EXPECT_EQ(after.GetInt(prefs::spinPrizePending.key), wheel_->itemNumber + 1);
}

TEST_F(SpinTest, AVideosFreeSpinWaitsRegardlessOfTheTimerAndIsUsedOnce) {
    Build();
    EXPECT_FALSE(FreeSpinShown());  // a new player waits a period for the first one
    prefs::hasFreeSpin.Set(1);
    engine_.RunFrames(3);
    ASSERT_TRUE(FreeSpinShown());
    manager_->UseFreeSpin();
    EXPECT_EQ(Restart().GetInt(prefs::hasFreeSpin.key), 0);
    FinishSpin();
    EXPECT_FALSE(FreeSpinShown());
    manager_->UseFreeSpin();  // its control is gone; a stray call gives nothing
    EXPECT_FALSE(wheel_->spinning);
}

// After a free spin is used, the clock or the record changes: never a free spin early, never a
// wait longer than one period from now.
TEST_F(SpinTest, AMovedClockOrADamagedRecordNeverGivesASecondSpinEarlyNorLocksOutLong) {
    struct Case {
        const char* what;
        double move;
        int offsetMinutes;
        const char* stored;
        bool freeAtOnce;
        bool logged;
        double wait;  // about how long from then until the next free spin
    };
    const Case cases[] = {
        {"clock set back a day", -kDaySeconds, 0, nullptr, false, true, kDaySeconds},
        {"clock forward a year", 365 * kDaySeconds, 0, nullptr, true, false, 0.0},
        {"daylight saving: an hour ahead", 60.0, 60, nullptr, false, false, kDaySeconds - 60.0},
        {"a garbage moment", 0.0, 0, "not a number", false, true, kDaySeconds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::TemporaryPreferenceStore fresh;
        clock().SetFixed(*engine::ParseCalendarMoment("2026-12-25T10:00:00Z"));
        clock().SetUtcOffset(0);
        prefs::hasFreeSpin.Set(1);
        if (!manager_) {
            Build();
        }
        manager_->Start();  // reads the fresh store
        engine_.RunFrames(2);
        ASSERT_TRUE(FreeSpinShown());
        manager_->UseFreeSpin();
        FinishSpin();
        log_.Clear();
        clock().Advance(c.move);
        clock().SetUtcOffset(c.offsetMinutes);
        if (c.stored) {
            prefs::lastFreeSpinUsed.Set(c.stored);
            manager_->Start();
        }
        engine_.RunFrames(2);
        EXPECT_EQ(FreeSpinShown(), c.freeAtOnce);
        EXPECT_EQ(log_.Contains(engine::LogLevel::Warning, "starts again"), c.logged);
        if (c.freeAtOnce) {
            manager_->UseFreeSpin();  // one spin for the year, not one a day
            FinishSpin();
            engine_.RunFrames(2);
            EXPECT_FALSE(FreeSpinShown());
            continue;
        }
        // The spin's own seconds count too: a margin either side of the wait.
        clock().Advance(c.wait - 20.0);
        engine_.RunFrames(2);
        EXPECT_FALSE(FreeSpinShown()) << Label();
        clock().Advance(25.0);
        engine_.RunFrames(2);
        EXPECT_TRUE(FreeSpinShown()) << Label();
    }
}

}  // namespace
}  // namespace skirmish
