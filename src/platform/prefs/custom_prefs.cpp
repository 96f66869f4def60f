#include "platform/prefs/custom_prefs.h"

#include <string>

#include "platform/core/bounded_text.h"
#include "platform/core/float_text.h"
#include "platform/core/log.h"
#include "platform/prefs/bounded_read.h"
#include "platform/prefs/preference_store.h"

namespace skirmish {
namespace {

using engine::PreferenceStore;

// The longest vector text read back: three numbers as FloatToText writes them (at most 16
// characters each) with their separators, and room for blanks typed around them.
constexpr std::size_t kMaxVectorTextBytes = 64;

// Reads the first `count` components of a vector stored as text under `key`; see the header for
// what short or unreadable text gives.
glm::vec3 ReadComponents(std::string_view key, std::string_view defaultText, int count) {
    const std::string text =
        engine::ReadBoundedText(PreferenceStore::Current(), key, defaultText, kMaxVectorTextBytes);
    glm::vec3 result(0.0f);
    bool complete = true;
    std::size_t start = 0;
    for (int i = 0; i < count; ++i) {
        if (start > text.size()) {
            complete = false;  // fewer pieces than components
            break;
        }
        std::size_t end = text.find('|', start);
        end = end == std::string::npos ? text.size() : end;
        const auto value = engine::TextToFloat(std::string_view(text).substr(start, end - start));
        complete = complete && value.has_value();
        result[i] = value.value_or(0.0f);
        start = end + 1;
    }
    if (!complete) {
        engine::Log::Warning("preference '" + std::string(key) + "' holds '" +
                             engine::Excerpt(text) + "', which is not " + std::to_string(count) +
                             " numbers separated by '|'; reading the missing or unreadable "
                             "components as 0");
    }
    return result;
}

}  // namespace

void CustomPrefs::SetBoolean(std::string_view Prefs, bool _Value) {
    PreferenceStore::Current().SetInt(Prefs, _Value ? 1 : 0);
}

bool CustomPrefs::GetBoolean(std::string_view Prefs, bool defaultValue) {
    return PreferenceStore::Current().GetInt(Prefs, defaultValue ? 1 : 0) == 1;
}

void CustomPrefs::SetVector3(std::string_view Prefs, glm::vec3 _Value) {
    PreferenceStore::Current().SetString(Prefs, engine::FloatToText(_Value.x) + "|" +
                                                    engine::FloatToText(_Value.y) + "|" +
                                                    engine::FloatToText(_Value.z) + "|");
}

glm::vec3 CustomPrefs::GetVector3(std::string_view Prefs) {
    return ReadComponents(Prefs, "0|0|0|", 3);
}

void CustomPrefs::SetVector2(std::string_view Prefs, glm::vec2 _Value) {
    PreferenceStore::Current().SetString(
        Prefs, engine::FloatToText(_Value.x) + "|" + engine::FloatToText(_Value.y) + "|");
}

glm::vec3 CustomPrefs::GetVector2(std::string_view Prefs) {
    return ReadComponents(Prefs, "0|0|", 2);
}

}  // namespace skirmish
