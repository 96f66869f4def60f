/*
 * Gathers SDL events as they arrive and hands them on once a frame. Feed translates an event; Key
 * and Button queue an edge only when the held state changes, so repeats fall away. Poll replays
 * the queued edges in order, works out the axes from the keys still held, the sticks and the
 * summed mouse motion, then zeroes the sums. SetLookCaptured decides whether mouse motion and the
 * right stick reach the look axes.
 */
#include "platform/input/sdl_input_source.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/touch_input.h"

namespace skirmish::engine {

namespace {

// SDL's scancodes (the key's place on the keyboard, so WASD works on every layout) by our names.
std::string KeyNameOf(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return std::string(1, static_cast<char>('A' + (code - SDL_SCANCODE_A)));
    }
    // SDL numbers the digit row 1 to 9 and then 0, so zero falls outside this run and has its own
    // case in the switch.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return std::string(1, static_cast<char>('1' + (code - SDL_SCANCODE_1)));
    }
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
        return "F" + std::to_string(1 + (code - SDL_SCANCODE_F1));
    }
    switch (code) {
        case SDL_SCANCODE_0:
            return "0";
        case SDL_SCANCODE_SPACE:
            return "Space";
        case SDL_SCANCODE_ESCAPE:
            return "Escape";
        case SDL_SCANCODE_RETURN:
            return "Return";
        case SDL_SCANCODE_TAB:
            return "Tab";
        case SDL_SCANCODE_BACKSPACE:
            return "Backspace";
        case SDL_SCANCODE_DELETE:
            return "Delete";
        case SDL_SCANCODE_UP:
            return "UpArrow";
        case SDL_SCANCODE_DOWN:
            return "DownArrow";
        case SDL_SCANCODE_LEFT:
            return "LeftArrow";
        case SDL_SCANCODE_RIGHT:
            return "RightArrow";
        case SDL_SCANCODE_LSHIFT:
            return "LeftShift";
        case SDL_SCANCODE_RSHIFT:
            return "RightShift";
        case SDL_SCANCODE_LCTRL:
            return "LeftControl";
        case SDL_SCANCODE_RCTRL:
            return "RightControl";
        case SDL_SCANCODE_LALT:
            return "LeftAlt";
        case SDL_SCANCODE_RALT:
            return "RightAlt";
        default:
            // Feed takes the empty name as a key to ignore.
            return "";
    }
}

// Buttons pressed with a key as well as under the key's own name.
const char* ButtonOfKey(const std::string& key) {
    static const std::map<std::string, const char*> buttons{
        {"Space", "Jump"}, {"LeftShift", "Fire3"}, {"Escape", "Cancel"}, {"Return", "Submit"},
        {"R", "Reload"},   {"C", "Crouch"},        {"G", "Grenade"},     {"H", "Medikit"},
    };
    const auto it = buttons.find(key);
    return it == buttons.end() ? nullptr : it->second;
}

const char* ButtonOfController(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "Jump";
        case SDL_CONTROLLER_BUTTON_B:
            return "Crouch";
        case SDL_CONTROLLER_BUTTON_X:
            return "Reload";
        case SDL_CONTROLLER_BUTTON_Y:
            return "NextWeapon";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "Grenade";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "Medikit";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return "Fire3";
        case SDL_CONTROLLER_BUTTON_START:
            return "Cancel";
        default:
            // Null makes Feed drop the press, so an unlisted pad button has no effect.
            return nullptr;
    }
}

float KeyAxis(const std::map<std::string, bool>& held, const char* plus, const char* plus2,
              const char* minus, const char* minus2) {
    const auto on = [&](const char* k) {
        const auto it = held.find(k);
        return it != held.end() && it->second;
    };
    // Each direction counts once and opposite ones cancel: D with RightArrow gives 1, D with A
    // gives 0.
    return ((on(plus) || on(plus2)) ? 1.0f : 0.0f) - ((on(minus) || on(minus2)) ? 1.0f : 0.0f);
}

}  // namespace

// Searches KeyNameOf backwards instead of keeping a second table, so the two directions cannot
// drift apart. The match is exact in case: "Space" is found, "space" is not.
int ScancodeOfKey(const std::string& name) {
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        if (!name.empty() && KeyNameOf(static_cast<SDL_Scancode>(code)) == name) {
            return code;
        }
    }
    return SDL_SCANCODE_UNKNOWN;
}

SdlInputSource::SdlInputSource() {
    // Controllers are optional: without the subsystem the keyboard and mouse still work.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("input: no game controller support: ") + SDL_GetError());
    }
}

SdlInputSource::~SdlInputSource() {
    // Controllers have to be closed while their subsystem is still running, so this comes before
    // the quit.
    for (const auto& [id, controller] : controllers_) {
        SDL_GameControllerClose(controller);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInputSource::Key(const std::string& name, bool down) {
    // A name seen for the first time starts as not held, so a release with no press before it
    // equals the stored state and is dropped.
    bool& held = heldKeys_[name];
    if (held == down) {
        return;  // key repeat, or a release we never saw pressed
    }
    held = down;
    edges_.push_back({false, name, down});
    // The key's own edge is queued before that of its button, and both arrive in the same poll:
    // Space gives the key "Space", then the button "Jump".
    if (const char* button = ButtonOfKey(name)) {
        Button(button, down);
    }
}

void SdlInputSource::Button(const std::string& name, bool down) {
    // There is one flag per button name, whichever device sent it: pressing pad A while Space
    // already holds "Jump" adds no second press.
    bool& held = heldButtons_[name];
    if (held == down) {
        return;
    }
    held = down;
    edges_.push_back({true, name, down});
}

// Queues a release for everything held, which the next poll delivers. Setting the flags to false
// as well means that the real key-up, if it comes later, is dropped as a repeat.
void SdlInputSource::ReleaseEverything() {
    for (auto& [name, held] : heldKeys_) {
        if (held) {
            held = false;
            edges_.push_back({false, name, false});
        }
    }
    for (auto& [name, held] : heldButtons_) {
        if (held) {
            held = false;
            edges_.push_back({true, name, false});
        }
    }
    // Stick reads a missing entry as 0, so the stick axes rest until the next motion event.
    sticks_.clear();
}

void SdlInputSource::Feed(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (const std::string name = KeyNameOf(event.key.keysym.scancode); !name.empty()) {
                Key(name, event.type == SDL_KEYDOWN);
            }
            break;
        case SDL_MOUSEMOTION: {
            if (lookCaptured_) {
                // SDL's y grows downwards, so the sign is turned: a move of 5 pixels up arrives as
                // yrel -5 and adds +5. Motion is summed because several events can come between
                // two polls.
                mouseDelta_ += glm::vec2(static_cast<float>(event.motion.xrel),
                                         -static_cast<float>(event.motion.yrel));
            }
            // The height is needed to flip y: in a window 720 high, y 0 becomes 719 and y 719
            // becomes 0. The position is kept up to date whether or not the cursor is captured.
            int height = 0;
            if (SDL_Window* window = SDL_GetWindowFromID(event.motion.windowID)) {
                SDL_GetWindowSize(window, nullptr, &height);
            }
            // TouchInput counts from the bottom left, SDL from the top left.
            mousePosition_ = {static_cast<float>(event.motion.x),
                              static_cast<float>(height - 1 - event.motion.y)};
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                Button("Fire1", event.type == SDL_MOUSEBUTTONDOWN);
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                Button("Fire2", event.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_MOUSEWHEEL:
            wheel_ += static_cast<float>(event.wheel.y);
            if (event.wheel.y != 0) {
                // A notch switches weapon: pressed now, released at the next poll.
                Button("NextWeapon", true);
                // Both edges reach the same poll. InputState puts off a release that falls in the
                // frame of its press, so readers see the button down for one frame and up in the
                // next. One event of 3 notches still makes one press.
                Button("NextWeapon", false);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which)) {
                // SDL names a device by its index when it is added but by its instance id when it
                // is removed, so the map is keyed by the id for the removal to find it.
                controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
                Log::Info(std::string("input: controller ") +
                          (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?") +
                          " connected");
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (const auto it = controllers_.find(event.cdevice.which); it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
                // Held state is not kept per device, so what the lost pad was holding cannot be
                // picked out; everything is let go, keyboard keys included.
                ReleaseEverything();
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            const float value = static_cast<float>(event.caxis.value) / 32767.0f;
            const int axis = event.caxis.axis;
            if (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
                // The trigger acts as a button pressed past half its travel: a raw 16384 counts as
                // down, 16383 as up. It sends many motion events on the way, and Button keeps only
                // the crossing.
                Button("Fire1", value > 0.5f);
            } else if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
                Button("Fire2", value > 0.5f);
            } else {
                // SDL's range reaches -32768, which divided by 32767 falls slightly below -1,
                // hence the clamp.
                sticks_[axis] = std::clamp(value, -1.0f, 1.0f);
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* button = ButtonOfController(event.cbutton.button)) {
                Button(button, event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                ReleaseEverything();
            }
            break;
        default:
            break;
    }
}

void SdlInputSource::SetLookCaptured(bool captured) {
    // Only a change drops motion, so repeating the current state on every frame does not swallow
    // the player's turning.
    if (captured != lookCaptured_) {
        mouseDelta_ = glm::vec2(0.0f);
        // Capturing may warp the pointer to the window's middle, which some drivers report as
        // one more motion before the next frame: that one is not the player's either.
        settling_ = captured;
    }
    lookCaptured_ = captured;
}

float SdlInputSource::Stick(int axis) const {
    const auto it = sticks_.find(axis);
    if (it == sticks_.end() || std::abs(it->second) < kStickDeadZone) {
        return 0.0f;
    }
    // Rescaled past the dead zone so small tilts start from zero.
    const float v = (std::abs(it->second) - kStickDeadZone) / (1.0f - kStickDeadZone);
    // The rescaling used the magnitude, so the sign is put back here: a tilt of -0.59 gives 0.41 /
    // 0.82 = 0.5 and returns -0.5, and full tilt still returns 1.
    return std::copysign(v, it->second);
}

void SdlInputSource::Poll(std::int64_t frame, InputEvents& events) {
    for (const Edge& e : edges_) {
        if (e.button) {
            // The kit's buttons exist only once a player registered them.
            if (TouchInput::IsButton(e.name)) {
                e.down ? events.ButtonDown(e.name) : events.ButtonUp(e.name);
            }
        } else {
            e.down ? events.KeyDown(e.name) : events.KeyUp(e.name);
        }
    }
    edges_.clear();
    // Keys and stick add up and are clamped below, so D with the stick half over gives 1, not 1.5.
    // In the vertical sum the stick is subtracted because SDL reports up as negative.
    const float h =
        KeyAxis(heldKeys_, "D", "RightArrow", "A", "LeftArrow") + Stick(SDL_CONTROLLER_AXIS_LEFTX);
    const float v =
        KeyAxis(heldKeys_, "W", "UpArrow", "S", "DownArrow") - Stick(SDL_CONTROLLER_AXIS_LEFTY);
    events.SetAxis("Horizontal", std::clamp(h, -1.0f, 1.0f));
    events.SetAxis("Vertical", std::clamp(v, -1.0f, 1.0f));
    // The mouse sum is already a distance for this frame, but the stick is a rate and needs the
    // frame's duration. In a frame of 0.02 s full tilt gives 90 * 0.02 = 1.8 units, the same as 18
    // pixels of mouse motion.
    const float dt = static_cast<float>(Engine::Current().time().unscaledDeltaTime);
    const glm::vec2 stickLook = lookCaptured_ ? glm::vec2{Stick(SDL_CONTROLLER_AXIS_RIGHTX),
                                                          -Stick(SDL_CONTROLLER_AXIS_RIGHTY)}
                                              : glm::vec2{0.0f};
    // Dropping the motion here, not only at the capture, also removes what arrived between the
    // two. The flag clears at once, so the next poll's motion counts.
    if (settling_) {
        mouseDelta_ = glm::vec2(0.0f);
        settling_ = false;
    }
    const glm::vec2 look =
        mouseDelta_ * kMouseUnitsPerPixel + stickLook * kStickUnitsPerSecond * dt;
    events.SetAxis("Mouse X", look.x);
    events.SetAxis("Mouse Y", look.y);
    events.SetAxis("Mouse ScrollWheel", wheel_);
    events.SetMousePosition(mousePosition_);
    // Motion and wheel are amounts per frame and start again from zero; the pointer's position,
    // held keys and sticks are states and carry over.
    mouseDelta_ = glm::vec2(0.0f);
    wheel_ = 0.0f;
}

}  // namespace skirmish::engine
