#pragma once

#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

namespace skirmish::engine {

// Where a source writes what happened since the last frame. Key, button and axis names are those
// TouchInput reads; a name it does not know is refused with one warning.
class InputEvents {
public:
    virtual ~InputEvents() = default;
    virtual void KeyDown(std::string_view key) = 0;
    virtual void KeyUp(std::string_view key) = 0;
    virtual void ButtonDown(std::string_view button) = 0;
    virtual void ButtonUp(std::string_view button) = 0;
    // The axis value for this frame; an axis nobody sets reads 0.
    virtual void SetAxis(std::string_view axis, float value) = 0;
    virtual void TouchDown(int fingerId, glm::vec2 position) = 0;
    virtual void TouchMove(int fingerId, glm::vec2 position) = 0;
    virtual void TouchUp(int fingerId) = 0;
    virtual void TouchCancel(int fingerId) = 0;
    virtual void SetMousePosition(glm::vec2 position) = 0;
};

// Something that feeds TouchInput: the scripted source of tests, the desktop's keyboard and
// mouse, the autopilot of headless matches. Polled once per frame, at the frame's start (before
// any component runs, whether or not anything reads input); `frame` is the engine's frame count.
// A source must report everything that happened since its previous poll (a read outside a frame
// may poll it early).
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Poll(std::int64_t frame, InputEvents& events) = 0;
};

}  // namespace skirmish::engine
