#pragma once

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace skirmish::data {

// A data asset that cannot be used. The message names the file and the field path at fault
// ("assets/modes.json: modes[2].killTarget: expected an integer, got a string").
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the text of a data file; throws DataError naming the file when it is missing or is not
// valid JSON.
nlohmann::json LoadJsonFile(const std::filesystem::path& file);

// Strict reading of one JSON object: every field read is checked for its type, missing optional
// fields take the record's documented default, and Finish() rejects fields nobody read, so a
// typo in an asset fails at load instead of silently falling back to a default.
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
    bool Has(const std::string& field) const { return value_.contains(field); }

    // A nested object or the elements of an array, each with its own reader and path.
    JsonReader Object(const std::string& field);
    std::vector<JsonReader> Array(const std::string& field, bool required = true);

    // Rejects any field that was not read. Call once all fields are read.
    void Finish() const;

    [[noreturn]] void Fail(const std::string& field, const std::string& message) const;
    std::string PathOf(const std::string& field) const;
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    const nlohmann::json& json() const { return value_; }

private:
    const nlohmann::json* Find(const std::string& field);
    template <typename T>
    T Convert(const nlohmann::json& v, const std::string& field) const;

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
