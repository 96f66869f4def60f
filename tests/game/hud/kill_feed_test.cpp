// The kill feed: one line per kill with both names in their team colours, each line leaving on
// its own 2.5 s after its kill.
#include <gtest/gtest.h>

#include "hud/kill_log_manager.h"
#include "hud/kill_log_ui.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/widgets.h"

namespace skirmish {
namespace {

// The function inside the template runs on a new root object for each line. Both texts are
// children of that root, so they belong to the line and go when it goes.
engine::ObjectTemplate FeedLine() {
    return {"KillLine", [](engine::GameObject& root) {
                auto* ui = root.AddComponent<killLogUi>();
                auto* killer = root.engine().CreateObject("Killer", &root.transform());
                auto* killed = root.engine().CreateObject("Killed", &root.transform());
                ui->killernameText = killer->AddComponent<engine::Text>();
                ui->killednameText = killed->AddComponent<engine::Text>();
            }};
}

// A ready feed with two named players, built by each test as a local variable. The line template
// is set before any kill is raised, because the feed builds from it when the kill arrives.
struct Feed {
    Feed() {
        auto& scene = engine.CreateLiveScene("match");
        auto* object = scene.CreateObject("Feed");
        object->AddComponent<engine::LayoutGroup>();
        feed = object->AddComponent<killLogManager>();
        feed->killLogObject = FeedLine();
        killer = scene.CreateObject("A")->AddComponent<K_PlayerStats>();
        killer->_name = "Ash";
        killer->teamcolor = engine::colors::blue;
        victim = scene.CreateObject("B")->AddComponent<K_PlayerStats>();
        victim->_name = "Birch";
        victim->teamcolor = engine::colors::red;
    }
    // Searches the feed afresh on each call. The pointers are good only while their lines are
    // still shown, so tests call it again after letting time pass.
    std::vector<killLogUi*> Lines() const {
        return feed->gameObject().GetComponentsInChildren<killLogUi>();
    }
    // Advances in whole frames and stops at the first one at or after the given time, so it may
    // overshoot by part of a frame. That is why the tests look 0.05 s to either side of a deadline
    // rather than exactly at it.
    void RunUntil(double time) {
        while (engine.time().time < time) {
            engine.Tick();
        }
    }

    engine::Engine engine;
    killLogManager* feed = nullptr;
    K_PlayerStats* killer = nullptr;
    K_PlayerStats* victim = nullptr;
};

TEST(KillFeed, ALineShowsBothNamesInTheirTeamColours) {
    Feed f;
    GameManager::OnKillEvent().Invoke(f.killer, f.victim);
    auto lines = f.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->killernameText->text, "Ash");
    EXPECT_EQ(lines[0]->killernameText->color, engine::colors::blue);
    EXPECT_EQ(lines[0]->killednameText->text, "Birch");
    EXPECT_EQ(lines[0]->killednameText->color, engine::colors::red);
    // Being placed under the feed must not change the line's scale.
    EXPECT_EQ(lines[0]->transform().localScale(), glm::vec3(1.0f));
}

TEST(KillFeed, WithoutAKillerRecordOnlyTheVictimIsNamed) {
    Feed f;
    // A kill may come without a killer; the feed has to accept null there and leave that text
    // empty.
    GameManager::OnKillEvent().Invoke(nullptr, f.victim);
    auto lines = f.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->killernameText->text, "");
    EXPECT_EQ(lines[0]->killednameText->text, "Birch");
}

TEST(KillFeed, ALineTemplateWithoutItsWidgetsLeavesNoBlankLineBehind) {
    Feed f;
    f.feed->killLogObject = {"Bare", [](engine::GameObject&) {}};
    engine::LogCapture log;
    GameManager::OnKillEvent().Invoke(f.killer, f.victim);
    f.engine.Tick();
    // Counts raw children, because Lines() finds only objects with a killLogUi and would miss
    // exactly the bare object this test is about.
    EXPECT_EQ(f.feed->transform().childCount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'Bare' has no killLogUi"));
}

TEST(KillFeed, ALineTemplateThatFailsToBuildIsSkippedWithItsReason) {
    Feed f;
    // The exception must be caught inside the feed. If it left Invoke, it would end this test
    // before the log is checked.
    f.feed->killLogObject = {"Broken", [](engine::GameObject&) {
                                 throw std::runtime_error("missing font");
                             }};
    engine::LogCapture log;
    GameManager::OnKillEvent().Invoke(f.killer, f.victim);
    f.engine.Tick();
    EXPECT_EQ(f.feed->transform().childCount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'Broken' failed to build (missing font)"));
}

TEST(KillFeed, EachLineLeavesTwoAndAHalfSecondsAfterItsOwnKill) {
    Feed f;
    f.engine.Tick();
    const double first = f.engine.time().time;
    GameManager::OnKillEvent().Invoke(f.killer, f.victim);
    f.RunUntil(first + 1.0);
    const double second = f.engine.time().time;
    // Killer and victim are swapped here, so this line starts with Birch. Once the first line is
    // gone, that name at the front shows that the oldest line was the one to leave.
    GameManager::OnKillEvent().Invoke(f.victim, f.killer);
    GameManager::OnKillEvent().Invoke(f.killer, f.victim);  // a burst: two lines at once
    EXPECT_EQ(f.Lines().size(), 3u);

    f.RunUntil(first + 2.45);
    EXPECT_EQ(f.Lines().size(), 3u);
    f.RunUntil(first + 2.55);
    ASSERT_EQ(f.Lines().size(), 2u);
    EXPECT_EQ(f.Lines()[0]->killernameText->text, "Birch");
    f.RunUntil(second + 2.45);
    EXPECT_EQ(f.Lines().size(), 2u);
    // Both lines of the burst share one kill time, so they are due together and the feed must be
    // empty.
    f.RunUntil(second + 2.55);
    EXPECT_TRUE(f.Lines().empty());
}

TEST(KillFeed, ListensOnlyWhileEnabled) {
    Feed f;
    // Disabled before the kill, so a line appearing now would mean the feed was still subscribed.
    f.feed->SetEnabled(false);
    GameManager::OnKillEvent().Invoke(f.killer, f.victim);
    EXPECT_TRUE(f.Lines().empty());
}

}  // namespace
}  // namespace skirmish
