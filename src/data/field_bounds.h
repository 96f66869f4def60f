#pragma once

#include <cstddef>
#include <string_view>

namespace skirmish::data {

// How large a field of a data asset may be. Every bound sits well above what the shipped assets
// use and well below what would cost a match memory or time: texts are copied into records,
// labels, log lines and every frame's drawing, and arrays are walked each time a screen or a
// match is built. A value past its bound fails at load, naming the file, the field and the
// bound, instead of a match that plays on with it.

// What a text may be made of.
enum class TextForm {
    // One line of text shown to the player: no control characters (no line breaks, no NUL).
    Line,
    // A word the code compares with a fixed set or with another asset's names: ASCII letters,
    // digits and '_'.
    Identifier,
    // The name of a file the game may open (a picture in the sprite folder): ASCII letters,
    // digits, '_' and '-', so it can name no other folder ("..", "/") and no hidden file.
    FileName,
};

// The bound of one kind of text field.
struct TextBound {
    std::string_view kind;  // what the text is, for messages: "a bot name"
    std::size_t maxBytes;
    TextForm form;
    bool mayBeEmpty = false;
};

// Names shown on one line (bots, weapons, ranks, maps, a map's boxes, a mode's title): the
// longest shipped is 20 bytes; 48 holds 48 Latin letters or 12 characters of any script.
inline constexpr TextBound kNameText{"a name", 48, TextForm::Line};
// Words compared with known ones or referred to by other assets (modes, enemy types,
// objectives and their types, light types, tags); the longest shipped is 15 bytes.
inline constexpr TextBound kIdentifierText{"an identifier", 32, TextForm::Identifier};
// Pictures, which are files in the sprite folder (avatars, borders, flags, rank badges).
inline constexpr TextBound kPictureText{"a picture name", 48, TextForm::FileName};
// A picture that may be absent (an objective's icon), sounds (empty for none) and animation
// sets, which also name files of their own once they have any.
inline constexpr TextBound kOptionalPictureText{"a picture name", 48, TextForm::FileName, true};
inline constexpr TextBound kSoundText{"a sound name", 48, TextForm::FileName, true};
inline constexpr TextBound kAnimationText{"an animation name", 48, TextForm::FileName, true};
// Another data asset of the same folder, named without its ".json" (empty for none).
inline constexpr TextBound kAssetText{"an asset name", 48, TextForm::FileName, true};

// Any text read without a kind of its own (a test's, a future field's): no text of a data asset
// needs more.
inline constexpr std::size_t kMaxAnyTextBytes = 256;
// Any array read without a bound of its own.
inline constexpr std::size_t kMaxAnyListLength = 4096;

// Array bounds, each with what the game does with the array.
// Tables with one entry per member of a fixed set (the modes, the teams): an entry given twice
// or naming no member fails with its own message, so this bound is loose and only stops a
// file from making the loader walk a huge array first.
inline constexpr std::size_t kMaxKeyedEntries = 64;
// The lobby draws its bots' names from this list (48 shipped).
inline constexpr std::size_t kMaxBotNames = 1024;
// The profile shows every picture of a list as a thumbnail (16 shipped at most).
inline constexpr std::size_t kMaxPicturesPerList = 256;
// Each rank is a row of the rank table, climbed one by one (20 shipped).
inline constexpr std::size_t kMaxRanks = 256;
// Levels of one map's campaign; a level's number is part of its store keys (50 shipped).
inline constexpr std::size_t kMaxLevels = 999;
// The mission panel shows two secondary objectives; a few more are allowed, no more.
inline constexpr std::size_t kMaxSecondaryObjectives = 8;
// A level's enemy list and a map's enemy types are drawn from at every spawn (5 and 4 shipped).
inline constexpr std::size_t kMaxLevelEnemies = 64;
inline constexpr std::size_t kMaxEnemyTypes = 16;
// Objectives are looked up by name for every level (7 shipped).
inline constexpr std::size_t kMaxObjectives = 64;
// Weapons of the first-person kit and of the bots (14 and 6 shipped).
inline constexpr std::size_t kMaxKitWeapons = 64;
inline constexpr std::size_t kMaxNpcWeaponsPerList = 64;
// A box is a physics body, a draw and part of the navigation mesh build (49 shipped).
inline constexpr std::size_t kMaxMapBoxes = 4096;
// Campaign starts and lights of a map; the renderer uses the nearest few lights (4 of each
// shipped).
inline constexpr std::size_t kMaxPlayerStarts = 64;
inline constexpr std::size_t kMaxMapLights = 64;

// The text of one data file: the largest asset allowed (a map of kMaxMapBoxes boxes) written
// out generously is under 2 MiB, and reading a larger file whole would be the first cost.
inline constexpr std::size_t kMaxAssetFileBytes = 4u << 20;
// A field name (a key of a JSON object); the longest known is 19 bytes.
inline constexpr std::size_t kMaxFieldNameBytes = 64;
// How deep objects and arrays nest in a data file; the deepest asset (a missions file) nests 5.
inline constexpr std::size_t kMaxNesting = 16;

}  // namespace skirmish::data
