#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/input_script.h"

namespace skirmish::engine {

class Engine;
class Window;

// Plays an input script into SDL's own event queue (SDL_PushEvent), frame by frame, so that the
// window loop reads it as it reads a person's keyboard, mouse and controller: the same focus,
// capture and click handling, the same input source. A resize asks SDL to resize the window.
class InputReplay {
public:
    InputReplay(InputScript script, Window& window);

    // Pushes every event due by `frame` (the loop's frame number, from 1). A click on a label
    // is aimed at the button drawn with it on the screen as it stands (the picture the last
    // frame drew); false, with the line and what is on screen in `error`, when no such button
    // is there.
    bool PushDue(Engine& engine, std::int64_t frame, std::string& error);

    // Events not yet pushed, and the frame of the last one (for a run that ends before them).
    std::size_t remaining() const { return script_.events.size() - next_; }
    std::int64_t lastFrame() const;
    const std::string& source() const { return script_.source; }

private:
    bool Push(Engine& engine, const InputScriptEvent& event, std::string& error);
    void PushMouseButton(const std::string& button, glm::vec2 point, bool down);
    void PushMotion(glm::vec2 point, glm::vec2 motion);

    InputScript script_;
    std::size_t next_ = 0;
    std::vector<InputScriptEvent> releases_;  // the button-ups of label clicks, a frame later
    Window& window_;
    glm::vec2 mouse_{0.0f};  // the pointer's last window position, for motion's relative part
};

}  // namespace skirmish::engine
