#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace skirmish::engine {

// A timed script of a player's input, one event a line, replayed into the window's own event
// queue so that it takes the path a person's keys and clicks take. Timing is by frame number
// (the first frame the loop runs is 1), not by the clock: the same script and arguments then
// play the same run in screenshot mode, however fast the machine draws.
//
//   # comment; blank lines are skipped
//   FRAME  key down|up|tap KEY            keys by key_names.h's names (W, Space, Escape, 1 ...)
//   FRAME  mouse move X Y                 to a window position (points from the top left)
//   FRAME  mouse turn DX DY               a captured mouse's motion (turns the view)
//   FRAME  mouse down|up|click BUTTON X Y left, right or middle, at a window position
//   FRAME  click "LABEL"                  left click on the middle of the button drawn with
//                                         that label (case ignored) on that frame's screen
//   FRAME  type "TEXT"                    the text a person types (into the field taking
//                                         keys), as the keyboard's composed characters
//   FRAME  wheel N                        wheel notches (positive away from the player)
//   FRAME  pad down|up|tap BUTTON         a, b, x, y, back, start, leftshoulder, ...
//   FRAME  pad axis AXIS VALUE            leftx, lefty, rightx, righty, lefttrigger,
//                                         righttrigger; VALUE from -1 to 1
//   FRAME  focus lost|gained              the window loses or regains the keyboard focus
//   FRAME  resize W H                     the window's size in points
//
// FRAME is a number, or +N for N frames after the line before. A tap or click releases one
// frame later. A button goes down where the pointer is put without any motion (it never turns
// a captured view); `mouse move` travels there as a hand would. Lines must not go back in time.
struct InputScriptEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        MouseMove,
        MouseTurn,
        MouseDown,
        MouseUp,
        ClickLabel,
        TypeText,
        Wheel,
        PadDown,
        PadUp,
        PadAxis,
        FocusLost,
        FocusGained,
        Resize,
    };
    Kind kind = Kind::KeyDown;
    std::int64_t frame = 1;
    int line = 0;           // in the script, for messages
    std::string name;       // key, mouse or pad button, pad axis, the label to click, or text
    glm::vec2 point{0.0f};  // window position, motion, or size
    float value = 0.0f;     // wheel notches or the axis's value
};

struct InputScript {
    std::string source;                    // the file's name, for messages
    std::vector<InputScriptEvent> events;  // in frame order, as written within a frame
};

struct InputScriptParse {
    std::optional<InputScript> script;
    std::string error;  // "FILE:LINE: what is wrong" when the script was refused
};

InputScriptParse ParseInputScript(std::string_view text, std::string source);
// Reads and parses a file; an unreadable file is refused with the system's reason.
InputScriptParse LoadInputScript(const std::string& path);

// The pad's names as scripts spell them, for whoever maps them onto a device's buttons.
const std::vector<std::string>& PadButtonNames();
const std::vector<std::string>& PadAxisNames();

}  // namespace skirmish::engine
