/*
 * Drives the match clock frame by frame and checks its text, its remaining time and its time-up
 * event. Most tests go through Clock, which lets the timer start, sets the match running and
 * counts the events; the test then loads a time and runs frames at 60 a second. The running flag
 * is shared static state, and the clock stands still while it is false.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match_fixture.h"

namespace skirmish {
namespace {

TEST(TimerTest, FormatShowsMinutesAndSecondsWithLeadingZeros) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Minutes are neither capped nor turned into hours, so 6000 s gives 100:00, and a negative
    // time reads as zero.
    const Case cases[] = {
        {300, "05:00"},   {59, "00:59"}, {600, "10:00"}, {3600, "60:00"}, {0, "00:00"},
        {9, "00:09"},     {61, "01:01"}, {599, "09:59"}, {601, "10:01"},  {3599, "59:59"},
        {6000, "100:00"}, {-1, "00:00"}, {-75, "00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(K_Timer::Format(c.seconds), c.text) << c.seconds << " s";
    }
}

// A clock on its own: no rules, so nothing ends the match when it runs out.
struct Clock {
    // The first tick comes before any test loads a time, so the timer's own start cannot overwrite
    // it. The subscription captures this and is declared last, so it is destroyed before the
    // counter it writes to.
    Clock() {
        m.engine.Tick();  // Start
        GameManager::gameStart() = true;
        sub = K_Timer::OnTimeUp().Subscribe([this](K_PlayerStats* r) {
            EXPECT_EQ(r, nullptr);
            ++timeUps;
        });
    }
    engine::Text& timer() { return *m.timer->_timeText; }
    match_test::MatchScene m;
    int timeUps = 0;
    engine::Subscription sub;
};

TEST(TimerTest, TextChangesOncePerWholeSecond) {
    Clock c;
    // The half second keeps both ends of the run away from a whole second, so rounding over 180
    // frames cannot add or lose a change.
    c.m.timer->startTime(62.5f);
    EXPECT_EQ(c.timer().text, "01:02");
    int changes = 0;
    for (int i = 0; i < 60 * 3; ++i) {
        const std::string before = c.timer().text;
        c.m.engine.Tick();
        changes += c.timer().text != before ? 1 : 0;
    }
    EXPECT_EQ(changes, 3) << "62.5 -> 59.5 crosses 62, 61 and 60";
    EXPECT_EQ(c.timer().text, "00:59");
    EXPECT_EQ(c.m.timer->lastTime, 59);
}

TEST(TimerTest, TimeUpIsRaisedOnEveryFrameAtOrBelowZero) {
    Clock c;
    c.m.timer->startTime(0.5f);
    for (int i = 0; i < 29; ++i) {  // 0.48 s
        c.m.engine.Tick();
    }
    EXPECT_EQ(c.timeUps, 0);
    EXPECT_FALSE(c.m.timer->timeUp);
    for (int i = 0; i < 11; ++i) {
        c.m.engine.Tick();
    }
    EXPECT_TRUE(c.m.timer->timeUp);
    // 40 frames = 0.667 s: at or below zero from frame 30 or 31 on, once per frame.
    EXPECT_GE(c.timeUps, 10);
    EXPECT_LE(c.timeUps, 11);
    const int before = c.timeUps;
    c.m.engine.RunFrames(5);
    // The event repeats for as long as the clock stays at zero in a running match, so a subscriber
    // must tolerate being called again.
    EXPECT_EQ(c.timeUps, before + 5);
    EXPECT_EQ(c.timer().text, "00:00");
}

TEST(TimerTest, LoadingTheClockClearsTimeUp) {
    Clock c;
    c.m.timer->startTime(0.0f);
    EXPECT_TRUE(c.m.timer->timeUp) << "a clock loaded at zero is up at once";
    c.m.timer->startTime(30.0f);
    EXPECT_FALSE(c.m.timer->timeUp);
    EXPECT_EQ(c.timer().text, "00:30");
}

TEST(TimerTest, TheClockRunsOnlyWhileTheMatchRuns) {
    Clock c;
    c.m.timer->startTime(10.5f);
    c.m.engine.RunFrames(60);
    const float running = c.m.timer->_time;
    EXPECT_NEAR(running, 9.5f, 1e-3f);
    GameManager::gameStart() = false;  // game over
    c.m.engine.RunFrames(120);
    // Compared exactly, because a stopped clock must not lose even a fraction of a frame.
    EXPECT_EQ(c.m.timer->_time, running);
    EXPECT_EQ(c.timer().text, "00:09");
}

TEST(TimerTest, ACountingUpClockCountsUpAndNeverRunsOut) {
    Clock c;
    // Set before the time is loaded: a clock counting down would be up at once when loaded with
    // zero.
    c.m.timer->forward = true;
    c.m.timer->startTime(0.0f);
    EXPECT_FALSE(c.m.timer->timeUp);
    // 3690 frames are 61.5 s, half a second clear of the next change of text.
    c.m.engine.RunFrames(60 * 61 + 30);
    EXPECT_EQ(c.timer().text, "01:01");
    EXPECT_EQ(c.timeUps, 0);
}

TEST(TimerTest, TheFirstClockCreatedIsTheScenesClock) {
    match_test::MatchScene m;
    auto* second = m.scene.CreateObject("Clock2")->AddComponent<K_Timer>();
    EXPECT_NE(K_Timer::instance().get(), second);
    EXPECT_EQ(K_Timer::instance().get(), m.timer);
}

}  // namespace
}  // namespace skirmish
