#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/input_source.h"

namespace skirmish::engine {

// Input written ahead of time, frame by frame, for tests and demos. Each call schedules an action
// at the script's cursor, which starts at the engine's next frame and never lies in the past
// (so an action added between frames applies in the next one); Wait(n) moves the cursor n frames
// on. Actions due in frames nobody polled apply, in order, at the next poll.
//
//   script.Press("Space").Wait(3).Release("Space");  // held for frames 1..3, up in frame 4
//   script.SetAxis("Mouse X", 2.0f).Wait(1).SetAxis("Mouse X", 0.0f);  // one frame of drag
//
// Axis values set by the script hold until set again (a held stick); keys and buttons stay down
// until released. Requires a current engine when actions are added.
class ScriptedInputSource : public InputSource {
public:
    ScriptedInputSource& Press(std::string key);
    ScriptedInputSource& Release(std::string key);
    // Down at the cursor, up one frame later; the cursor does not move.
    ScriptedInputSource& Tap(std::string key);
    ScriptedInputSource& PressButton(std::string button);
    ScriptedInputSource& ReleaseButton(std::string button);
    ScriptedInputSource& TapButton(std::string button);
    ScriptedInputSource& SetAxis(std::string axis, float value);
    ScriptedInputSource& BeginTouch(int fingerId, glm::vec2 position);
    ScriptedInputSource& MoveTouch(int fingerId, glm::vec2 position);
    ScriptedInputSource& EndTouch(int fingerId);
    ScriptedInputSource& SetMousePosition(glm::vec2 position);
    ScriptedInputSource& Wait(int frames);

    // Actions not yet applied.
    std::size_t pending() const { return steps_.size(); }

    void Poll(std::int64_t frame, InputEvents& events) override;

private:
    using Action = std::function<void(InputEvents&)>;
    struct Step {
        std::int64_t frame;
        std::uint64_t order;  // keeps actions of one frame in the order written
        Action action;
    };
    std::int64_t Cursor();
    ScriptedInputSource& At(std::int64_t frame, Action action);
    ScriptedInputSource& Edge(std::int64_t frame, bool button, std::string name, bool down);

    std::int64_t cursor_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::vector<Step> steps_;
    std::map<std::string, float> heldAxes_;
};

}  // namespace skirmish::engine
