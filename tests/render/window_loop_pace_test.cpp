#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <string>

#include "platform/core/engine.h"
#include "platform/input/sdl_input_source.h"
#include "platform/render/window_loop.h"
#include "render/render_fixture.h"

namespace skirmish::engine {
namespace {

// A window loop that is not taking a screenshot runs until the window closes: close it after
// `frames` frames and time the run.
double SecondsForFrames(int frames, int maxFramesPerSecond, long long& ran) {
    Engine engine(EngineConfig{1});
    SdlInputSource input;
    WindowLoopOptions options;
    options.maxFramesPerSecond = maxFramesPerSecond;
    options.beforeFrame = [frames](long long frame, std::string&) {
        if (frame == frames + 1) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        return true;
    };
    const auto start = std::chrono::steady_clock::now();
    const WindowLoopResult result =
        RunWindowLoop(engine, *Shared().window, *Shared().renderer, input, options);
    ran = result.frames;
    EXPECT_TRUE(result.ok) << result.error;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A swap that never waits (the offscreen driver, like a display with vertical sync off) must
// not turn into thousands of frames a second: the loop waits out the rest of each frame. The
// bound is a floor the loop's own waits guarantee, whatever the machine's speed.
TEST(WindowLoopPaceTest, FramesComeNoFasterThanTheCapWhenTheSwapDoesNotWait) {
    long long ran = 0;
    const double seconds = SecondsForFrames(30, 100, ran);
    ASSERT_GE(ran, 30);
    EXPECT_GE(seconds, 29.0 / 100.0) << ran << " frames in " << seconds << " s";
}

}  // namespace
}  // namespace skirmish::engine
