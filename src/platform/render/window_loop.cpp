#include "platform/render/window_loop.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/core/asset_failures.h"
#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/core/stop_signals.h"
#include "platform/input/sdl_input_source.h"
#include "platform/input/touch_input.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/scene_draw/display_settings.h"
#include "platform/scene_draw/ui_focus.h"
#include "platform/scene_draw/ui_pointer.h"
#include "platform/ui/text_entry.h"

namespace skirmish::engine {

namespace {

// A menu screen wants its frames no faster than this while nothing moves behind it (paused, or
// the window in the background): a frame a thirtieth of a second apart, not a busy loop.
constexpr auto kIdleFrame = std::chrono::milliseconds(33);

struct LoopState {
    // The game wants the cursor for play (locked, time running, window focused): mouse motion
    // turns the view and clicks shoot. Otherwise the cursor is free and drives the screen's
    // buttons. Screenshot mode keeps the same logic without touching the desktop's mouse.
    bool captured = false;
    bool focused = true;
    UiFocus focus;
    // Where the left stick points on a screen with buttons (-1, 0 or 1 on each axis): a push
    // past the dead zone moves the focus once, as a d-pad press does.
    int stickX = 0;
    int stickY = 0;
};

constexpr int kStickDeadZone = 20000;  // of SDL's 32767: a deliberate push, not a resting drift

int StickDirection(Sint16 value) {
    return value > kStickDeadZone ? 1 : value < -kStickDeadZone ? -1 : 0;
}

// Window points into drawable pixels from the bottom left, as the HUD is laid out.
glm::vec2 HudPoint(Window& window, int x, int y) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window.handle(), &w, &h);
    const glm::ivec2 drawable = window.drawableSize();
    if (w <= 0 || h <= 0) {
        return {-1.0f, -1.0f};
    }
    const glm::vec2 scale =
        glm::vec2(drawable) / glm::vec2(static_cast<float>(w), static_cast<float>(h));
    return {static_cast<float>(x) * scale.x, static_cast<float>(h - 1 - y) * scale.y};
}

// What a key or controller button means on a screen with buttons.
enum class ScreenAction { None, Up, Down, Left, Right, Confirm, Back };

ScreenAction ActionOfKey(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_UP:
            return ScreenAction::Up;
        case SDL_SCANCODE_DOWN:
            return ScreenAction::Down;
        case SDL_SCANCODE_LEFT:
            return ScreenAction::Left;
        case SDL_SCANCODE_RIGHT:
            return ScreenAction::Right;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_SPACE:
            return ScreenAction::Confirm;
        case SDL_SCANCODE_ESCAPE:
            return ScreenAction::Back;
        default:
            return ScreenAction::None;
    }
}

ScreenAction ActionOfPad(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return ScreenAction::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return ScreenAction::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return ScreenAction::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return ScreenAction::Right;
        case SDL_CONTROLLER_BUTTON_A:
            return ScreenAction::Confirm;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
            return ScreenAction::Back;
        default:
            return ScreenAction::None;
    }
}

void Perform(Engine& engine, glm::ivec2 drawable, UiFocus& focus, ScreenAction action) {
    switch (action) {
        case ScreenAction::Up:
            return focus.Move(engine, drawable, UiFocus::Direction::Up);
        case ScreenAction::Down:
            return focus.Move(engine, drawable, UiFocus::Direction::Down);
        case ScreenAction::Left:
            return focus.Move(engine, drawable, UiFocus::Direction::Left);
        case ScreenAction::Right:
            return focus.Move(engine, drawable, UiFocus::Direction::Right);
        case ScreenAction::Confirm:
            focus.Confirm(engine, drawable);
            return;
        case ScreenAction::Back:
            focus.Back(engine, drawable);
            return;
        case ScreenAction::None:
            return;
    }
}

// While a field takes keys, typing goes to it and Enter, Esc or Tab leave it; every other key
// is the field's too (an arrow must not walk the focus off a half-typed name, Esc must not
// also close the panel). A click elsewhere leaves the field and still clicks.
bool TextInput(Engine& engine, const SDL_Event& event) {
    TextEntry& entry = engine.Facility<TextEntry>();
    if (!entry.editing()) {
        return false;
    }
    switch (event.type) {
        case SDL_TEXTINPUT:
            entry.Type(event.text.text);
            return true;
        case SDL_KEYDOWN:
            switch (event.key.keysym.scancode) {
                case SDL_SCANCODE_BACKSPACE:
                    entry.Backspace();
                    break;
                case SDL_SCANCODE_RETURN:
                case SDL_SCANCODE_KP_ENTER:
                case SDL_SCANCODE_ESCAPE:
                case SDL_SCANCODE_TAB:
                    if (event.key.repeat == 0) {
                        entry.End();
                    }
                    break;
                default:
                    break;
            }
            return true;
        case SDL_KEYUP:
            return true;
        case SDL_MOUSEBUTTONDOWN:
            entry.End();
            return false;
        default:
            return false;
    }
}

// The left stick moves the focus like the d-pad: once per push past the dead zone.
void StickMoves(Engine& engine, glm::ivec2 drawable, LoopState& state,
                const SDL_ControllerAxisEvent& axis) {
    int* held = nullptr;
    UiFocus::Direction toward = UiFocus::Direction::Right;
    const int direction = StickDirection(axis.value);
    if (axis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        held = &state.stickX;
        toward = direction < 0 ? UiFocus::Direction::Left : UiFocus::Direction::Right;
    } else if (axis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        held = &state.stickY;  // SDL's y grows downwards
        toward = direction < 0 ? UiFocus::Direction::Up : UiFocus::Direction::Down;
    } else {
        return;
    }
    if (direction != *held && direction != 0) {
        state.focus.Move(engine, drawable, toward);
    }
    *held = direction;
}

// The input a screen with a free cursor answers. Returns whether the event was the screen's (it
// then goes no further: Esc on the pause panel resumes, it must not also reach the match as a
// fresh press that pauses again; a click on a menu is no shot).
bool ScreenInput(Engine& engine, Window& window, LoopState& state, const SDL_Event& event) {
    if (TextInput(engine, event)) {
        return true;
    }
    const glm::ivec2 drawable = window.drawableSize();
    ScreenAction action = ScreenAction::None;
    bool pressed = false;
    switch (event.type) {
        case SDL_MOUSEMOTION:
            state.focus.Hover(engine, drawable, HudPoint(window, event.motion.x, event.motion.y));
            return false;  // the pointer's position still counts
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
                ClickAt(engine, drawable, HudPoint(window, event.button.x, event.button.y));
            }
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            action = ActionOfKey(event.key.keysym.scancode);
            // A held arrow walks the focus on; a held Enter presses once.
            pressed = event.type == SDL_KEYDOWN &&
                      (event.key.repeat == 0 || action == ScreenAction::Up ||
                       action == ScreenAction::Down || action == ScreenAction::Left ||
                       action == ScreenAction::Right);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            action = ActionOfPad(event.cbutton.button);
            pressed = event.type == SDL_CONTROLLERBUTTONDOWN;
            break;
        case SDL_CONTROLLERAXISMOTION:
            StickMoves(engine, drawable, state, event.caxis);
            return false;  // the stick's position still counts for when play resumes
        default:
            return false;
    }
    if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_TAB) {
        // Tab walks the buttons in reading order (Shift+Tab back): down a column, else across.
        const bool back = (event.key.keysym.mod & KMOD_SHIFT) != 0;
        const Button* before = state.focus.focused();
        state.focus.Move(engine, drawable,
                         back ? UiFocus::Direction::Up : UiFocus::Direction::Down);
        if (state.focus.focused() == before) {
            state.focus.Move(engine, drawable,
                             back ? UiFocus::Direction::Left : UiFocus::Direction::Right);
        }
        return true;
    }
    if (action == ScreenAction::None) {
        return false;
    }
    if (pressed) {
        Perform(engine, drawable, state.focus, action);
        // Space that picked a field also queued its own " ": the field starts empty-handed.
        if (action == ScreenAction::Confirm && engine.Facility<TextEntry>().editing()) {
            SDL_FlushEvent(SDL_TEXTINPUT);
        }
    }
    return true;
}

// Returns false when the player closed the window.
bool PumpEvents(Engine& engine, Window& window, SdlInputSource& input,
                const WindowLoopOptions& options, LoopState& state) {
    SDL_Event event;
    bool open = true;
    if (StopSignals::Received()) {
        open = false;  // as if the window were closed
    }
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            open = false;
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                state.focused = false;
                if (options.focusChanged) {
                    options.focusChanged(false);
                }
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                state.focused = true;
                if (options.focusChanged) {
                    options.focusChanged(true);
                }
            }
        }
        if (!state.captured && ScreenInput(engine, window, state, event)) {
            continue;
        }
        input.Feed(event);
    }
    return open;
}

// Captures the cursor for play or frees it for the screen's buttons, as the game asks. A paused
// game frees it for its menus, whatever the match's lock asks for; so does a window in the
// background, so the desktop gets its mouse back.
bool WantsCapture(const Engine& engine, const LoopState& state) {
    return state.focused && TouchInput::lockState() == CursorLockMode::Locked &&
           engine.time().timeScale > 0.0;
}

void UpdateCapture(Engine& engine, Window& window, SdlInputSource& input,
                   const WindowLoopOptions& options, LoopState& state) {
    const bool want = WantsCapture(engine, state);
    if (want != state.captured) {
        state.captured = want;
        input.SetLookCaptured(want);
        if (!options.screenshot) {
            window.SetRelativeMouse(want);
        }
        if (want) {
            // Motion queued while the pointer crossed the menu is not aim.
            SDL_FlushEvent(SDL_MOUSEMOTION);
        }
    }
    if (state.captured) {
        state.focus.Clear();
    } else {
        state.focus.Refresh(engine, window.drawableSize());
    }
}

// The window follows the display the settings ask for, from the frame after they changed. A
// refusal is not asked again every frame: the setting stays as chosen and the next change tries
// again. A screenshot keeps its offscreen window as it is, at the size it was asked for.
void FollowDisplaySettings(Engine& engine, Window& window, const WindowLoopOptions& options,
                           DisplaySettings& applied) {
    if (options.screenshot) {
        return;
    }
    const DisplaySettings& wanted = engine.Facility<DisplaySettings>();
    if (wanted.fullscreen != applied.fullscreen) {
        applied.fullscreen = wanted.fullscreen;
        window.SetFullscreen(wanted.fullscreen);
    }
    if (wanted.vsync != applied.vsync) {
        applied.vsync = wanted.vsync;
        window.SetVsync(wanted.vsync);
    }
}

// Why the loop must end before its work is done, or empty. The windowed game simply closes on a
// stop signal, as on its window's close button; a screenshot run that ends before its last
// frame has no picture to show and says so, and one that met a broken asset has a picture of
// a match that is not the real one.
std::optional<std::string> Interrupted(Engine& engine, const WindowLoopOptions& options, bool open,
                                       long long frames) {
    if (!options.screenshot) {
        return std::nullopt;
    }
    const std::string shot = "the screenshot " + options.screenshot->string();
    if (const std::optional<std::string>& failure = engine.Facility<AssetFailures>().first()) {
        return *failure + "; " + shot + " was not taken";
    }
    const std::string when = " at frame " + std::to_string(frames) + " of " +
                             std::to_string(options.frames) + ", before " + shot + " was taken";
    if (const int signal = StopSignals::Received()) {
        return std::string("stopped by ") + StopSignals::Name(signal) + when;
    }
    if (!open) {
        return "the window was closed" + when;
    }
    return std::nullopt;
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
    LoopState state;
    // An engine that already runs (a loop started again) keeps the capture its game asks for,
    // and the events already queued for it.
    state.captured = WantsCapture(engine, state);
    input.SetLookCaptured(state.captured);
    if (!options.screenshot) {
        window.SetRelativeMouse(state.captured);
    }
    DisplaySettings applied(engine);
    applied.fullscreen = window.fullscreen();
    applied.vsync = window.vsync();
    auto last = std::chrono::steady_clock::now();
    while (true) {
        FollowDisplaySettings(engine, window, options, applied);
        if (options.beforeFrame) {
            if (std::string error; !options.beforeFrame(result.frames + 1, error)) {
                result.ok = false;
                result.error = error;
                break;
            }
        }
        const bool open = PumpEvents(engine, window, input, options, state);
        if (std::optional<std::string> why = Interrupted(engine, options, open, result.frames)) {
            result.ok = false;
            result.error = *why;
            break;
        }
        if (!open) {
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
            if (std::optional<std::string> why =
                    Interrupted(engine, options, true, result.frames)) {
                result.ok = false;
                result.error = *why;
                break;
            }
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
        UpdateCapture(engine, window, input, options, state);
        const bool idle = !state.focused || engine.time().timeScale <= 0.0;
        if (!options.screenshot) {
            if (idle) {
                std::this_thread::sleep_until(start + kIdleFrame);
            } else if (options.maxFramesPerSecond > 0) {
                std::this_thread::sleep_until(
                    start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                std::chrono::duration<double>(1.0 / options.maxFramesPerSecond)));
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
