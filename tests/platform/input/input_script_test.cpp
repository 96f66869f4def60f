/*
 * Checks the text form of input scripts without an engine or a window. Script text goes through
 * ParseInputScript, which yields either a flat list of events ordered by frame or an error
 * message, and both outcomes are compared with tables written out by hand. Loading from a path is
 * checked for its refusal message. The last test ties the key names to SDL's scancodes, because a
 * script is of use only if the SDL side knows the same names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input_script.h"
#include "platform/input/sdl_input_source.h"

namespace skirmish::engine {
namespace {

using ScriptKind = InputScriptEvent::Kind;

// A frame is either absolute or "+N", counted from the frame written on the input before it. A
// tap's release does not move that base: "+3 pad tap start" follows an input at 12 and lands on
// 15, although the right button's release sits at 13.
TEST(InputScriptTest, ReadsEveryInputWithTapsSplitAndTheScriptInFrameOrder) {
    const InputScriptParse parsed = ParseInputScript(
        "# a comment, then a blank line\n"
        "\n"
        "10 key tap escape      # case is ignored; the canonical name is kept\n"
        "+0 mouse move 320 180\r\n"
        "+1 click \"2x coins\"\n"
        "12 mouse click right 5 6\n"
        "12 pad axis LeftX -0.5\n"
        "+3 pad tap start\n"
        "15 wheel -2\n"
        "15 focus lost\n"
        "16 resize 800 600\n"
        "16 mouse turn -40 3\n"
        "+1 type \"Ana L\xC3\xADvia # Jr\"\n",
        "play.txt");
    // The events are reached through parsed.script below, so the test has to stop here if the text
    // was refused.
    ASSERT_TRUE(parsed.script) << parsed.error;
    // The fields compared for all the events. Positions and values matter to a few kinds only and
    // are checked by index after the loop.
    struct Want {
        ScriptKind kind;
        std::int64_t frame;
        int line;
        std::string name;
    };
    // Escape's release (frame 11) passes the click written after it but at 11 too stays after
    // it in writing order; the right button's release lands at 13, after the axis at 12.
    const std::vector<Want> want{
        {ScriptKind::KeyDown, 10, 3, "Escape"},
        {ScriptKind::MouseMove, 10, 4, ""},
        {ScriptKind::KeyUp, 11, 3, "Escape"},
        {ScriptKind::ClickLabel, 11, 5, "2x coins"},
        {ScriptKind::MouseDown, 12, 6, "right"},
        {ScriptKind::PadAxis, 12, 7, "leftx"},
        {ScriptKind::MouseUp, 13, 6, "right"},
        {ScriptKind::PadDown, 15, 8, "start"},
        {ScriptKind::Wheel, 15, 9, ""},
        {ScriptKind::FocusLost, 15, 10, ""},
        {ScriptKind::PadUp, 16, 8, "start"},
        {ScriptKind::Resize, 16, 11, ""},
        {ScriptKind::MouseTurn, 16, 12, ""},
        // Typed text is kept as written, a '#' inside the quotes included.
        {ScriptKind::TypeText, 17, 13, "Ana L\xC3\xADvia # Jr"},
    };
    const std::vector<InputScriptEvent>& events = parsed.script->events;
    // Eleven input lines give fourteen events, since the key tap, the mouse click and the pad tap
    // each split in two. The loop indexes events by want's size, so a mismatch must end the test
    // first.
    ASSERT_EQ(events.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        EXPECT_EQ(events[i].kind, want[i].kind);
        EXPECT_EQ(events[i].frame, want[i].frame);
        EXPECT_EQ(events[i].line, want[i].line);
        EXPECT_EQ(events[i].name, want[i].name);
    }
    // These indices follow the table above: 1 is the mouse move, 5 the pad axis, 8 the wheel, 11
    // the resize and 12 the turn. A resize carries its width and height in point, and a turn its
    // offset, which may be negative although a window position may not.
    EXPECT_EQ(events[1].point, glm::vec2(320.0f, 180.0f));
    EXPECT_EQ(events[5].value, -0.5f);
    EXPECT_EQ(events[8].value, -2.0f);
    EXPECT_EQ(events[11].point, glm::vec2(800.0f, 600.0f));
    EXPECT_EQ(events[12].point, glm::vec2(-40.0f, 3.0f));
}

TEST(InputScriptTest, RefusesABadLineNamingTheFileLineAndWhatIsWrong) {
    struct Case {
        const char* text;
        const char* error;  // the whole message must start with this
    };
    const std::vector<Case> cases{
        {"0 key tap W", "s.txt:1: '0' is not a frame"},
        {"ten key tap W", "s.txt:1: 'ten' is not a frame"},
        {"20 key tap W\n10 key tap W", "s.txt:2: frame 10 comes before the line before's (20)"},
        {"5", "s.txt:1: frame 5 has no input after it"},
        {"1 jump", "s.txt:1: 'jump' is not an input"},
        {"\n1 key press W", "s.txt:2: a key is 'key down|up|tap NAME'"},
        {"1 key down Meta", "s.txt:1: 'Meta' is not a key"},
        {"1 mouse click left 5", "s.txt:1: mouse click needs a window position"},
        {"1 mouse down thumb 5 5", "s.txt:1: mouse down: the button is left, right or middle"},
        {"1 mouse move -1 5", "s.txt:1: mouse move: a window position is not negative"},
        {"1 click \"RESUME", "s.txt:1: a quoted label is not closed"},
        {"1 click", "s.txt:1: click needs a label"},
        {"1 type", "s.txt:1: type needs the text to type"},
        {"1 wheel 0", "s.txt:1: wheel needs a number of notches other than 0"},
        {"1 pad tap z", "s.txt:1: 'z' is not a pad button (a, b, x, y"},
        {"1 pad axis leftx 1.5", "s.txt:1: pad axis: '1.5' is not a value from -1 to 1"},
        {"1 focus away", "s.txt:1: focus is 'focus lost' or 'focus gained'"},
        {"1 resize 8 600", "s.txt:1: resize needs a width and a height from 16 to 8192"},
        {"999999999 key tap W", "s.txt:1: frame 999999999 is past the last frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const InputScriptParse parsed = ParseInputScript(c.text, "s.txt");
        EXPECT_FALSE(parsed.script);
        // rfind with position 0 can match only at the very start, so this is a prefix test. The
        // rest of the message is free to change, as with the list of pad buttons, which the table
        // cuts off after y.
        EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << parsed.error;
    }
}

TEST(InputScriptTest, AMissingFileIsRefusedWithItsNameAndTheSystemsReason) {
    const InputScriptParse parsed = LoadInputScript("/nonexistent/play.txt");
    EXPECT_FALSE(parsed.script);
    // The text inside the parentheses comes from the system and may differ between machines, so
    // the comparison ends at the opening one.
    EXPECT_EQ(parsed.error.rfind("/nonexistent/play.txt: cannot read it (", 0), 0u) << parsed.error;
}

TEST(InputScriptTest, EveryKeyAScriptCanNameIsOneSdlSends) {
    // A key the script accepts but SDL cannot send would be played as nothing at all.
    for (const char* key : {"A", "Z", "0", "9", "Space", "Escape", "Return", "UpArrow", "LeftShift",
                            "RightAlt", "F12", "Backspace"}) {
        // 0 is SDL_SCANCODE_UNKNOWN, the value that stands for no key.
        EXPECT_NE(ScancodeOfKey(key), 0) << key;
    }
    EXPECT_EQ(ScancodeOfKey("NoSuchKey"), 0);
}

}  // namespace
}  // namespace skirmish::engine
