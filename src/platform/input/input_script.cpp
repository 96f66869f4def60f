/*
 * Turns a text script of timed input into a list of events in frame order, or into one error
 * message that names the source and the line. Each line is cut into words, its first word is
 * resolved to an absolute frame, and LineParser turns the rest into events. The frame of the last
 * accepted line carries over, as the base for a +N frame and as the earliest frame the next line
 * may name. The first bad line ends the parse, and the events of the lines before it are dropped.
 */
#include "platform/input/input_script.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/input/key_names.h"

namespace skirmish::engine {
namespace {

using Kind = InputScriptEvent::Kind;

// The furthest frame a script may name: a screenshot run stops at 100000 frames, and a window
// run that far in is hours of play.
constexpr std::int64_t kLastFrame = 100000000;

// The unsigned char parameter matters: tolower is undefined for negative values other than EOF,
// and a plain char may be negative for bytes above 127.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Splits a line into words; "a quoted label" is one word, and # outside quotes ends the line.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // There is no escape for a quote mark: the label runs to the next one, and may hold
            // spaces or #. An empty pair of quotes still adds an empty word, which is why the
            // click and type branches test for one.
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                error = "a quoted label is not closed";
                return false;
            }
            words.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            // A # ends a word even in its middle, so tap#x gives tap and then a comment. A quote
            // mark opens a label only at the start of a word; inside one it is an ordinary
            // character.
            std::size_t end = i;
            while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])) &&
                   line[end] != '#') {
                ++end;
            }
            words.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

// The whole text must be consumed, so 12x fails, and a value too large for 64 bits fails through
// ec. from_chars skips no leading space and takes no plus sign, so the caller strips the + of a
// relative frame first.
bool ParseWhole(const std::string& text, std::int64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// from_chars ignores the locale, so the decimal separator is a point on every machine. It takes no
// leading plus either: wheel 1 parses and wheel +1 is refused.
bool ParseNumber(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Only the sought name is lowered, so the entries of a list passed here must be lower case to
// match.
bool Known(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), Lower(name)) != names.end();
}

std::string Choices(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) {
        out += (out.empty() ? "" : ", ") + n;
    }
    return out;
}

// One line's words (the frame first); appends its events (a tap or click makes two) or says why
// not.
class LineParser {
public:
    LineParser(const std::vector<std::string>& words, std::int64_t frame, int line)
        : words_(words), frame_(frame), line_(line) {}

    // The device and action come through Word and so match in any case, while labels and typed
    // text are read from words_ directly and keep the case they were written in. On failure the
    // caller discards whatever is in out.
    bool Parse(std::vector<InputScriptEvent>& out, std::string& error) {
        const std::string device = Word(1);
        const std::string action = Word(2);
        if (device == "key") {
            return Key(action, out, error);
        }
        if (device == "mouse") {
            return Mouse(action, out, error);
        }
        if (device == "click") {
            if (words_.size() != 3 || words_[2].empty()) {
                error = "click needs a label, as in: click \"RESUME\"";
                return false;
            }
            out.push_back(Event(Kind::ClickLabel, words_[2]));
            return true;
        }
        if (device == "type") {
            if (words_.size() != 3 || words_[2].empty()) {
                error = "type needs the text to type, as in: type \"Ana\"";
                return false;
            }
            out.push_back(Event(Kind::TypeText, words_[2]));
            return true;
        }
        if (device == "wheel") {
            float notches = 0.0f;
            if (words_.size() != 3 || !ParseNumber(words_[2], notches) || notches == 0.0f) {
                error = "wheel needs a number of notches other than 0, as in: wheel -1";
                return false;
            }
            InputScriptEvent e = Event(Kind::Wheel, "");
            e.value = notches;
            out.push_back(e);
            return true;
        }
        if (device == "pad") {
            return Pad(action, out, error);
        }
        if (device == "focus") {
            if (words_.size() != 3 || (action != "lost" && action != "gained")) {
                error = "focus is 'focus lost' or 'focus gained'";
                return false;
            }
            out.push_back(Event(action == "lost" ? Kind::FocusLost : Kind::FocusGained, ""));
            return true;
        }
        if (device == "resize") {
            glm::vec2 size;
            // Point has to run before the comparisons, since it is what fills size; the order of
            // this condition matters.
            if (words_.size() != 4 || !Point(2, size) || size.x < 16 || size.y < 16 ||
                size.x > 8192 || size.y > 8192) {
                error = "resize needs a width and a height from 16 to 8192, as in: resize 800 600";
                return false;
            }
            InputScriptEvent e = Event(Kind::Resize, "");
            e.point = size;
            out.push_back(e);
            return true;
        }
        // Reading words_[1] needs at least two words, which ParseInputScript checks before it
        // makes a parser.
        error = "'" + words_[1] +
                "' is not an input (key, mouse, click, type, wheel, pad, focus or "
                "resize)";
        return false;
    }

private:
    // An index past the end gives an empty string, so a line that is too short reaches its
    // device's own usage message instead of reading outside the vector.
    std::string Word(std::size_t i) const { return i < words_.size() ? Lower(words_[i]) : ""; }

    // later is the distance in frames from the line's own frame; the releases of taps and clicks
    // pass 1. The line number stays that of the script line for both halves.
    InputScriptEvent Event(Kind kind, std::string name, std::int64_t later = 0) const {
        InputScriptEvent e;
        e.kind = kind;
        e.frame = frame_ + later;
        e.line = line_;
        e.name = std::move(name);
        return e;
    }

    // Both indices are checked before either is read. x may already be written when y fails to
    // parse, so out is meaningful only after a true result.
    bool Point(std::size_t first, glm::vec2& out) const {
        return first + 1 < words_.size() && ParseNumber(words_[first], out.x) &&
               ParseNumber(words_[first + 1], out.y);
    }

    bool Key(const std::string& action, std::vector<InputScriptEvent>& out, std::string& error) {
        if (words_.size() != 4 || (action != "down" && action != "up" && action != "tap")) {
            error = "a key is 'key down|up|tap NAME', as in: key tap Escape";
            return false;
        }
        const auto key = FindKey(words_[3]);
        if (!key) {
            error = "'" + words_[3] +
                    "' is not a key (A..Z, 0..9, Space, Escape, Return, Tab, "
                    "UpArrow, LeftShift, F1 ...)";
            return false;
        }
        // The event carries the spelling KeyName returns for the key that was found, not the one
        // written in the script.
        const std::string& name = KeyName(*key);
        if (action != "up") {
            out.push_back(Event(Kind::KeyDown, name));
        }
        // A tap passes both tests: key tap Escape on frame 120 gives a KeyDown at 120 and a KeyUp
        // at 121, so the key is held for one frame. A plain down or up gives one event at 120.
        if (action != "down") {
            out.push_back(Event(Kind::KeyUp, name, action == "tap" ? 1 : 0));
        }
        return true;
    }

    bool Mouse(const std::string& action, std::vector<InputScriptEvent>& out, std::string& error) {
        glm::vec2 p;
        if (action == "move" || action == "turn") {
            if (words_.size() != 5 || !Point(3, p)) {
                error = "mouse " + action + " needs two numbers, as in: mouse " + action +
                        (action == "move" ? " 640 360" : " 40 0");
                return false;
            }
            // A turn is a displacement, so mouse turn -40 0 is accepted; only a position is held
            // to 0 or more.
            if (action == "move" && (p.x < 0 || p.y < 0)) {
                error = "mouse move: a window position is not negative";
                return false;
            }
            InputScriptEvent e = Event(action == "move" ? Kind::MouseMove : Kind::MouseTurn, "");
            e.point = p;
            out.push_back(e);
            return true;
        }
        if (action != "down" && action != "up" && action != "click") {
            error =
                "mouse is 'mouse move X Y', 'mouse turn DX DY' or 'mouse down|up|click "
                "BUTTON X Y'";
            return false;
        }
        // The button is checked before the word count, so a misspelt or absent button is reported
        // as such and the later message can quote a valid one.
        const std::string button = Word(3);
        if (button != "left" && button != "right" && button != "middle") {
            error = "mouse " + action + ": the button is left, right or middle";
            return false;
        }
        // Six words are the frame, mouse, the action, the button, X and Y. Only the lower bound is
        // tested, as the parser has no window size to compare with.
        if (words_.size() != 6 || !Point(4, p) || p.x < 0 || p.y < 0) {
            error = "mouse " + action + " needs a window position, as in: mouse " + action + " " +
                    button + " 640 360";
            return false;
        }
        if (action != "up") {
            out.push_back(Event(Kind::MouseDown, button));
            out.back().point = p;
        }
        // Both halves of a click carry the same point, so the release lands where the press did,
        // one frame later.
        if (action != "down") {
            out.push_back(Event(Kind::MouseUp, button, action == "click" ? 1 : 0));
            out.back().point = p;
        }
        return true;
    }

    bool Pad(const std::string& action, std::vector<InputScriptEvent>& out, std::string& error) {
        if (action == "axis") {
            float value = 0.0f;
            // The exact count comes first because the name test reads words_[3] and the value test
            // below reads words_[4].
            if (words_.size() != 5 || !Known(PadAxisNames(), words_[3])) {
                error = "pad axis needs an axis (" + Choices(PadAxisNames()) + ") and a value";
                return false;
            }
            if (!ParseNumber(words_[4], value) || value < -1.0f || value > 1.0f) {
                error = "pad axis: '" + words_[4] + "' is not a value from -1 to 1";
                return false;
            }
            // Storing the lowered name gives LeftX and leftx the same event, in the spelling
            // PadAxisNames uses.
            InputScriptEvent e = Event(Kind::PadAxis, Lower(words_[3]));
            e.value = value;
            out.push_back(e);
            return true;
        }
        if (words_.size() != 4 || (action != "down" && action != "up" && action != "tap")) {
            error = "pad is 'pad down|up|tap BUTTON' or 'pad axis AXIS VALUE'";
            return false;
        }
        if (!Known(PadButtonNames(), words_[3])) {
            error = "'" + words_[3] + "' is not a pad button (" + Choices(PadButtonNames()) + ")";
            return false;
        }
        const std::string name = Lower(words_[3]);
        if (action != "up") {
            out.push_back(Event(Kind::PadDown, name));
        }
        // As with keys, a tap adds both events and its release falls on the next frame.
        if (action != "down") {
            out.push_back(Event(Kind::PadUp, name, action == "tap" ? 1 : 0));
        }
        return true;
    }

    // Held by reference, so the words must outlive the parser; ParseInputScript uses it as a
    // temporary while its own vector is alive.
    const std::vector<std::string>& words_;
    std::int64_t frame_;
    int line_;
};

}  // namespace

const std::vector<std::string>& PadButtonNames() {
    // In the order of SDL's controller buttons, so a name's index is the button's number.
    static const std::vector<std::string> names{"a",
                                                "b",
                                                "x",
                                                "y",
                                                "back",
                                                "guide",
                                                "start",
                                                "leftstick",
                                                "rightstick",
                                                "leftshoulder",
                                                "rightshoulder",
                                                "dpup",
                                                "dpdown",
                                                "dpleft",
                                                "dpright"};
    return names;
}

// This list both decides which axis names a script may use and supplies the choices quoted in the
// error message, so an added name shows up in both.
const std::vector<std::string>& PadAxisNames() {
    static const std::vector<std::string> names{"leftx",  "lefty",       "rightx",
                                                "righty", "lefttrigger", "righttrigger"};
    return names;
}

InputScriptParse ParseInputScript(std::string_view text, std::string source) {
    InputScript script;
    script.source = std::move(source);
    std::int64_t lastFrame = 0;
    int lineNumber = 0;
    std::size_t start = 0;
    // The test is <= so that an empty text, or the empty piece after a final newline, still counts
    // as a line, which is then skipped. The last line has end at text.size(), which puts start one
    // past it and stops the loop.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        auto refuse = [&](const std::string& why) {
            return InputScriptParse{std::nullopt,
                                    script.source + ":" + std::to_string(lineNumber) + ": " + why};
        };
        std::vector<std::string> words;
        std::string error;
        if (!SplitWords(line, words, error)) {
            return refuse(error);
        }
        if (words.empty()) {
            continue;
        }
        const bool relative = words[0].rfind('+', 0) == 0;
        std::int64_t frame = 0;
        // +0 is allowed and means the same frame as the line before, while an absolute frame
        // starts at 1. A word such as +-5 parses as -5 and is refused by the sign test.
        if (!ParseWhole(relative ? words[0].substr(1) : words[0], frame) ||
            (relative ? frame < 0 : frame < 1)) {
            return refuse("'" + words[0] +
                          "' is not a frame (a number from 1, or +N after the line before)");
        }
        // Before the first input line lastFrame is 0 and the base is raised to 1: an opening +30
        // means frame 31, while after a line at frame 120 it means 150.
        if (relative) {
            frame += std::max<std::int64_t>(lastFrame, 1);
        }
        if (frame > kLastFrame) {
            return refuse("frame " + std::to_string(frame) +
                          " is past the last frame a run "
                          "can reach (" +
                          std::to_string(kLastFrame) + ")");
        }
        // Equal frames pass, so several lines may share one. A +N line cannot fail here, since N
        // is not negative.
        if (frame < lastFrame) {
            return refuse("frame " + std::to_string(frame) + " comes before the line before's (" +
                          std::to_string(lastFrame) + "); lines go forward in time");
        }
        if (words.size() < 2) {
            return refuse("frame " + words[0] + " has no input after it");
        }
        std::vector<InputScriptEvent> events;
        if (!LineParser(words, frame, lineNumber).Parse(events, error)) {
            return refuse(error);
        }
        // This is the line's own frame, not that of a tap's release: after a tap on frame 10,
        // whose release is at 11, +5 means 15.
        lastFrame = frame;
        script.events.insert(script.events.end(), events.begin(), events.end());
    }
    // A tap's release lands a frame later than its line and may pass lines written after it:
    // keep the whole script in frame order, lines of one frame as written.
    std::stable_sort(
        script.events.begin(), script.events.end(),
        [](const InputScriptEvent& a, const InputScriptEvent& b) { return a.frame < b.frame; });
    return {std::move(script), ""};
}

InputScriptParse LoadInputScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // This message has the path but no line number, as no text has been read yet.
    if (!in) {
        return {std::nullopt, path + ": cannot read it (" + std::strerror(errno) + ")"};
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which parses to a script with no events rather than an
    // error.
    text << in.rdbuf();
    return ParseInputScript(text.str(), path);
}

}  // namespace skirmish::engine
