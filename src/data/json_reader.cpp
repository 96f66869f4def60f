/*
 * Turns the text of a data file into a JSON tree and then into typed values, raising a DataError
 * with file and field path at the first fault. Loading reads the bytes under a size cap and parses
 * them with a callback that follows the parser, so nesting and repeated keys are judged while the
 * tree grows. A reader then wraps one object of that tree: lookups record the name asked for,
 * conversions check type and range, and a closing call compares the object's keys with that
 * record. Readers refer to the tree without copying it, so the parsed JSON must outlive them.
 */
#include "data/json_reader.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <set>
#include <vector>

#include "platform/core/bounded_text.h"

namespace skirmish::data {
namespace {

const char* TypeName(const nlohmann::json& v) {
    return v.type_name();
}

// Follows the parser through the text: the path to the value being read, for messages, and the
// keys seen in each open object, to refuse a key given twice.
class JsonPathTracker {
public:
    explicit JsonPathTracker(const std::string& file) : file_(file) {}

    // Called by the parser for each step it takes. The frame stack mirrors the open objects and
    // arrays: a start event pushes a frame, an end event pops it, and keys and values update the
    // innermost one.
    bool Event(nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                // A container is itself an element of the array around it, so the outer index
                // moves before the new frame is pushed. For "[[7]]" the outer array goes from -1
                // to 0 first, and the inner one then starts at -1.
                EnterValue();
                // Tested before the push, so exactly kMaxNesting open containers are accepted and
                // the next one is refused. The path in the message then ends at the container that
                // went too deep.
                if (frames_.size() >= kMaxNesting) {
                    throw DataError(file_ + ": " + Path() +
                                    ": nests objects and arrays more than " +
                                    std::to_string(kMaxNesting) + " deep");
                }
                frames_.emplace_back().array = event == Event::array_start;
                break;
            case Event::object_end:
            case Event::array_end:
                // The parent frame keeps its key or index, so the path now names the container
                // just closed.
                frames_.pop_back();
                break;
            case Event::key: {
                Frame& object = frames_.back();
                const auto& key = parsed.get_ref<const std::string&>();
                if (key.size() > kMaxFieldNameBytes) {
                    // Named by an excerpt: the key itself would make the message as long.
                    object.key = "\"" + engine::Excerpt(key, 32) + "\"";
                    object.hasKey = true;
                    throw DataError(
                        file_ + ": " + Path() + ": a field name of " + std::to_string(key.size()) +
                        " bytes; field names hold at most " + std::to_string(kMaxFieldNameBytes));
                }
                // Stored before the duplicate test, so the path in that error ends with the
                // repeated field and not with the one before it.
                object.key = key;
                object.hasKey = true;
                // insert reports false when the key is already in this object's set. In
                // {"a":1,"a":2} the second "a" throws before its value is read; the same key in
                // another object has its own frame and set.
                if (!object.keys.insert(object.key).second) {
                    throw DataError(file_ + ": " + Path() +
                                    ": is given twice in one object (each field once)");
                }
                break;
            }
            case Event::value:
                EnterValue();
                break;
        }
        // True tells the parser to keep the value; false would drop it from the resulting tree.
        return true;
    }

    // Where the parser is, "boxes[2].size[0]", or "<root>". With `next`, the value the parser
    // was reading when it stopped rather than the last one it finished (in an array, one on).
    std::string Path(bool next = false) const {
        // Joins one piece per frame, outermost first. An object at key "boxes", an array at index
        // 2, an object at key "size" and an array at index 0 give "boxes[2].size[0]".
        std::string path;
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            const Frame& frame = frames_[i];
            // Only the innermost frame is advanced, since the outer ones already count the
            // container being read. In "[1e400]" the number fails before its value event, so the
            // index is still -1 and `next` makes it 0, giving "[0]".
            const long long index = frame.index + (next && i + 1 == frames_.size() ? 1 : 0);
            if (frame.array && index >= 0) {
                path += "[" + std::to_string(index) + "]";
            } else if (!frame.array && frame.hasKey) {
                // The dot separates a key from whatever stands before it, so a field inside a root
                // array reads "[0].name" while a field of a root object has no leading dot.
                path += (path.empty() ? "" : ".") + frame.key;
            }
        }
        return path.empty() ? "<root>" : path;
    }

private:
    // One open object or array. Arrays use `index`, objects use the key members.
    struct Frame {
        bool array = false;
        // -1 means no element has begun yet; Path() then adds nothing for this array.
        long long index = -1;
        // Tells an object whose first key has not been read from one that has a current key, so an
        // error just after "{" names the object itself.
        bool hasKey = false;
        std::string key;
        std::set<std::string> keys;
    };

    // Counts a new element when the innermost container is an array. In an object the key event
    // has already named the value, so nothing changes.
    void EnterValue() {
        if (!frames_.empty() && frames_.back().array) {
            ++frames_.back().index;
        }
    }

    // A reference, so the file name must outlive the tracker; ParseJson passes its own parameter,
    // which does.
    const std::string& file_;
    std::vector<Frame> frames_;
};

}  // namespace

nlohmann::json ParseJson(std::string_view text, const std::string& file) {
    JsonPathTracker tracker(file);
    // The out_of_range handler must stay ahead of the one for its base class, which would
    // otherwise take the error and report the path without the step to the element being read.
    try {
        return nlohmann::json::parse(
            text.begin(), text.end(),
            [&tracker](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
                return tracker.Event(event, parsed);
            });
    } catch (const nlohmann::json::out_of_range& e) {
        // A number beyond the double range ("1e400"): the value being read is at fault.
        throw DataError(file + ": " + tracker.Path(true) + ": not valid JSON: " + e.what());
    } catch (const nlohmann::json::exception& e) {
        throw DataError(file + ": " + tracker.Path() + ": not valid JSON: " + e.what());
    }
}

nlohmann::json LoadJsonFile(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are on disk, with no newline translation, so the size
    // limit counts real file bytes.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw DataError(file.string() + ": cannot open the data file");
    }
    // In pieces, stopping once past the bound: that is enough to know the file is too large,
    // whatever it is (a huge file, a device that never ends).
    std::string text;
    char piece[64 * 1024];
    // The last, short read puts the stream in a failed state but still reports its bytes through
    // gcount, so they are appended; the read after it yields 0 and ends the loop. The text can
    // pass the bound by at most one piece.
    while (text.size() <= kMaxAssetFileBytes && in.read(piece, sizeof piece).gcount() > 0) {
        text.append(piece, static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end of the file sets the eof and fail bits but not bad, so this catches a real
    // read error and not the normal end of the loop.
    if (in.bad()) {
        throw DataError(file.string() + ": cannot read the data file");
    }
    if (text.size() > kMaxAssetFileBytes) {
        throw DataError(file.string() + ": is larger than " +
                        std::to_string(kMaxAssetFileBytes >> 20) +
                        " MiB, more than any data asset needs");
    }
    return ParseJson(text, file.string());
}

// Keeps a reference to `value`, so the JSON document must live longer than this reader and the
// readers made from it. A temporary must not be passed.
JsonReader::JsonReader(const nlohmann::json& value, std::string file, std::string path)
    : value_(value), file_(std::move(file)), path_(std::move(path)) {
    // Lookup by name and the walk over keys in Finish() need an object, so other types are refused
    // here, once for the whole reader.
    if (!value_.is_object()) {
        throw DataError(file_ + ": " + (path_.empty() ? "<root>" : path_) +
                        ": expected an object, got " + TypeName(value_));
    }
}

// With path "boxes[2]" and field "size" this gives "boxes[2].size"; at the root the field stands
// alone.
std::string JsonReader::PathOf(const std::string& field) const {
    return path_.empty() ? field : path_ + "." + field;
}

// Never returns. Callers rely on that: they use the pointer from Find() right after a failed null
// test without an else branch.
void JsonReader::Fail(const std::string& field, const std::string& message) const {
    throw DataError(file_ + ": " + PathOf(field) + ": " + message);
}

// The name is recorded even when the field is absent, and Finish() later accepts just the recorded
// names. Has() does not come through here, so a field tested with Has() alone still counts as
// unread. The pointer leads into the document; a field holding JSON null is found, and so fails
// its type check instead of taking a default.
const nlohmann::json* JsonReader::Find(const std::string& field) {
    read_.insert(field);
    auto it = value_.find(field);
    return it == value_.end() ? nullptr : &*it;
}

// Marks the field as read in this reader only. The returned reader starts with an empty record, so
// it needs its own Finish() for unknown fields inside the nested object to be noticed.
JsonReader JsonReader::Object(const std::string& field) {
    const nlohmann::json* v = Find(field);
    if (!v) {
        Fail(field, "is required but missing");
    }
    return JsonReader(*v, file_, PathOf(field));
}

// Lets a value that is not an array pass, leaving the type error to the caller, which must test
// the type itself before or after.
void JsonReader::CheckCount(const std::string& field, const nlohmann::json& v,
                            std::size_t maxCount) const {
    if (v.is_array() && v.size() > maxCount) {
        Fail(field, "holds " + std::to_string(v.size()) + " elements; it may hold at most " +
                        std::to_string(maxCount));
    }
}

// An absent optional array gives an empty list, the same as a present "[]". A present value must
// be an array either way, whatever `required` says.
std::vector<JsonReader> JsonReader::Array(const std::string& field, std::size_t maxCount,
                                          bool required) {
    std::vector<JsonReader> items;
    const nlohmann::json* v = Find(field);
    if (!v) {
        if (required) {
            Fail(field, "is required but missing");
        }
        return items;
    }
    if (!v->is_array()) {
        Fail(field, std::string("expected an array, got ") + TypeName(*v));
    }
    CheckCount(field, *v, maxCount);
    items.reserve(v->size());
    for (std::size_t i = 0; i < v->size(); ++i) {
        // The reader's constructor refuses an element that is not an object, and the path it gets,
        // such as "boxes[2]", makes the message point at that element.
        items.emplace_back((*v)[i], file_, PathOf(field) + "[" + std::to_string(i) + "]");
    }
    return items;
}

// Stops at the first key that no lookup asked for. Called too early, it would reject valid fields
// whose turn has not come yet.
void JsonReader::Finish() const {
    for (auto it = value_.begin(); it != value_.end(); ++it) {
        if (!read_.count(it.key())) {
            Fail(it.key(), "unknown field (misspelt, or not part of this record)");
        }
    }
}

template <>
bool JsonReader::Convert<bool>(const nlohmann::json& v, const std::string& field) const {
    if (!v.is_boolean()) {
        Fail(field, std::string("expected true or false, got ") + TypeName(v));
    }
    return v.get<bool>();
}

// Takes whole numbers written as such: 3.0 is stored as a floating-point number and is refused,
// not rounded.
template <>
int JsonReader::Convert<int>(const nlohmann::json& v, const std::string& field) const {
    if (!v.is_number_integer()) {
        Fail(field, std::string("expected an integer, got ") + TypeName(v));
    }
    // Unsigned first: a huge value read as signed would wrap into range.
    if (v.is_number_unsigned()) {
        // For example, 18446744073709551615 read as signed would become -1 and pass the range test
        // below.
        const auto u = v.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(INT32_MAX)) {
            Fail(field, "integer out of the 32-bit range: " + std::to_string(u));
        }
        return static_cast<int>(u);
    }
    // The parser stores non-negative integers as unsigned, so from parsed text only negative
    // numbers get this far. The upper test still covers JSON values built in code with a signed
    // type.
    const auto n = v.get<long long>();
    if (n < INT32_MIN || n > INT32_MAX) {
        Fail(field, "integer out of the 32-bit range: " + std::to_string(n));
    }
    return static_cast<int>(n);
}

// Integers are welcome too, so 2 reads as 2.0f.
template <>
float JsonReader::Convert<float>(const nlohmann::json& v, const std::string& field) const {
    if (!v.is_number()) {
        Fail(field, std::string("expected a number, got ") + TypeName(v));
    }
    // Checked as a double before narrowing, because converting a double beyond the float range is
    // undefined. 1e39 is a valid double but above the float maximum of about 3.4e38, so it is
    // refused.
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) {
        Fail(field, "expected a finite number within the float range");
    }
    return static_cast<float>(d);
}

template <>
std::string JsonReader::Convert<std::string>(const nlohmann::json& v,
                                             const std::string& field) const {
    if (!v.is_string()) {
        Fail(field, std::string("expected a string, got ") + TypeName(v));
    }
    const auto& text = v.get_ref<const std::string&>();
    if (text.size() > kMaxAnyTextBytes) {
        Fail(field, "is " + std::to_string(text.size()) +
                        " bytes long; no text of a data asset holds more than " +
                        std::to_string(kMaxAnyTextBytes));
    }
    return text;
}

namespace {

// Spelled out instead of using std::isalnum, whose answer depends on the locale. Bytes of 0x80 and
// above, as in UTF-8 accented letters, are refused.
bool IsAsciiLetterOrDigit(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The first byte of `text` its form does not allow, or npos.
std::size_t FirstForbidden(const std::string& text, TextForm form) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fail the `>= 0x20`
        // test for a line of text.
        const auto c = static_cast<unsigned char>(text[i]);
        bool allowed = false;
        switch (form) {
            case TextForm::Line:
                // Refuses tabs, line breaks and the other control bytes, but lets UTF-8 sequences
                // through without checking that they are well formed.
                allowed = c >= 0x20 && c != 0x7F;
                break;
            case TextForm::Identifier:
                allowed = IsAsciiLetterOrDigit(c) || c == '_';
                break;
            case TextForm::FileName:
                // Neither '.' nor a slash is allowed, so the text can hold no extension and no
                // folder.
                allowed = IsAsciiLetterOrDigit(c) || c == '_' || c == '-';
                break;
        }
        if (!allowed) {
            return i;
        }
    }
    return std::string::npos;
}

// The second half of the message in CheckText, which puts the kind of text in front of it. Keep
// each phrase in step with the matching case in FirstForbidden.
const char* FormRule(TextForm form) {
    switch (form) {
        case TextForm::Line:
            return "is one line of text, with no control characters";
        case TextForm::Identifier:
            return "is made of ASCII letters, digits and '_'";
        case TextForm::FileName:
            return "names a file, so it is made of ASCII letters, digits, '_' and '-' only";
    }
    return "";
}

}  // namespace

// Tests length, then emptiness, then characters, so the scan never runs over a text longer than
// its bound. All three use bytes, not characters: an accented letter in UTF-8 counts as two or
// more.
std::string JsonReader::CheckText(const std::string& field, const std::string& text,
                                  const TextBound& bound) const {
    const std::string kind(bound.kind);
    if (text.size() > bound.maxBytes) {
        Fail(field, "is " + std::to_string(text.size()) + " bytes long; " + kind +
                        " holds at most " + std::to_string(bound.maxBytes) + " bytes");
    }
    if (text.empty() && !bound.mayBeEmpty) {
        Fail(field, "must not be empty: it is " + kind);
    }
    // The position counts from 0: "a b" as an Identifier fails at byte 1, the space.
    if (const std::size_t at = FirstForbidden(text, bound.form); at != std::string::npos) {
        Fail(field, "\"" + engine::Excerpt(text) + "\" is not " + kind + ": byte " +
                        std::to_string(at) + " is not allowed, " + kind + " " +
                        FormRule(bound.form));
    }
    return text;
}

// Returns a reference into the document, so CheckText can refuse an overlong text before any copy
// is made.
const std::string& JsonReader::StringAt(const nlohmann::json& v, const std::string& field) const {
    if (!v.is_string()) {
        Fail(field, std::string("expected a string, got ") + TypeName(v));
    }
    return v.get_ref<const std::string&>();
}

std::string JsonReader::RequireText(const std::string& field, const TextBound& bound) {
    const nlohmann::json* v = Find(field);
    if (!v) {
        Fail(field, "is required but missing");
    }
    return CheckText(field, StringAt(*v, field), bound);
}

// The fallback is returned as given, without a test against `bound`. A field present but empty
// does not take the fallback; it passes or fails by the bound's own rule.
std::string JsonReader::GetText(const std::string& field, std::string fallback,
                                const TextBound& bound) {
    const nlohmann::json* v = Find(field);
    return v ? CheckText(field, StringAt(*v, field), bound) : fallback;
}

std::vector<std::string> JsonReader::RequireTexts(const std::string& field, const TextBound& bound,
                                                  std::size_t maxCount) {
    const nlohmann::json* v = Find(field);
    if (!v) {
        Fail(field, "is required but missing");
    }
    if (!v->is_array()) {
        Fail(field, std::string("expected an array of strings, got ") + TypeName(*v));
    }
    CheckCount(field, *v, maxCount);
    std::vector<std::string> texts;
    texts.reserve(v->size());
    for (std::size_t i = 0; i < v->size(); ++i) {
        // Not a real field name, just a label for messages: Fail() puts the reader's path in
        // front, giving for instance "boxes[2].tags[0]".
        const std::string element = field + "[" + std::to_string(i) + "]";
        texts.push_back(CheckText(element, StringAt((*v)[i], element), bound));
    }
    return texts;
}

std::vector<int> JsonReader::GetInts(const std::string& field, std::vector<int> fallback,
                                     std::size_t maxCount) {
    const nlohmann::json* v = Find(field);
    if (!v) {
        return fallback;
    }
    // The caller's limit comes first; the conversion below then checks that the value is an array,
    // applies the general list limit and converts each element. The fallback skips all of this.
    CheckCount(field, *v, maxCount);
    return Convert<std::vector<int>>(*v, field);
}

namespace {
// Shared by the three vector sizes. Convert is private to JsonReader, so this free function cannot
// call it; the members pass it in as `toFloat`.
template <int N, typename ToFloat>
glm::vec<N, float> ReadVector(const JsonReader& reader, const nlohmann::json& v,
                              const std::string& field, const ToFloat& toFloat) {
    // The length must match exactly: a vec3 field with two or four numbers fails, with no padding
    // or cutting.
    if (!v.is_array() || v.size() != N) {
        reader.Fail(field, "expected an array of " + std::to_string(N) + " numbers");
    }
    glm::vec<N, float> out(0.0f);
    for (int i = 0; i < N; ++i) {
        const nlohmann::json& element = v[static_cast<std::size_t>(i)];
        if (!element.is_number()) {
            reader.Fail(field, "element " + std::to_string(i) + " is not a number");
        }
        // The float rules of single numbers hold in vectors too: finite, within range.
        out[i] = toFloat(element, field + "[" + std::to_string(i) + "]");
    }
    return out;
}
}  // namespace

template <>
glm::vec2 JsonReader::Convert<glm::vec2>(const nlohmann::json& v, const std::string& field) const {
    return ReadVector<2>(*this, v, field, [this](const nlohmann::json& e, const std::string& f) {
        return Convert<float>(e, f);
    });
}
template <>
glm::vec3 JsonReader::Convert<glm::vec3>(const nlohmann::json& v, const std::string& field) const {
    return ReadVector<3>(*this, v, field, [this](const nlohmann::json& e, const std::string& f) {
        return Convert<float>(e, f);
    });
}
template <>
glm::vec4 JsonReader::Convert<glm::vec4>(const nlohmann::json& v, const std::string& field) const {
    return ReadVector<4>(*this, v, field, [this](const nlohmann::json& e, const std::string& f) {
        return Convert<float>(e, f);
    });
}

namespace {
// Shared by the list conversions. `convert` is a plain function pointer filled by lambdas without
// captures; written inside members, they may call the private Convert, and they get the reader as
// an argument instead of capturing it.
template <typename Element>
std::vector<Element> ReadList(const JsonReader& reader, const nlohmann::json& v,
                              const std::string& field, const char* what,
                              Element (*convert)(const JsonReader&, const nlohmann::json&,
                                                 const std::string&)) {
    if (!v.is_array()) {
        reader.Fail(field, std::string("expected an array of ") + what + ", got " + TypeName(v));
    }
    // Checked before memory is reserved. It holds for lists read through plain Get or Require too,
    // where the caller gives no limit.
    if (v.size() > kMaxAnyListLength) {
        reader.Fail(field, "holds " + std::to_string(v.size()) +
                               " elements; no array of a data asset holds more than " +
                               std::to_string(kMaxAnyListLength));
    }
    std::vector<Element> out;
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        // The index goes into the label, so [1, 2.5] read as integers fails at "[1]" and not at
        // the list as a whole.
        out.push_back(convert(reader, v[i], field + "[" + std::to_string(i) + "]"));
    }
    return out;
}
}  // namespace

template <>
std::vector<int> JsonReader::Convert<std::vector<int>>(const nlohmann::json& v,
                                                       const std::string& field) const {
    // The element type has to be spelled out: it cannot be deduced from a lambda, which turns into
    // the function pointer only once the type is known.
    return ReadList<int>(*this, v, field, "integers",
                         [](const JsonReader& r, const nlohmann::json& e, const std::string& f) {
                             return r.Convert<int>(e, f);
                         });
}

template <>
std::vector<float> JsonReader::Convert<std::vector<float>>(const nlohmann::json& v,
                                                           const std::string& field) const {
    return ReadList<float>(*this, v, field, "numbers",
                           [](const JsonReader& r, const nlohmann::json& e, const std::string& f) {
                               return r.Convert<float>(e, f);
                           });
}

template <>
std::vector<std::string> JsonReader::Convert<std::vector<std::string>>(
    const nlohmann::json& v, const std::string& field) const {
    return ReadList<std::string>(*this, v, field, "strings",
                                 [](const JsonReader& r, const nlohmann::json& e,
                                    const std::string& f) { return r.Convert<std::string>(e, f); });
}

// The environment is read anew on each call, and a variable set to an empty text counts as unset.
// SKIRMISH_ASSET_DIR is a macro that must be defined when compiling. The folder is not checked
// here; a wrong one shows up when a file in it fails to open.
std::filesystem::path AssetDir() {
    if (const char* env = std::getenv("SKIRMISH_ASSETS"); env && *env) {
        return env;
    }
    return SKIRMISH_ASSET_DIR;
}

}  // namespace skirmish::data
