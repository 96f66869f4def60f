#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/input_source.h"

union SDL_Event;
struct _SDL_GameController;

namespace skirmish::engine {

// The desktop's keyboard, mouse and game controllers onto TouchInput. The window hands it every
// SDL input event (Feed); each frame's poll reports what happened since the last one:
//
//   keys          every key of key_names.h, under its own name (W, R, Space, Escape, 1..5, ...)
//   "Horizontal"  D / Right minus A / Left, plus the left stick
//   "Vertical"    W / Up minus S / Down, plus the left stick (up is forward)
//   "Mouse X/Y"   mouse motion (relative while the cursor is locked) plus the right stick, in
//                 look units: kMouseUnitsPerPixel per pixel, the stick at full tilt
//                 kStickUnitsPerSecond; positive Y looks up. The player's stored sensitivity is
//                 applied by whoever turns the view, the same for both.
//   "Mouse ScrollWheel"  wheel notches this frame
//   buttons       Fire1 left mouse / right trigger, Fire2 right mouse / left trigger, Fire3 left
//                 shift / left stick press, Jump Space / A, Cancel Escape / Start, Submit Return;
//                 and, when registered by the kit, Reload R / X, Crouch C / B, Grenade G /
//                 left shoulder, Medikit H / right shoulder, NextWeapon wheel / Y
//
// Losing the focus releases everything held, so nothing stays pressed while the player is away.
// While the window's cursor is free (a menu is up) neither the mouse nor the right stick turns
// the view: the pointer travels over buttons, not over the aim.
class SdlInputSource : public InputSource {
public:
    static constexpr float kMouseUnitsPerPixel = 0.1f;
    static constexpr float kStickUnitsPerSecond = 90.0f;
    static constexpr float kStickDeadZone = 0.18f;

    SdlInputSource();
    ~SdlInputSource() override;

    // One SDL event (keyboard, mouse, controller, focus); others are ignored.
    void Feed(const SDL_Event& event);
    void ReleaseEverything();
    // The window captured (true) or freed (false) the cursor. Capturing again drops the motion
    // gathered meanwhile, so the pointer's way to a button never lands in the aim.
    void SetLookCaptured(bool captured);

    void Poll(std::int64_t frame, InputEvents& events) override;

private:
    struct Edge {
        bool button;  // a button rather than a key
        std::string name;
        bool down;
    };
    void Key(const std::string& name, bool down);
    void Button(const std::string& name, bool down);
    float Stick(int axis) const;

    std::vector<Edge> edges_;               // in the order they happened
    std::map<std::string, bool> heldKeys_;  // what the player is holding, by key name
    std::map<std::string, bool> heldButtons_;
    glm::vec2 mouseDelta_{0.0f};
    glm::vec2 mousePosition_{0.0f};
    float wheel_ = 0.0f;
    bool lookCaptured_ = true;
    bool settling_ = false;        // the first poll after a capture drops the mouse's motion
    std::map<int, float> sticks_;  // SDL controller axis -> -1..1
    std::map<int, _SDL_GameController*> controllers_;
};

// SDL's scancode (as an int, SDL_SCANCODE_UNKNOWN's 0 when none) of a key of key_names.h, by
// its canonical name: what a key with that name sends, for whoever plays keys into SDL's queue.
int ScancodeOfKey(const std::string& name);

}  // namespace skirmish::engine
