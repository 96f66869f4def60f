// The JSON reader on arbitrary text: parsing, then every typed read on every field. Only
// DataError may leave it.
#include <glm/glm.hpp>

#include "data/json_reader.h"
#include "fuzz_support.h"

namespace {

using skirmish::data::DataError;
using skirmish::data::JsonReader;

// Each read catches its own DataError, so a field that is the wrong type for one read still goes
// through the others. Any other exception escapes and ends the run as a finding.
template <typename T>
void TryRead(JsonReader& reader, const std::string& field) {
    try {
        (void)reader.Require<T>(field);
    } catch (const DataError&) {
    }
}

// Calls itself for nested objects and array elements. The root is depth 0, so depths 0 to 8 are
// read and a reader at depth 9 is left alone, which bounds the recursion on deeply nested input.
void Walk(JsonReader& reader, int depth) {
    if (depth > 8) {
        return;
    }
    for (auto it = reader.json().begin(); it != reader.json().end(); ++it) {
        const std::string field = it.key();
        TryRead<bool>(reader, field);
        TryRead<int>(reader, field);
        TryRead<float>(reader, field);
        TryRead<std::string>(reader, field);
        TryRead<glm::vec2>(reader, field);
        TryRead<glm::vec3>(reader, field);
        TryRead<glm::vec4>(reader, field);
        TryRead<std::vector<int>>(reader, field);
        TryRead<std::vector<float>>(reader, field);
        TryRead<std::vector<std::string>>(reader, field);
        try {
            (void)reader.GetInRange<int>(field, 0, -5, 5);
        } catch (const DataError&) {
        }
        for (const auto* bound : {&skirmish::data::kNameText, &skirmish::data::kIdentifierText,
                                  &skirmish::data::kOptionalPictureText}) {
            try {
                (void)reader.RequireText(field, *bound);
            } catch (const DataError&) {
            }
            try {
                (void)reader.RequireTexts(field, *bound, 8);
            } catch (const DataError&) {
            }
        }
        try {
            (void)reader.GetInts(field, {}, 8);
        } catch (const DataError&) {
        }
        try {
            JsonReader inner = reader.Object(field);
            Walk(inner, depth + 1);
        } catch (const DataError&) {
        }
        // The same field is tried as an array whatever the object read above gave, since the input
        // alone decides its kind.
        try {
            for (JsonReader& element : reader.Array(field, 64)) {
                Walk(element, depth + 1);
            }
        } catch (const DataError&) {
        }
    }
    // Comes last, once the loop has asked for every key of this reader.
    try {
        reader.Finish();
    } catch (const DataError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    skirmish::fuzz::QuietLog();
    try {
        // Parses straight from the fuzzer's buffer; "fuzz.json" is only a name passed along, and
        // no file is written.
        const nlohmann::json json = skirmish::data::ParseJson(skirmish::fuzz::Bytes(data, size),
                                                              "fuzz.json");
        JsonReader root(json, "fuzz.json");
        Walk(root, 0);
    } catch (const DataError&) {
    }
    return 0;
}
