/*
 * Turns chained calls into a list of timed steps and plays them into InputEvents when polled. The
 * calls take their frame from a shared cursor and store a closure for it. Poll takes out the steps
 * whose frame has come, runs them in order, then reports the axes still held.
 */
#include "platform/input/scripted_input_source.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace skirmish::engine {

std::int64_t ScriptedInputSource::Cursor() {
    // Lifts a cursor that has fallen behind: at frame 10 a cursor of 4 becomes 11, while one of 15
    // stays.
    cursor_ = std::max(cursor_, Engine::Current().time().frameCount + 1);
    return cursor_;
}

ScriptedInputSource& ScriptedInputSource::At(std::int64_t frame, Action action) {
    steps_.push_back(Step{frame, nextOrder_++, std::move(action)});
    return *this;
}

ScriptedInputSource& ScriptedInputSource::Edge(std::int64_t frame, bool button, std::string name,
                                               bool down) {
    return At(frame, [button, name = std::move(name), down](InputEvents& e) {
        if (button) {
            down ? e.ButtonDown(name) : e.ButtonUp(name);
        } else {
            down ? e.KeyDown(name) : e.KeyUp(name);
        }
    });
}

ScriptedInputSource& ScriptedInputSource::Press(std::string key) {
    return Edge(Cursor(), false, std::move(key), true);
}

ScriptedInputSource& ScriptedInputSource::Release(std::string key) {
    return Edge(Cursor(), false, std::move(key), false);
}

ScriptedInputSource& ScriptedInputSource::Tap(std::string key) {
    const std::int64_t frame = Cursor();
    Edge(frame, false, key, true);
    return Edge(frame + 1, false, std::move(key), false);
}

ScriptedInputSource& ScriptedInputSource::PressButton(std::string button) {
    return Edge(Cursor(), true, std::move(button), true);
}

ScriptedInputSource& ScriptedInputSource::ReleaseButton(std::string button) {
    return Edge(Cursor(), true, std::move(button), false);
}

ScriptedInputSource& ScriptedInputSource::TapButton(std::string button) {
    const std::int64_t frame = Cursor();
    Edge(frame, true, button, true);
    return Edge(frame + 1, true, std::move(button), false);
}

// The step captures this, so the source must stay at the same address while the step is pending.
ScriptedInputSource& ScriptedInputSource::SetAxis(std::string axis, float value) {
    // The held value lives in the source; the step only changes it.
    return At(Cursor(), [this, axis, value](InputEvents&) { heldAxes_[axis] = value; });
}

ScriptedInputSource& ScriptedInputSource::BeginTouch(int fingerId, glm::vec2 position) {
    return At(Cursor(), [fingerId, position](InputEvents& e) { e.TouchDown(fingerId, position); });
}

ScriptedInputSource& ScriptedInputSource::MoveTouch(int fingerId, glm::vec2 position) {
    return At(Cursor(), [fingerId, position](InputEvents& e) { e.TouchMove(fingerId, position); });
}

ScriptedInputSource& ScriptedInputSource::EndTouch(int fingerId) {
    return At(Cursor(), [fingerId](InputEvents& e) { e.TouchUp(fingerId); });
}

ScriptedInputSource& ScriptedInputSource::SetMousePosition(glm::vec2 position) {
    return At(Cursor(), [position](InputEvents& e) { e.SetMousePosition(position); });
}

ScriptedInputSource& ScriptedInputSource::Wait(int frames) {
    // Brings the cursor up to date before adding to it. At frame 10 with a cursor of 0, Wait(3)
    // gives 14; without this it would give 3, and the next call would raise that to 11, losing the
    // wait.
    Cursor();
    cursor_ += std::max(0, frames);
    return *this;
}

void ScriptedInputSource::Poll(std::int64_t frame, InputEvents& events) {
    const auto firstLater = std::stable_partition(
        steps_.begin(), steps_.end(), [frame](const Step& s) { return s.frame <= frame; });
    // The due steps leave steps_ before the first one runs, so the loop below walks a list of its
    // own.
    std::vector<Step> due(std::make_move_iterator(steps_.begin()),
                          std::make_move_iterator(firstLater));
    steps_.erase(steps_.begin(), firstLater);
    // The list need not be in frame order: a Tap at frame 5 stores steps for 5 and 6, and a Press
    // after it stores 5 again.
    std::sort(due.begin(), due.end(), [](const Step& a, const Step& b) {
        return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
    });
    for (Step& step : due) {
        step.action(events);
    }
    for (const auto& [axis, value] : heldAxes_) {
        // An unset axis reads 0 anyway, and sending a zero would overwrite what a source polled
        // earlier had set.
        if (value != 0.0f) {
            events.SetAxis(axis, value);
        }
    }
}

}  // namespace skirmish::engine
