// A match-sized run: ten bots in two teams on map 0, no player, a simulated minute at the
// fixed step. They must find each other, fight, die and come back, score kills on the
// scoreboard, never get stuck and never stand inside each other.
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "ai/ai_state_machine.h"
#include "bot_match.h"
#include "combat/k_health.h"
#include "platform/core/event_trace.h"
#include "platform/core/log.h"

namespace skirmish {
namespace {

TEST(BotMatch, TenBotsFindEachOtherFightDieAndComeBackWithoutCrowding) {
    engine::LogCapture log;
    ai_test::BotMatch match(11);
    const std::size_t count = match.bots.size();
    std::vector<float> walked(count, 0.0f);
    std::vector<bool> fought(count, false);
    std::vector<glm::vec3> last(count);
    for (std::size_t i = 0; i < count; ++i) {
        last[i] = match.bots[i]->transform().position();
    }
    std::map<std::pair<std::size_t, std::size_t>, int> overlapping;  // frames in a row
    int longestOverlap = 0;

    auto alive = [&](std::size_t i) {
        const NPCSoldier* bot = match.bots[i];
        return bot->gameObject().activeInHierarchy() && !bot->isDead && bot->enabled();
    };
    for (int frame = 0; frame < 60 * 60; ++frame) {
        match.engine.Tick();
        for (std::size_t i = 0; i < count; ++i) {
            const glm::vec3 at = match.bots[i]->transform().position();
            if (alive(i)) {
                walked[i] += std::min(glm::distance(at, last[i]), 1.0f);  // not a respawn jump
                fought[i] = fought[i] || match.bots[i]->_FSM->_current == FsmState::attack;
            }
            last[i] = at;
        }
        for (std::size_t i = 0; i < count; ++i) {
            for (std::size_t j = i + 1; j < count; ++j) {
                const bool inside = alive(i) && alive(j) && glm::distance(last[i], last[j]) < 0.5f;
                int& run = overlapping[{i, j}];
                run = inside ? run + 1 : 0;
                longestOverlap = std::max(longestOverlap, run);
            }
        }
    }

    const auto& counts = match.engine.Facility<engine::EventTrace>().counts();
    // Bots kill each other in a few hits: a minute of fighting is a few dozen shots.
    EXPECT_GT(counts.count("shot") ? counts.at("shot") : 0, 30u);
    EXPECT_GE(match.TotalKills(), 3) << "kills reach the scoreboard";
    EXPECT_GT(match.spawner->requests, static_cast<int>(count)) << "the dead asked to return";
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_TRUE(walked[i] > 5.0f || fought[i])
            << match.bots[i]->botName() << " walked " << walked[i] << " m and never fought";
    }
    EXPECT_LE(longestOverlap, 30) << "two live bots stood inside each other for half a second";
    for (const auto& line : log.lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Warning) << line.message;
    }
}

TEST(BotMatch, TheSameSeedPlaysTheSameMatch) {
    // Ten seconds hold the first contacts, shots and switches: enough for runs to part.
    auto run = [](std::uint32_t seed) {
        ai_test::BotMatch match(seed);
        match.engine.RunFrames(60 * 10);
        return match.engine.Facility<engine::EventTrace>().HashText();
    };
    const std::string first = run(5);
    EXPECT_EQ(run(5), first);
    EXPECT_NE(run(6), first);
}

}  // namespace
}  // namespace skirmish
