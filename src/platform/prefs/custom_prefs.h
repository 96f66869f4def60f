#pragma once

#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace skirmish {

// The game's typed helpers over the program-wide preference store (engine::PreferenceStore::
// Current()). They hold no state; writes are pending until the store is flushed.
//
// A boolean is the integer 1 (true) or 0 (false); only a stored 1 reads as true, so a flag that
// holds 2 reads as not set. A vector is text: each component in engine::FloatToText form followed
// by "|", e.g. "1|0.5|-2|".
//
// Reading a vector: the text is split at "|" and the first pieces are parsed as floats (blanks
// around a number are allowed). A missing piece ("1|2|" read as three components) or a piece that
// is not a number ("1|abc|3|", an empty piece) reads as 0, the other components keep their
// values, and a warning names the key and the stored text. Pieces past the ones needed are
// ignored. A missing key, or a key holding an integer or a float, reads as the zero vector. Only
// the first 64 bytes of the text are read (a warning says when there were more).
class CustomPrefs {
public:
    static void SetBoolean(std::string_view Prefs, bool _Value);
    static bool GetBoolean(std::string_view Prefs, bool defaultValue);

    static void SetVector3(std::string_view Prefs, glm::vec3 _Value);
    static glm::vec3 GetVector3(std::string_view Prefs);

    static void SetVector2(std::string_view Prefs, glm::vec2 _Value);
    // The two stored components as x and y, with z = 0.
    static glm::vec3 GetVector2(std::string_view Prefs);
};

}  // namespace skirmish
