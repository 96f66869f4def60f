/*
 * Turns the timed events of an input script into SDL events on SDL's own queue. Each PushDue call
 * first sends the button releases that have come due, then hands the script's events up to the
 * given frame to Push. Moves, turns and clicks share the pointer position in mouse_, from which
 * relative motion and the need for a move before a click are worked out. A label click looks for
 * its button when its turn comes and leaves its release in releases_ for a later call. Only a
 * label click can end a call with an error; an event SDL refuses is logged and passed over.
 */
#include "platform/render/input_replay.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <SDL2/SDL.h>

#include "platform/core/bounded_text.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/sdl_input_source.h"
#include "platform/render/window.h"
#include "platform/scene_draw/screen_widgets.h"

namespace skirmish::engine {
namespace {

using Kind = InputScriptEvent::Kind;

// The unsigned char parameter matters: tolower is undefined for negative values, which a plain
// char may hold in non-ASCII text.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A name that is not in the list gives names.size(), one past the last index.
int IndexOf(const std::vector<std::string>& names, const std::string& name) {
    const auto it = std::find(names.begin(), names.end(), name);
    return static_cast<int>(it - names.begin());
}

// Any name other than "right" or "middle" counts as the left button.
Uint8 MouseButtonOf(const std::string& name) {
    return name == "right"    ? SDL_BUTTON_RIGHT
           : name == "middle" ? SDL_BUTTON_MIDDLE
                              : SDL_BUTTON_LEFT;
}

void PushOrLog(SDL_Event& event) {
    event.common.timestamp = SDL_GetTicks();
    // Only a negative result is an error; 0 means an event filter dropped the event, which is not
    // logged.
    if (SDL_PushEvent(&event) < 0) {
        Log::Warning(std::string("input script: SDL refused an event: ") + SDL_GetError());
    }
}

}  // namespace

InputReplay::InputReplay(InputScript script, Window& window)
    : script_(std::move(script)), window_(window) {}

// This counts script events only: the release of a label click on the last frame comes due one
// frame later.
std::int64_t InputReplay::lastFrame() const {
    return script_.events.empty() ? 0 : script_.events.back().frame;
}

// Sends everything due at `frame` or earlier, so skipped frames are caught up in one call. The
// loop stops at the first event still ahead, which means the script's events must be in frame
// order. On an error next_ stays on the failed event, so another call would try that event again.
bool InputReplay::PushDue(Engine& engine, std::int64_t frame, std::string& error) {
    // A label click's release, planned when the click was aimed, goes before this frame's lines.
    for (auto it = releases_.begin(); it != releases_.end();) {
        if (it->frame <= frame) {
            PushMouseButton(it->name, it->point, false);
            it = releases_.erase(it);
        } else {
            ++it;
        }
    }
    while (next_ < script_.events.size() && script_.events[next_].frame <= frame) {
        if (!Push(engine, script_.events[next_], error)) {
            return false;
        }
        ++next_;
    }
    return true;
}

// `point` is the position in window points and `motion` the relative part; they are sent as given,
// and mouse_ is left for the caller to update.
void InputReplay::PushMotion(glm::vec2 point, glm::vec2 motion) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(window_.handle());
    event.motion.x = static_cast<Sint32>(std::lround(point.x));
    event.motion.y = static_cast<Sint32>(std::lround(point.y));
    event.motion.xrel = static_cast<Sint32>(std::lround(motion.x));
    event.motion.yrel = static_cast<Sint32>(std::lround(motion.y));
    PushOrLog(event);
}

void InputReplay::PushMouseButton(const std::string& button, glm::vec2 point, bool down) {
    if (point != mouse_) {
        // The pointer is at the click before it clicks; that move carries no motion, so a click
        // never turns a captured view (a script turns it with `mouse turn`).
        PushMotion(point, glm::vec2(0.0f));
        mouse_ = point;
    }
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(window_.handle());
    event.button.button = MouseButtonOf(button);
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<Sint32>(std::lround(point.x));
    event.button.y = static_cast<Sint32>(std::lround(point.y));
    PushOrLog(event);
}

// Sends one script event as SDL events. False, with `error` set, comes only from a label click
// that finds no button or no usable window size.
bool InputReplay::Push(Engine& engine, const InputScriptEvent& e, std::string& error) {
    const Uint32 windowId = SDL_GetWindowID(window_.handle());
    SDL_Event event{};
    switch (e.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp: {
            const int code = ScancodeOfKey(e.name);
            event.type = e.kind == Kind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
            event.key.windowID = windowId;
            event.key.state = e.kind == Kind::KeyDown ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.scancode = static_cast<SDL_Scancode>(code);
            // The key symbol follows from the scancode through SDL's current keyboard layout, so
            // both fields agree as they do for a real key press.
            event.key.keysym.sym = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(code));
            PushOrLog(event);
            return true;
        }
        case Kind::MouseMove:
            // The motion is taken from the old position, so mouse_ must change after this call.
            // From (100, 100) to (130, 90) it is (30, -10).
            PushMotion(e.point, e.point - mouse_);
            mouse_ = e.point;
            return true;
        case Kind::MouseTurn:
            // Here e.point is a relative motion, not a place: the pointer stays at mouse_ while
            // the view turns.
            PushMotion(mouse_, e.point);
            return true;
        case Kind::MouseDown:
        case Kind::MouseUp:
            PushMouseButton(e.name, e.point, e.kind == Kind::MouseDown);
            return true;
        case Kind::ClickLabel: {
            const glm::ivec2 drawable = window_.drawableSize();
            int w = 0, h = 0;
            SDL_GetWindowSize(window_.handle(), &w, &h);
            const std::vector<ScreenWidget> buttons = VisibleButtons(engine, drawable);
            const ScreenWidget* hit = nullptr;
            for (const ScreenWidget& b : buttons) {
                // Labels match whole but without regard to ASCII case. The loop runs on after a
                // match so that a later button with the same label wins.
                if (Lower(b.text) == Lower(e.name)) {
                    hit = &b;  // the last one drawn is on top
                }
            }
            // A zero size in either space, as a window may have while hidden, would make the
            // scaling below divide by zero or lose the point.
            if (!hit || w <= 0 || h <= 0 || drawable.x <= 0 || drawable.y <= 0) {
                std::string shown;
                for (const ScreenWidget& b : buttons) {
                    shown += (shown.empty() ? "" : ", ") + ("\"" + b.text + "\"");
                }
                error = script_.source + ":" + std::to_string(e.line) + ": no button labelled \"" +
                        e.name + "\" on the screen at frame " + std::to_string(e.frame) +
                        " (buttons shown: " + (shown.empty() ? "none" : shown) + ")";
                return false;
            }
            // The button's middle, from drawable pixels up from the bottom to window points down
            // from the top, as the pointer of a person looking at the picture would be.
            const glm::vec2 middle{(hit->rect.x + hit->rect.z) * 0.5f,
                                   (hit->rect.y + hit->rect.w) * 0.5f};
            // With a 1280x720 drawable in a 640x360 window, a middle of (640, 180) becomes x = 640
            // * 640 / 1280 = 320 and y = 359 - 180 * 360 / 720 = 269. The h - 1 makes the bottom
            // edge land on the window's last row.
            const glm::vec2 point{middle.x * static_cast<float>(w) / static_cast<float>(drawable.x),
                                  static_cast<float>(h - 1) - middle.y * static_cast<float>(h) /
                                                                  static_cast<float>(drawable.y)};
            PushMouseButton("left", point, true);
            InputScriptEvent release = e;
            // The release waits a frame so that the press and the release are not both queued in
            // the same call's frame. It keeps the point of the press, even if the button has moved
            // by then.
            release.frame = e.frame + 1;
            release.name = "left";
            release.point = point;
            releases_.push_back(release);
            return true;
        }
        case Kind::TypeText: {
            // SDL carries typed text in pieces of fewer than 32 bytes, cut between characters.
            std::string_view rest = e.name;
            while (!rest.empty()) {
                std::string_view piece = Utf8Prefix(rest, sizeof(event.text.text) - 1);
                if (piece.empty()) {
                    // An empty piece would leave `rest` as it is and loop forever, so one byte
                    // goes out by itself.
                    piece = rest.substr(0, 1);
                }
                SDL_Event typed{};
                typed.type = SDL_TEXTINPUT;
                typed.text.windowID = windowId;
                // string_view::copy writes no terminator; the zeroed event supplies it, as a piece
                // is at most one byte shorter than the field.
                piece.copy(typed.text.text, piece.size());
                PushOrLog(typed);
                rest.remove_prefix(piece.size());
            }
            return true;
        }
        case Kind::Wheel:
            event.type = SDL_MOUSEWHEEL;
            event.wheel.windowID = windowId;
            // Whole notches only: the value is rounded to the nearest integer, so 0.4 becomes 0.
            event.wheel.y = static_cast<Sint32>(std::lround(e.value));
            event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
            PushOrLog(event);
            return true;
        case Kind::PadDown:
        case Kind::PadUp:
            event.type =
                e.kind == Kind::PadDown ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
            // The index in PadButtonNames is sent as SDL's button number, so that list must keep
            // SDL's order; the axis names below follow the same rule.
            event.cbutton.button = static_cast<Uint8>(IndexOf(PadButtonNames(), e.name));
            event.cbutton.state = e.kind == Kind::PadDown ? SDL_PRESSED : SDL_RELEASED;
            PushOrLog(event);
            return true;
        case Kind::PadAxis:
            event.type = SDL_CONTROLLERAXISMOTION;
            event.caxis.axis = static_cast<Uint8>(IndexOf(PadAxisNames(), e.name));
            // Scaling by 32767 maps -1 to 1 onto -32767 to 32767, so both ends fit the 16-bit
            // field; 0.5 becomes 16384.
            event.caxis.value = static_cast<Sint16>(std::lround(e.value * 32767.0f));
            PushOrLog(event);
            return true;
        case Kind::FocusLost:
        case Kind::FocusGained:
            event.type = SDL_WINDOWEVENT;
            event.window.windowID = windowId;
            event.window.event = e.kind == Kind::FocusLost ? SDL_WINDOWEVENT_FOCUS_LOST
                                                           : SDL_WINDOWEVENT_FOCUS_GAINED;
            PushOrLog(event);
            return true;
        case Kind::Resize:
            // SDL resizes the window and queues its own size events, as a window manager would.
            SDL_SetWindowSize(window_.handle(), static_cast<int>(e.point.x),
                              static_cast<int>(e.point.y));
            return true;
    }
    return true;
}

}  // namespace skirmish::engine
