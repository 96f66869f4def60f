/*
 * Checks how JSON text is parsed and read into typed fields, and what the errors say when either
 * step fails. Both steps report a DataError that names the file and the path of the field, which
 * the tests match by part of the message. Reading goes field by field through a JsonReader, and
 * Finish comes last, because it refuses fields that no read has asked for.
 */
#include <gtest/gtest.h>

#include "data/json_reader.h"

namespace skirmish::data {
namespace {

// Returns an empty string when nothing was thrown. An empty string contains none of the expected
// messages, so a fault that goes unnoticed fails the check. Exceptions of other types pass through
// and fail the test.
std::string ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const DataError& e) {
        return e.what();
    }
    return "";
}

TEST(JsonReader, ReadsFieldsWithDefaultsAndNestedPaths) {
    const auto json = nlohmann::json::parse(
        R"({"name": "Depot", "size": [1, 2, 3], "boxes": [{"tag": "Stone"}]})");
    JsonReader r(json, "map.json");
    EXPECT_EQ(r.Require<std::string>("name"), "Depot");
    EXPECT_EQ(r.Get<int>("missing", 7), 7);
    EXPECT_EQ(r.Require<glm::vec3>("size"), glm::vec3(1, 2, 3));
    auto boxes = r.Array("boxes", 8);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Get<std::string>("tag", ""), "Stone");
    EXPECT_EQ(boxes[0].path(), "boxes[0]");
    // Passes because the only field of this box, its tag, has been read. The outer reader is
    // finished separately, after name, size and boxes were all asked for.
    EXPECT_NO_THROW(boxes[0].Finish());
    EXPECT_NO_THROW(r.Finish());
}

TEST(JsonReader, RefusesBadValuesNamingFileAndPath) {
    struct Case {
        const char* json;
        std::function<void(JsonReader&)> read;
        const char* message;
    };
    // The numbers sit just past a limit. 3000000000 is above the 32-bit maximum of 2147483647, and
    // 18446744073709551615 is the largest unsigned 64-bit value, which would become -1 if it were
    // cast to a signed type before the range check. 1e39 fits a double but not a float, whose
    // maximum is about 3.4e38.
    const std::vector<Case> cases = {
        {R"({"n": "3"})", [](JsonReader& r) { r.Require<int>("n"); },
         "modes.json: n: expected an integer, got string"},
        {R"({"n": 2.5})", [](JsonReader& r) { r.Require<int>("n"); }, "expected an integer"},
        {R"({"n": 3000000000})", [](JsonReader& r) { r.Require<int>("n"); },
         "out of the 32-bit range"},
        {R"({"n": 18446744073709551615})", [](JsonReader& r) { r.Require<int>("n"); },
         "out of the 32-bit range"},
        {R"({"f": 1e39})", [](JsonReader& r) { r.Require<float>("f"); }, "within the float range"},
        {R"({"v": [1, 2]})", [](JsonReader& r) { r.Require<glm::vec3>("v"); },
         "expected an array of 3 numbers"},
        {R"({"l": [1, "x"]})", [](JsonReader& r) { r.Require<std::vector<int>>("l"); },
         "l[1]: expected an integer"},
        {R"({})", [](JsonReader& r) { r.Require<bool>("b"); }, "b: is required but missing"},
        {R"({"kilTarget": 5})", [](JsonReader& r) { r.Finish(); }, "kilTarget: unknown field"},
    };
    for (const Case& c : cases) {
        const auto json = nlohmann::json::parse(c.json);
        JsonReader reader(json, "modes.json");
        const std::string error = ErrorOf([&] { c.read(reader); });
        EXPECT_NE(error.find(c.message), std::string::npos) << c.json << " gave: " << error;
    }
}

// A vector's components go through the same range check as a single float, and the error path
// points at the component, v[0] in the first text and v[1] in the second.
TEST(JsonReader, VectorsKeepTheFloatRules) {
    for (const char* text : {R"({"v": [1e39, 0, 0]})", R"({"v": [0, -1e39, 0]})"}) {
        const auto json = nlohmann::json::parse(text);
        JsonReader reader(json, "map.json");
        const std::string error = ErrorOf([&] { reader.Require<glm::vec3>("v"); });
        EXPECT_NE(error.find("map.json: v["), std::string::npos) << text << " gave: " << error;
        EXPECT_NE(error.find("within the float range"), std::string::npos) << error;
    }
}

TEST(JsonReader, EveryFaultOfTheTextIsADataErrorNamingFileAndField) {
    struct Case {
        const char* json;
        const char* message;
    };
    // These faults are found while parsing, before any field is read. 1e400 is too large even for
    // a double, unlike 1e39 above. A text that breaks off is reported at the last element reached,
    // n[1], and an empty text has no field to name, so it is reported at the root.
    const Case cases[] = {
        {R"({"n": 1e400})", "modes.json: n: not valid JSON"},
        {R"({"boxes": [{"size": [1, -1e400, 1]}]})", "modes.json: boxes[0].size[1]: not valid"},
        {R"({"n": 1, "n": 2})", "modes.json: n: is given twice"},
        {R"({"modes": [{}, {"o": {"k": 1, "k": 1}}]})", "modes.json: modes[1].o.k: is given twice"},
        {R"({"n": [1, 2)", "modes.json: n[1]: not valid JSON"},
        {"", "modes.json: <root>: not valid JSON"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf([&] { ParseJson(c.json, "modes.json"); });
        EXPECT_NE(error.find(c.message), std::string::npos) << c.json << " gave: " << error;
    }
    // The same key in different objects, or a key named like its parent, is fine.
    EXPECT_NO_THROW(ParseJson(R"({"k": [{"k": 1}, {"k": 2}], "o": {"k": {"k": 0}}})", "a.json"));
}

TEST(JsonReader, MissingOrBrokenFileNamesTheFile) {
    // A file that cannot be opened must also give a DataError, since ErrorOf catches nothing else.
    EXPECT_NE(ErrorOf([] {
                  LoadJsonFile("/nonexistent/bot_names.json");
              }).find("/nonexistent/bot_names.json: cannot open"),
              std::string::npos);
}

}  // namespace
}  // namespace skirmish::data
