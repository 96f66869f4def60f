#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/input/input_source.h"

namespace skirmish::engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Canceled;
};

enum class CursorLockMode { None, Locked, Confined };

// The touch controls and keys the game reads, one state per engine, in the spelling game code
// expects: TouchInput::GetKeyDown("Space"), TouchInput::GetAxis("Mouse X").
//
// When a frame's input is taken: the first read of a frame (from FixedUpdate, Update, a routine
// or a test between frames) polls every source once for that frame; all later reads in the frame
// see the same state. Frames start with the engine's frame count, so every component sees the
// same Down and Up edges whatever its update order, including physics steps. GetKeyDown and
// GetKeyUp are true for exactly one frame: the frame whose poll reported the press or release.
// A press and release reported in one poll (a tap shorter than a frame) count as pressed for
// that frame and released in the next, so "while held" code still sees the tap once.
//
// Touches: a touch is Began in its first frame, then Moved (when its position changed) or
// Stationary, and Ended or Canceled in its last frame; it is gone the frame after.
// Axes hold what sources set for this frame (0 otherwise), without smoothing.
//
// Keys are named as in key_names.h. Axes and buttons are named in the input map: the axes
// "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel" and the buttons "Fire1",
// "Fire2", "Fire3", "Jump", "Submit", "Cancel" exist from the start; virtual controls register
// theirs (RegisterAxis, RegisterButton). The map belongs to the current engine, like the
// rest of the input state: a name registered in one run is not known to the next. Reading or
// writing a name that is not known logs one warning per name and reads as released / 0.
class TouchInput {
public:
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    static bool GetButton(std::string_view button);
    static bool GetButtonDown(std::string_view button);
    static bool GetButtonUp(std::string_view button);
    static float GetAxis(std::string_view axis);
    static int touchCount();
    // Index 0..touchCount()-1, oldest first; out of range gives a Canceled touch with id -1 and a
    // warning.
    static Touch GetTouch(int index);
    static glm::vec2 mousePosition();

    static CursorLockMode lockState();
    static void SetLockState(CursorLockMode mode);
    static bool cursorVisible();
    static void SetCursorVisible(bool visible);

    static void RegisterAxis(std::string name);
    static void RegisterButton(std::string name);
    static bool IsAxis(std::string_view name);
    static bool IsButton(std::string_view name);

    // Sources of the current engine, polled in the order added.
    static void AddSource(std::shared_ptr<InputSource> source);
    static void RemoveSource(const std::shared_ptr<InputSource>& source);
};

}  // namespace skirmish::engine
