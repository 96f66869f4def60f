#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/color.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish::engine {

class Engine;

// The keyboard and controller focus of the buttons on screen, for the screens a player meets
// with a free cursor (pause, scoreboard, end dialogs): one button at a time is focused and drawn
// in the highlight colour; a direction moves it to the nearest button that way, Confirm presses
// it, Back presses the screen's Back button. Buttons marked Skip never take the focus. A screen
// that opens focuses its Default button (else the first on screen); when the focused button
// leaves the screen the focus goes back to the new screen's default.
class UiFocus {
public:
    enum class Direction { Up, Down, Left, Right };

    static constexpr Color kHighlight{0.98f, 0.78f, 0.22f, 1.0f};

    // Brings the focus up to date with what is on screen; call once a frame while the cursor is
    // free. `screenSize` is the drawable's, as the HUD is laid out in it.
    void Refresh(Engine& engine, glm::ivec2 screenSize);
    // The cursor is captured again (play goes on): nothing stays highlighted.
    void Clear();

    void Move(Engine& engine, glm::ivec2 screenSize, Direction direction);
    // Focuses the button under the pointer, if any: the mouse and the keys share one focus.
    void Hover(Engine& engine, glm::ivec2 screenSize, glm::vec2 point);
    // Presses the focused button; returns whether a button took it.
    bool Confirm(Engine& engine, glm::ivec2 screenSize);
    // Presses the Back button on screen; returns whether there was one to take it.
    bool Back(Engine& engine, glm::ivec2 screenSize);

    Button* focused() const { return focused_.get(); }

private:
    struct Candidate {
        Button* button;
        glm::vec2 centre;
    };
    std::vector<Candidate> Candidates(Engine& engine, glm::ivec2 screenSize) const;
    void Focus(Button* button);

    Ref<Button> focused_;
    Color restore_{};  // the focused button's own colour, put back when it loses the focus
};

}  // namespace skirmish::engine
