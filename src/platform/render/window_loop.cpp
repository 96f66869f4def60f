#include "platform/render/window_loop.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/input/sdl_input_source.h"
#include "platform/input/touch_input.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/scene_draw/ui_pointer.h"

namespace skirmish::engine {

namespace {

// A click of the free cursor on the HUD presses the button under it (window points are turned
// into drawable pixels from the bottom left, as the HUD is laid out).
void ClickHud(Engine& engine, Window& window, const SDL_MouseButtonEvent& click) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window.handle(), &w, &h);
    const glm::ivec2 drawable = window.drawableSize();
    if (w <= 0 || h <= 0) {
        return;
    }
    const glm::vec2 scale =
        glm::vec2(drawable) / glm::vec2(static_cast<float>(w), static_cast<float>(h));
    ClickAt(engine, drawable,
            {static_cast<float>(click.x) * scale.x, static_cast<float>(h - 1 - click.y) * scale.y});
}

// Returns false when the player closed the window.
bool PumpEvents(Engine& engine, Window& window, SdlInputSource& input,
                const WindowLoopOptions& options, bool& relative) {
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            open = false;
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Give the mouse back to the desktop; it is captured again when play goes on.
                window.SetRelativeMouse(false);
                relative = false;
                if (options.focusChanged) {
                    options.focusChanged(false);
                }
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && options.focusChanged) {
                options.focusChanged(true);
            }
        }
        if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT &&
            !relative) {
            ClickHud(engine, window, event.button);
        }
        input.Feed(event);
    }
    return open;
}

}  // namespace

WindowLoopResult RunWindowLoop(Engine& engine, Window& window, Renderer& renderer,
                               SdlInputSource& input, const WindowLoopOptions& options) {
    WindowLoopResult result;
    bool draw = true;
    engine.SetRenderCallback([&] {
        if (draw) {
            renderer.Render(engine, window.drawableSize());
        }
    });
    std::vector<double> frameMs;
    bool relative = false;
    auto last = std::chrono::steady_clock::now();
    while (true) {
        if (options.beforeFrame) {
            if (std::string error; !options.beforeFrame(result.frames + 1, error)) {
                result.ok = false;
                result.error = error;
                break;
            }
        }
        if (!PumpEvents(engine, window, input, options, relative)) {
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        // Game code lays out and aims through the screen's size (the mini-map's corner, touch
        // rays): keep it the drawable's, which a resize changes.
        const glm::ivec2 drawable = window.drawableSize();
        ScreenState& screen = engine.Facility<ScreenState>();
        screen.width = std::max(drawable.x, 1);
        screen.height = std::max(drawable.y, 1);
        if (options.screenshot) {
            draw = result.frames + std::max(1, options.drawnFrames) >= options.frames;
        }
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
        ++result.frames;
        if (draw) {
            window.Present();
            frameMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
            result.drawCalls = renderer.stats().drawCalls;
        }
        // A paused game frees the mouse for its menus, whatever the match's lock asks for.
        const bool wantRelative =
            TouchInput::lockState() == CursorLockMode::Locked && engine.time().timeScale > 0.0;
        // A screenshot run has no pointer to capture, but it keeps the same capture state, so
        // that its replayed clicks land (or not) exactly as a person's would in the window.
        if (wantRelative != relative) {
            relative = wantRelative;
            if (!options.screenshot) {
                window.SetRelativeMouse(relative);
            }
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
