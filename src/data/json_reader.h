#pragma once

#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "data/data_error.h"
#include "data/field_bounds.h"
#include "platform/core/float_text.h"

namespace skirmish::data {

// Reads the text of a data file; throws DataError naming the file when it is missing, larger
// than kMaxAssetFileBytes or not valid JSON.
nlohmann::json LoadJsonFile(const std::filesystem::path& file);
// Parses JSON text that came from `file`. Every fault is a DataError naming the file and, when
// inside an object or array, the field at fault: a syntax error, a number too large for a double
// ("1e400"), a key given twice in one object (JSON leaves that open; a data asset that says
// two things about one field is a mistake, not a choice of the last), a key longer than
// kMaxFieldNameBytes and objects or arrays nested deeper than kMaxNesting.
nlohmann::json ParseJson(std::string_view text, const std::string& file);

// Strict reading of one JSON object: every field read is checked for its type, missing optional
// fields take the record's documented default, and Finish() rejects fields nobody read, so a
// typo in an asset fails at load instead of silently falling back to a default. Texts and arrays
// are bounded: by their kind (RequireText, Array...), and otherwise by kMaxAnyTextBytes and
// kMaxAnyListLength.
class JsonReader {
public:
    JsonReader(const nlohmann::json& value, std::string file, std::string path = "");

    // Optional field: `fallback` when absent; DataError when present with the wrong type.
    template <typename T>
    T Get(const std::string& field, T fallback) {
        const nlohmann::json* v = Find(field);
        return v ? Convert<T>(*v, field) : fallback;
    }
    // Required field: DataError when absent or of the wrong type.
    template <typename T>
    T Require(const std::string& field) {
        const nlohmann::json* v = Find(field);
        if (!v) {
            Fail(field, "is required but missing");
        }
        return Convert<T>(*v, field);
    }
    // Numeric fields with bounds (both included); DataError naming the bounds when outside.
    template <typename T>
    T GetInRange(const std::string& field, T fallback, T min,
                 T max = std::numeric_limits<T>::max()) {
        return CheckRange(field, Get<T>(field, fallback), min, max);
    }
    template <typename T>
    T RequireInRange(const std::string& field, T min, T max = std::numeric_limits<T>::max()) {
        return CheckRange(field, Require<T>(field), min, max);
    }
    bool Has(const std::string& field) const { return value_.contains(field); }

    // Text fields with the bound of their kind (field_bounds.h): DataError naming the bound
    // when longer, when empty and that is not allowed, or when holding a character the kind's
    // form forbids.
    std::string RequireText(const std::string& field, const TextBound& bound);
    std::string GetText(const std::string& field, std::string fallback, const TextBound& bound);
    // A required array of at most `maxCount` texts of one kind.
    std::vector<std::string> RequireTexts(const std::string& field, const TextBound& bound,
                                          std::size_t maxCount);
    // An optional array of at most `maxCount` integers.
    std::vector<int> GetInts(const std::string& field, std::vector<int> fallback,
                             std::size_t maxCount);

    // A nested object, or the elements of an array of at most `maxCount` objects, each with its
    // own reader and path.
    JsonReader Object(const std::string& field);
    std::vector<JsonReader> Array(const std::string& field, std::size_t maxCount,
                                  bool required = true);

    // Rejects any field that was not read. Call once all fields are read.
    void Finish() const;

    [[noreturn]] void Fail(const std::string& field, const std::string& message) const;
    std::string PathOf(const std::string& field) const;
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    const nlohmann::json& json() const { return value_; }

private:
    const nlohmann::json* Find(const std::string& field);
    // DataError when `v` is an array of more than `maxCount` elements.
    void CheckCount(const std::string& field, const nlohmann::json& v, std::size_t maxCount) const;
    // The string `v`, or DataError when it is not one.
    const std::string& StringAt(const nlohmann::json& v, const std::string& field) const;
    // `text` when it keeps to `bound`, else DataError naming the bound.
    std::string CheckText(const std::string& field, const std::string& text,
                          const TextBound& bound) const;
    template <typename T>
    T Convert(const nlohmann::json& v, const std::string& field) const;
    template <typename T>
    T CheckRange(const std::string& field, T value, T min, T max) const {
        if (value >= min && value <= max) {
            return value;
        }
        if (max != std::numeric_limits<T>::max()) {
            Fail(field, "must lie between " + NumberText(min) + " and " + NumberText(max) +
                            ", got " + NumberText(value));
        }
        Fail(field, (min == T{0} ? std::string("must not be negative")
                                 : "must be at least " + NumberText(min)) +
                        ", got " + NumberText(value));
    }
    template <typename T>
    static std::string NumberText(T value) {
        if constexpr (std::is_integral_v<T>) {
            return std::to_string(value);
        } else {
            return engine::FloatToText(static_cast<float>(value));
        }
    }

    const nlohmann::json& value_;
    std::string file_;
    std::string path_;
    std::set<std::string> read_;
};

template <>
bool JsonReader::Convert<bool>(const nlohmann::json& v, const std::string& field) const;
template <>
int JsonReader::Convert<int>(const nlohmann::json& v, const std::string& field) const;
template <>
float JsonReader::Convert<float>(const nlohmann::json& v, const std::string& field) const;
template <>
std::string JsonReader::Convert<std::string>(const nlohmann::json& v,
                                             const std::string& field) const;
template <>
glm::vec2 JsonReader::Convert<glm::vec2>(const nlohmann::json& v, const std::string& field) const;
template <>
glm::vec3 JsonReader::Convert<glm::vec3>(const nlohmann::json& v, const std::string& field) const;
template <>
glm::vec4 JsonReader::Convert<glm::vec4>(const nlohmann::json& v, const std::string& field) const;
template <>
std::vector<int> JsonReader::Convert<std::vector<int>>(const nlohmann::json& v,
                                                       const std::string& field) const;
template <>
std::vector<float> JsonReader::Convert<std::vector<float>>(const nlohmann::json& v,
                                                           const std::string& field) const;
template <>
std::vector<std::string> JsonReader::Convert<std::vector<std::string>>(
    const nlohmann::json& v, const std::string& field) const;

// The folder holding the data assets: $SKIRMISH_ASSETS when set, else the source tree's assets.
std::filesystem::path AssetDir();

}  // namespace skirmish::data
