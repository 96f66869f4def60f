#include "data/json_reader.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <vector>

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

    bool Event(nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                EnterValue();
                frames_.emplace_back().array = event == Event::array_start;
                break;
            case Event::object_end:
            case Event::array_end:
                frames_.pop_back();
                break;
            case Event::key: {
                Frame& object = frames_.back();
                object.key = parsed.get<std::string>();
                object.hasKey = true;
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
        return true;
    }

    // Where the parser is, "boxes[2].size[0]", or "<root>". With `next`, the value the parser
    // was reading when it stopped rather than the last one it finished (in an array, one on).
    std::string Path(bool next = false) const {
        std::string path;
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            const Frame& frame = frames_[i];
            const long long index = frame.index + (next && i + 1 == frames_.size() ? 1 : 0);
            if (frame.array && index >= 0) {
                path += "[" + std::to_string(index) + "]";
            } else if (!frame.array && frame.hasKey) {
                path += (path.empty() ? "" : ".") + frame.key;
            }
        }
        return path.empty() ? "<root>" : path;
    }

private:
    struct Frame {
        bool array = false;
        long long index = -1;
        bool hasKey = false;
        std::string key;
        std::set<std::string> keys;
    };

    void EnterValue() {
        if (!frames_.empty() && frames_.back().array) {
            ++frames_.back().index;
        }
    }

    const std::string& file_;
    std::vector<Frame> frames_;
};

}  // namespace

nlohmann::json ParseJson(std::string_view text, const std::string& file) {
    JsonPathTracker tracker(file);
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
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw DataError(file.string() + ": cannot open the data file");
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseJson(text.str(), file.string());
}

JsonReader::JsonReader(const nlohmann::json& value, std::string file, std::string path)
    : value_(value), file_(std::move(file)), path_(std::move(path)) {
    if (!value_.is_object()) {
        throw DataError(file_ + ": " + (path_.empty() ? "<root>" : path_) +
                        ": expected an object, got " + TypeName(value_));
    }
}

std::string JsonReader::PathOf(const std::string& field) const {
    return path_.empty() ? field : path_ + "." + field;
}

void JsonReader::Fail(const std::string& field, const std::string& message) const {
    throw DataError(file_ + ": " + PathOf(field) + ": " + message);
}

const nlohmann::json* JsonReader::Find(const std::string& field) {
    read_.insert(field);
    auto it = value_.find(field);
    return it == value_.end() ? nullptr : &*it;
}

JsonReader JsonReader::Object(const std::string& field) {
    const nlohmann::json* v = Find(field);
    if (!v) {
        Fail(field, "is required but missing");
    }
    return JsonReader(*v, file_, PathOf(field));
}

std::vector<JsonReader> JsonReader::Array(const std::string& field, bool required) {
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
    for (std::size_t i = 0; i < v->size(); ++i) {
        items.emplace_back((*v)[i], file_, PathOf(field) + "[" + std::to_string(i) + "]");
    }
    return items;
}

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

template <>
int JsonReader::Convert<int>(const nlohmann::json& v, const std::string& field) const {
    if (!v.is_number_integer()) {
        Fail(field, std::string("expected an integer, got ") + TypeName(v));
    }
    // Unsigned first: a huge value read as signed would wrap into range.
    if (v.is_number_unsigned()) {
        const auto u = v.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(INT32_MAX)) {
            Fail(field, "integer out of the 32-bit range: " + std::to_string(u));
        }
        return static_cast<int>(u);
    }
    const auto n = v.get<long long>();
    if (n < INT32_MIN || n > INT32_MAX) {
        Fail(field, "integer out of the 32-bit range: " + std::to_string(n));
    }
    return static_cast<int>(n);
}

template <>
float JsonReader::Convert<float>(const nlohmann::json& v, const std::string& field) const {
    if (!v.is_number()) {
        Fail(field, std::string("expected a number, got ") + TypeName(v));
    }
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
    return v.get<std::string>();
}

namespace {
template <int N, typename ToFloat>
glm::vec<N, float> ReadVector(const JsonReader& reader, const nlohmann::json& v,
                              const std::string& field, const ToFloat& toFloat) {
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
template <typename Element>
std::vector<Element> ReadList(const JsonReader& reader, const nlohmann::json& v,
                              const std::string& field, const char* what,
                              Element (*convert)(const JsonReader&, const nlohmann::json&,
                                                 const std::string&)) {
    if (!v.is_array()) {
        reader.Fail(field, std::string("expected an array of ") + what + ", got " + TypeName(v));
    }
    std::vector<Element> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        out.push_back(convert(reader, v[i], field + "[" + std::to_string(i) + "]"));
    }
    return out;
}
}  // namespace

template <>
std::vector<int> JsonReader::Convert<std::vector<int>>(const nlohmann::json& v,
                                                       const std::string& field) const {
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

std::filesystem::path AssetDir() {
    if (const char* env = std::getenv("SKIRMISH_ASSETS"); env && *env) {
        return env;
    }
    return SKIRMISH_ASSET_DIR;
}

}  // namespace skirmish::data
