/*
 * Tests three small panels that show the state of the machine: battery, memory and network. The
 * readings come from the engine's DeviceStatus, whose sources the tests replace with their own.
 * Network probes go to a server on the local machine or to addresses that must fail. The panels
 * work on game time, so the tests advance them by frames. A network answer also needs real time,
 * which RunUntilProbes provides between frames.
 */
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include <SDL2/SDL_power.h>

#include <gtest/gtest.h>

#include "app/battery_info.h"
#include "app/connection_info.h"
#include "app/system_info_viewer.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/device/device_status.h"
#include "platform/prefs/temporary_store.h"
#include "progress/pref_keys.h"
#include "support/local_http_server.h"

namespace skirmish {
namespace {

using test::LocalHttpServer;
using namespace std::chrono_literals;

// Each test gets its own preferences, engine, scene and log. MakeGauge and MakeIndicator build a
// panel with its widgets and hand back plain pointers to objects created in the scene, so these
// must not be used once the fixture is gone.
class DevicePanelsTest : public ::testing::Test {
protected:
    engine::DeviceStatus& device() { return engine_.Facility<engine::DeviceStatus>(); }

    struct Gauge {
        BatteryInfo* info;
        engine::Image* bar;
        engine::Text* text;
        engine::GameObject* charging;
    };
    Gauge MakeGauge() {
        engine::GameObject* object = scene_.CreateObject("battery");
        // The object is off while the component is added and its widgets are assigned. Switching
        // it on at the end lets it start with the pointers set. Started earlier, it would find
        // them unassigned.
        object->SetActive(false);
        auto* info = object->AddComponent<BatteryInfo>();
        Gauge g{info, scene_.CreateObject("bar")->AddComponent<engine::Image>(),
                scene_.CreateObject("percent")->AddComponent<engine::Text>(),
                scene_.CreateObject("charging")};
        info->batteryBar = g.bar;
        info->batteryPercentage = g.text;
        info->chargingIndicator = g.charging;
        object->SetActive(true);
        return g;
    }

    struct Indicator {
        ConnectionInfo* info;
        engine::Image* wifi;
        engine::GameObject* noSignal;
    };
    Indicator MakeIndicator(const std::string& address) {
        // Stored before the component is switched on, so the first probe already goes to this
        // address.
        prefs::networkProbeAddress.Set(address);
        engine::GameObject* object = scene_.CreateObject("network");
        object->SetActive(false);
        auto* info = object->AddComponent<ConnectionInfo>();
        // Short, so that a probe nobody answers ends soon and does not hold up the test.
        info->probeTimeoutSeconds = 1.0;
        Indicator i{info, scene_.CreateObject("wifi")->AddComponent<engine::Image>(),
                    scene_.CreateObject("no signal")};
        info->wifiIndicator = i.wifi;
        info->noSignalIndicator = i.noSignal;
        object->SetActive(true);
        return i;
    }
    // Frames of the fixed length, a millisecond of real time apart so the network can move,
    // until `probes` requests have ended (or a bound that no working probe reaches).
    int RunUntilProbes(const ConnectionInfo& info, int probes) {
        int frames = 0;
        // completedProbes counts failed requests as well as answered ones, so this also ends for a
        // refused address. If the bound of 5000 is hit the loop just stops, and the caller's own
        // checks then fail.
        while (info.completedProbes() < probes && frames < 5000) {
            engine_.Tick();
            ++frames;
            std::this_thread::sleep_for(1ms);
        }
        return frames;
    }

    // The order of the members matters: the store exists before the engine and outlives it, and
    // scene_ is made from engine_.
    engine::TemporaryPreferenceStore prefs_;
    engine::Engine engine_;
    engine::Scene& scene_ = engine_.CreateLiveScene("device panels test");
    engine::LogCapture log_;
};

TEST_F(DevicePanelsTest, TheBatteryGaugeShowsLevelColourAndChargingMark) {
    struct Case {
        float level;
        bool charging;
        const char* text;
        const char* colour;
    };
    // The cases sit on both sides of each limit: 20% is low and 21% medium, 50% medium and 51%
    // high. The level 0.505 is cut to 50%, not rounded up, and its colour is still medium.
    const Case cases[] = {
        {0.505f, false, "50%", "medium"}, {0.51f, false, "51%", "high"},
        {0.2f, false, "20%", "low"},      {0.21f, true, "21%", "medium"},
        {1.0f, false, "100%", "high"},    {0.0f, true, "0%", "low"},
        {-1.0f, false, "--%", "low"},  // no level known: the low colour and an empty bar
    };
    engine::BatteryReading now;
    // now is captured by reference, so assigning to it in the loop changes what the next reading
    // returns, without replacing the source.
    device().battery = [&now] { return now; };
    const Gauge g = MakeGauge();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        now = {c.level, c.charging};
        // Two seconds are 120 frames at 60 a second. The extra one makes up for rounding in the
        // summed time.
        engine_.RunFrames(121);  // the next reading, two seconds on
        EXPECT_EQ(g.text->text, c.text);
        // The colour is turned into a word so that a failed check names it instead of printing
        // numbers.
        const std::string colour = g.bar->color == g.info->highColor     ? "high"
                                   : g.bar->color == g.info->mediumColor ? "medium"
                                   : g.bar->color == g.info->lowColor    ? "low"
                                                                         : "other";
        EXPECT_EQ(colour, c.colour);
        // An unknown level arrives as -1 and must not reach the bar as a negative fill.
        EXPECT_FLOAT_EQ(g.bar->fillAmount, c.level < 0.0f ? 0.0f : c.level);
        EXPECT_EQ(g.charging->activeSelf(), c.charging);
    }
}

// SDL reports whole percents; each must read back as itself, not one less (0.29 is 28.99...).
TEST(BatteryInfoPercentTest, EveryWholePercentFromSdlReadsBackAsItself) {
    for (int percent = 0; percent <= 100; ++percent) {
        const engine::BatteryReading reading =
            engine::BatteryFromPowerInfo(SDL_POWERSTATE_ON_BATTERY, percent);
        EXPECT_EQ(BatteryInfo::PercentOf(reading.level), percent);
    }
}

TEST_F(DevicePanelsTest, TheBatteryIsReadAtOnceThenEveryTwoSecondsOfGameTime) {
    int reads = 0;
    device().battery = [&reads] {
        ++reads;
        return engine::BatteryReading{0.5f, false};
    };
    MakeGauge();
    // The first reading happens as the gauge is switched on inside MakeGauge, before a frame has
    // run.
    EXPECT_EQ(reads, 1);
    // 119 frames fall just short of two seconds and the next two pass them, so the interval is
    // pinned from both sides.
    engine_.RunFrames(119);
    EXPECT_EQ(reads, 1);
    engine_.RunFrames(2);
    EXPECT_EQ(reads, 2);
    // A paused game's gauge waits with it.
    engine::Time::SetTimeScale(0.0f);
    // Ten seconds' worth of frames, enough for five readings if the gauge did not go by game time.
    engine_.RunFrames(600);
    EXPECT_EQ(reads, 2);
}

TEST_F(DevicePanelsTest, TheMemoryReadOutSaysUnknownWhereThePlatformCannotSay) {
    struct Case {
        std::optional<int> ram;
        std::optional<int> vga;
        const char* ramText;
        const char* vgaText;
    };
    const Case cases[] = {{15989, 8192, "15989", "8192"},
                          {std::nullopt, std::nullopt, "unknown", "unknown"}};
    for (const Case& c : cases) {
        // System memory is asked for through a function, graphics memory is a stored value. Both
        // are optional, and an empty one must show as a word rather than as 0.
        device().systemMemoryMegabytes = [&c] { return c.ram; };
        device().graphicsMemoryMegabytes = c.vga;
        engine::GameObject* object = scene_.CreateObject("memory");
        object->SetActive(false);
        auto* viewer = object->AddComponent<SystemInfoViewer>();
        viewer->_ram = scene_.CreateObject("ram")->AddComponent<engine::Text>();
        viewer->_vga = scene_.CreateObject("vga")->AddComponent<engine::Text>();
        object->SetActive(true);
        engine_.Tick();
        EXPECT_EQ(viewer->_ram->text, c.ramText);
        EXPECT_EQ(viewer->_vga->text, c.vgaText);
    }
}

TEST(ConnectionInfoColourTest, AnswersAreColouredByTheirTime) {
    // A component on its own is enough here, since ColorFor works from the answer time and the
    // component's colours. The upper limits belong to the better colour: 0.2 is still good, 0.21
    // is not.
    ConnectionInfo info;
    EXPECT_EQ(info.ColorFor(0.0), info.GoodSignal);
    EXPECT_EQ(info.ColorFor(0.2), info.GoodSignal);
    EXPECT_EQ(info.ColorFor(0.21), info.MediumSignal);
    EXPECT_EQ(info.ColorFor(0.5), info.MediumSignal);  // exactly half a second is still medium
    EXPECT_EQ(info.ColorFor(0.51), info.lowSignal);
    EXPECT_EQ(info.ColorFor(std::nullopt), info.noSignal);
}

TEST_F(DevicePanelsTest, TheIndicatorShowsAnAnswerAndHidesTheNoSignalMark) {
    LocalHttpServer server(LocalHttpServer::Answer::AtOnce);
    const Indicator i = MakeIndicator(server.url());
    EXPECT_TRUE(i.noSignal->activeSelf());  // nothing has answered yet
    RunUntilProbes(*i.info, 1);
    ASSERT_TRUE(i.info->lastResult().has_value());
    EXPECT_TRUE(i.info->lastResult()->ok) << i.info->lastResult()->error;
    EXPECT_FALSE(i.noSignal->activeSelf());
    // How long the answer takes differs from run to run, so the expected colour is worked out from
    // the measured time.
    EXPECT_EQ(i.wifi->color, i.info->ColorFor(i.info->lastResult()->seconds));
}

TEST_F(DevicePanelsTest, ARefusedOrMalformedProbeShowsNoSignalAndTriesAgain) {
    // Three ways to fail: a connection that is refused, a scheme that is not a web one, and text
    // that is no address at all. All must end as a completed probe without success, or the wait
    // below would run to its bound.
    for (const std::string& address :
         {LocalHttpServer::RefusedUrl(), std::string("ftp://127.0.0.1/"),
          std::string("not an address")}) {
        SCOPED_TRACE(address);
        const Indicator i = MakeIndicator(address);
        RunUntilProbes(*i.info, 1);
        ASSERT_TRUE(i.info->lastResult().has_value());
        EXPECT_FALSE(i.info->lastResult()->ok);
        EXPECT_TRUE(i.noSignal->activeSelf());
        EXPECT_EQ(i.wifi->color, i.info->noSignal);
        // It goes on checking every two seconds.
        engine_.RunFrames(121);
        RunUntilProbes(*i.info, 2);
        EXPECT_EQ(i.info->completedProbes(), 2);
        // Switched off so that this indicator does not go on probing while the next address is
        // tried.
        i.info->gameObject().SetActive(false);
    }
    // A stored address that is not a web one is named in the log, with its key.
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning,
                              "\"not an address\" (store key \"networkProbeAddress\")"));
}

// One request at a time, and no frame waits for it: while the server sits on the request, the
// frames run on and no second request is sent, however long the wait.
TEST_F(DevicePanelsTest, AHeldRequestStallsNoFrameAndIsNotDoubled) {
    LocalHttpServer server(LocalHttpServer::Answer::WhenReleased);
    const Indicator i = MakeIndicator(server.url());
    // Longer than the short limit set in MakeIndicator, so that the request stays open until the
    // server lets go.
    i.info->probeTimeoutSeconds = 30.0;
    for (int frame = 0; frame < 600; ++frame) {  // ten seconds of game time
        engine_.Tick();
        // A little real time now and then lets the request get out, while most frames run without
        // a pause.
        if (frame % 50 == 0) {
            std::this_thread::sleep_for(1ms);
        }
    }
    EXPECT_EQ(i.info->completedProbes(), 0);
    // At most one, not exactly one: the request may still be on its way to the server. After the
    // release the count must be exactly one.
    EXPECT_LE(server.requests(), 1);
    server.Release();
    RunUntilProbes(*i.info, 1);
    EXPECT_TRUE(i.info->lastResult() && i.info->lastResult()->ok);
    EXPECT_EQ(server.requests(), 1);
}

}  // namespace
}  // namespace skirmish
