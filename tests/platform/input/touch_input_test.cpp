/*
 * Checks the input state that game code reads through TouchInput, driven by a ScriptedInputSource
 * instead of devices. A script queues presses, waits and touches; each engine tick polls the
 * sources, and components or the test itself then read held states and edges for that frame. The
 * tests pin down when polling happens, how long an edge lasts, how unknown names are reported, and
 * that the state belongs to one engine although the calls are static. A script queued before a
 * tick takes effect in that tick.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/scripted_input_source.h"
#include "platform/input/touch_input.h"

namespace skirmish::engine {
namespace {

// What one reader saw of the Space key, frame by frame: "H" held, "D" down, "U" up.
struct KeyReader : Component {
    std::vector<std::string> seen;
    // Each flag has a fixed place and "-" stands for false: "HD-" is the frame a press arrives,
    // "H--" a later held frame, and "--U" the frame of the release.
    std::string Read() const {
        std::string s;
        s += TouchInput::GetKey("Space") ? "H" : "-";
        s += TouchInput::GetKeyDown("Space") ? "D" : "-";
        s += TouchInput::GetKeyUp("Space") ? "U" : "-";
        return s;
    }
    void Update() override { seen.push_back(Read()); }
};

// Update is emptied so that the inherited one does not add a second sample per frame; the reading
// is taken in LateUpdate instead.
struct LateKeyReader : KeyReader {
    void Update() override {}
    void LateUpdate() override { seen.push_back(Read()); }
};

// The engine comes first among the members because the scene is created from it and AddSource
// relies on an engine being there. The test keeps its own shared pointer to the script, so it can
// queue more input between ticks.
class TouchInputTest : public ::testing::Test {
protected:
    TouchInputTest() { TouchInput::AddSource(script); }

    Engine engine;
    Scene& scene = engine.CreateLiveScene("input");
    std::shared_ptr<ScriptedInputSource> script = std::make_shared<ScriptedInputSource>();
};

TEST_F(TouchInputTest, KeyEdgesLastExactlyOneFrameForEveryReader) {
    auto* first = scene.CreateObject("First")->AddComponent<KeyReader>();
    auto* late = scene.CreateObject("Late")->AddComponent<LateKeyReader>();
    // The press lands in frame 1 and Wait(3) puts the release in frame 4. Five frames therefore
    // give two edges, two plain held frames and one frame at rest.
    script->Press("Space").Wait(3).Release("Space");
    auto* last = scene.CreateObject("Last")->AddComponent<KeyReader>();
    engine.RunFrames(5);

    const std::vector<std::string> expected = {"HD-", "H--", "H--", "--U", "---"};
    EXPECT_EQ(first->seen, expected);
    EXPECT_EQ(late->seen, expected);
    EXPECT_EQ(last->seen, expected) << "creation order does not matter";
}

TEST_F(TouchInputTest, TapShorterThanAFrameIsHeldForOneFrame) {
    auto* reader = scene.CreateObject("Reader")->AddComponent<KeyReader>();
    // With no Wait between them, both would fall in frame 1. The release is put off to frame 2, so
    // a reader sees the key held for one whole frame instead of missing it.
    script->Press("Space").Release("Space");
    engine.RunFrames(3);
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"HD-", "--U", "---"}));

    script->Tap("X");
    engine.Tick();
    EXPECT_TRUE(TouchInput::GetKeyDown("X"));
    engine.Tick();
    EXPECT_TRUE(TouchInput::GetKeyUp("X"));
}

TEST_F(TouchInputTest, FramesNobodyReadsAreStillPolledSoNoEdgeComesLate) {
    script->Press("Space");
    engine.RunFrames(4);  // nobody reads in frames 1..4
    EXPECT_TRUE(TouchInput::GetKey("Space"));
    EXPECT_FALSE(TouchInput::GetKeyDown("Space")) << "it went down in frame 1, unread";
    // Nothing is left in the script, so the press was taken up by polling although no one asked
    // for it.
    EXPECT_EQ(script->pending(), 0u);
    script->Release("Space");
    engine.Tick();
    EXPECT_TRUE(TouchInput::GetKeyUp("Space"));
}

// A source that decides from the world when polled, as the autopilot does.
struct WorldWatchingSource : InputSource {
    // Has to be set before the first tick, since Poll reads through it without a check.
    const int* world = nullptr;
    std::vector<int> seen;
    // Sends no input; it just notes the world's value at the moment of polling, which reveals when
    // in the frame that moment was.
    void Poll(std::int64_t, InputEvents&) override { seen.push_back(*world); }
};
struct WorldChanger : Component {
    int* world = nullptr;
    // Adds one in each frame's update, so the value tells a poll before the update from one after
    // it.
    void Update() override { ++*world; }
};
struct EscapeReader : Component {
    // The result is thrown away on purpose: what matters is that input is read at all, early in
    // the frame.
    void Update() override { (void)TouchInput::GetKeyDown("Escape"); }
};

// A reader that only one kind of run has (the window's pause key, created before the match)
// must not move the moment sources are polled: the autopilot would see another world and play
// another match than the headless run of the same seed.
TEST(TouchInputPolling, AnEarlyReaderDoesNotMoveWhenSourcesArePolled) {
    // One list per run, first without and then with the early reader. Each run has a fresh engine
    // and a world starting at 0, so the lists can be compared directly.
    std::vector<std::vector<int>> seenBy;
    for (const bool earlyReader : {false, true}) {
        Engine engine;
        Scene& scene = engine.CreateLiveScene("polling");
        if (earlyReader) {
            scene.CreateObject("PauseKey")->AddComponent<EscapeReader>();
        }
        int world = 0;
        scene.CreateObject("World")->AddComponent<WorldChanger>()->world = &world;
        scene.CreateObject("Player")->AddComponent<KeyReader>();
        auto source = std::make_shared<WorldWatchingSource>();
        source->world = &world;
        TouchInput::AddSource(source);
        engine.RunFrames(3);
        seenBy.push_back(source->seen);
    }
    // The poll of frame n sees the n - 1 updates before it: 0, 1, 2. Polling put off until after
    // the changer's update would give 1, 2, 3.
    EXPECT_EQ(seenBy[0], (std::vector<int>{0, 1, 2})) << "polled at each frame's start";
    EXPECT_EQ(seenBy[1], seenBy[0]);
}

TEST_F(TouchInputTest, KeyNamesIgnoreCaseAndUnknownOnesWarnOnce) {
    script->Press("escape");
    engine.Tick();
    EXPECT_TRUE(TouchInput::GetKey("Escape"));
    EXPECT_TRUE(TouchInput::GetKeyDown("ESCAPE"));

    LogCapture log;
    EXPECT_FALSE(TouchInput::GetKey("Spacebar"));
    EXPECT_FALSE(TouchInput::GetKeyDown("Spacebar"));
    // Two different queries asked for the same unknown name, and they share a single warning;
    // without that, a reader polling a misspelt key would fill the log frame after frame.
    EXPECT_EQ(log.Count("unknown key \"Spacebar\""), 1u);
}

TEST_F(TouchInputTest, AxesHoldScriptedValuesAndUnknownAxesWarn) {
    // The value is set in frame 1 and Wait(2) moves the reset to frame 3. A scripted axis keeps
    // its value in between and does not fall back to 0 by itself.
    script->SetAxis("Mouse X", 2.5f).Wait(2).SetAxis("Mouse X", 0.0f);
    std::vector<float> seen;
    for (int i = 0; i < 3; ++i) {
        engine.Tick();
        seen.push_back(TouchInput::GetAxis("Mouse X"));
    }
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 2.5f, 0.0f}));
    EXPECT_EQ(TouchInput::GetAxis("Horizontal"), 0.0f);

    LogCapture log;
    script->SetAxis("Mouse Z", 1.0f);
    engine.Tick();
    EXPECT_EQ(TouchInput::GetAxis("Mouse Z"), 0.0f);
    // The same name is both set by the script and read by the test, so this accepts the warning
    // from either side.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown axis \"Mouse Z\""));

    // Once the name is registered, the same pair of calls carries the value through.
    TouchInput::RegisterAxis("Look X");
    script->SetAxis("Look X", -1.0f);
    engine.Tick();
    EXPECT_EQ(TouchInput::GetAxis("Look X"), -1.0f);
}

TEST_F(TouchInputTest, VirtualButtonsHaveEdgesLikeKeys) {
    // The name must be registered first; an unregistered one, like the misspelt name below, reads
    // as not pressed and is warned about.
    TouchInput::RegisterButton("Reload");
    script->TapButton("Reload");
    engine.Tick();
    EXPECT_TRUE(TouchInput::GetButton("Reload"));
    EXPECT_TRUE(TouchInput::GetButtonDown("Reload"));
    engine.Tick();
    EXPECT_FALSE(TouchInput::GetButton("Reload"));
    EXPECT_TRUE(TouchInput::GetButtonUp("Reload"));

    LogCapture log;
    EXPECT_FALSE(TouchInput::GetButtonDown("Relaod"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown button \"Relaod\""));
}

TEST_F(TouchInputTest, TouchesGoThroughTheirPhases) {
    // The touch begins in frame 1, moves in frame 2 by (5, 2) and ends in frame 4. Frame 3 has no
    // touch event, which makes it Stationary with no delta, and by frame 5 the touch is gone.
    script->BeginTouch(7, {10, 10}).Wait(1).MoveTouch(7, {15, 12}).Wait(2).EndTouch(7);
    struct Seen {
        int count;
        TouchPhase phase;
        glm::vec2 delta;
    };
    std::vector<Seen> seen;
    for (int i = 0; i < 5; ++i) {
        engine.Tick();
        const int n = TouchInput::touchCount();
        // Asking for a touch beyond the count logs a warning, so an empty frame uses a default
        // Touch instead.
        const Touch t = n ? TouchInput::GetTouch(0) : Touch{};
        seen.push_back({n, t.phase, t.deltaPosition});
        if (n) {
            EXPECT_EQ(t.fingerId, 7);
        }
    }
    EXPECT_EQ(seen[0].count, 1);
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen[1].phase, TouchPhase::Moved);
    EXPECT_EQ(seen[1].delta, glm::vec2(5, 2));
    EXPECT_EQ(seen[2].phase, TouchPhase::Stationary);
    EXPECT_EQ(seen[2].delta, glm::vec2(0, 0));
    EXPECT_EQ(seen[3].phase, TouchPhase::Ended);
    EXPECT_EQ(seen[4].count, 0);

    // As with a key tap, the end is held back one frame so that Began can be seen.
    script->BeginTouch(1, {0, 0}).EndTouch(1);  // a tap within one frame
    engine.Tick();
    EXPECT_EQ(TouchInput::GetTouch(0).phase, TouchPhase::Began);
    engine.Tick();
    EXPECT_EQ(TouchInput::GetTouch(0).phase, TouchPhase::Ended);

    LogCapture log;
    // The ended tap is still listed in this frame, hence "1 touch(es)" in the message. An index
    // past the end gives a touch with fingerId -1.
    EXPECT_EQ(TouchInput::GetTouch(3).fingerId, -1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "GetTouch(3) with 1 touch(es)"));
}

TEST_F(TouchInputTest, EachEngineHasItsOwnInputState) {
    script->Press("Space");
    engine.Tick();
    TouchInput::SetLockState(CursorLockMode::Locked);
    TouchInput::SetCursorVisible(false);
    {
        // Creating a second engine turns the static calls to it, with nothing held and the cursor
        // at its defaults. When it is destroyed at the end of the block, they answer for the first
        // engine again, whose state must be untouched.
        Engine other;
        other.Tick();
        EXPECT_FALSE(TouchInput::GetKey("Space"));
        EXPECT_EQ(TouchInput::lockState(), CursorLockMode::None);
        EXPECT_TRUE(TouchInput::cursorVisible());
    }
    EXPECT_TRUE(TouchInput::GetKey("Space"));
    EXPECT_EQ(TouchInput::lockState(), CursorLockMode::Locked);
    EXPECT_FALSE(TouchInput::cursorVisible());
}

TEST(TouchInputLifetime, ANewEngineStartsWithNothingHeldAndOnlyTheStandardNames) {
    // Shared and declared outside the block, so the script outlives the first engine. It is not
    // added to the second one.
    auto script = std::make_shared<ScriptedInputSource>();
    {
        Engine first;
        TouchInput::AddSource(script);
        TouchInput::RegisterButton("Crouch");
        TouchInput::RegisterAxis("Look Y");
        script->Press("Space").PressButton("Crouch");
        first.Tick();
        ASSERT_TRUE(TouchInput::GetKey("Space"));
        ASSERT_TRUE(TouchInput::GetButton("Crouch"));
    }
    // State looked up by an engine's address alone would come back here if the address were
    // reused, with Space still held.
    Engine second;  // may well sit where the first one was
    second.Tick();
    EXPECT_FALSE(TouchInput::GetKey("Space"));
    // A control registered by an earlier match (or test) is unknown until this one registers it.
    EXPECT_FALSE(TouchInput::IsButton("Crouch"));
    EXPECT_FALSE(TouchInput::IsAxis("Look Y"));
    EXPECT_TRUE(TouchInput::IsButton("Fire1"));
    EXPECT_TRUE(TouchInput::IsAxis("Horizontal"));
    TouchInput::RegisterButton("Crouch");
    // Registering the name again starts the button released, although it was held when the first
    // engine went away.
    EXPECT_FALSE(TouchInput::GetButton("Crouch"));
}

}  // namespace
}  // namespace skirmish::engine
