#include "platform/render/window_loop.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/core/engine.h"
#include "platform/input/sdl_input_source.h"
#include "platform/input/touch_input.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace skirmish::engine {

namespace {

// Returns false when the player closed the window.
bool PumpEvents(Window& window, SdlInputSource& input, const WindowLoopOptions& options) {
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            open = false;
            continue;
        }
        if (event.type == SDL_WINDOWEVENT && options.focusChanged) {
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                window.SetRelativeMouse(false);
                options.focusChanged(false);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                options.focusChanged(true);
            }
        }
        input.Feed(event);
    }
    return open;
}

}  // namespace

WindowLoopResult RunWindowLoop(Engine& engine, Window& window, Renderer& renderer,
                               SdlInputSource& input, const WindowLoopOptions& options) {
    WindowLoopResult result;
    engine.SetRenderCallback([&] { renderer.Render(engine, window.drawableSize()); });
    std::vector<double> frameMs;
    bool relative = false;
    auto last = std::chrono::steady_clock::now();
    while (true) {
        if (!PumpEvents(window, input, options)) {
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        if (options.screenshot) {
            engine.Tick();  // fixed frames: the same picture every run
        } else {
            engine.Tick(std::chrono::duration<double>(start - last).count());
        }
        last = start;
        if (options.screenshot && result.frames + 1 >= options.frames) {
            ++result.frames;
            // The last frame is still in the back buffer: read it before presenting.
            std::string error;
            if (!SaveScreenshot(*options.screenshot, window.drawableSize(), error)) {
                result.ok = false;
                result.error = error;
            }
            result.drawCalls = renderer.stats().drawCalls;
            window.Present();
            frameMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
            break;
        }
        window.Present();
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        ++result.frames;
        result.drawCalls = renderer.stats().drawCalls;
        const bool wantRelative = TouchInput::lockState() == CursorLockMode::Locked;
        if (wantRelative != relative && !options.screenshot) {
            relative = wantRelative;
            window.SetRelativeMouse(relative);
        }
    }
    engine.SetRenderCallback(nullptr);
    if (!frameMs.empty()) {
        std::nth_element(frameMs.begin(),
                         frameMs.begin() + static_cast<std::ptrdiff_t>(frameMs.size() / 2),
                         frameMs.end());
        result.medianFrameMilliseconds = frameMs[frameMs.size() / 2];
    }
    return result;
}

}  // namespace skirmish::engine
