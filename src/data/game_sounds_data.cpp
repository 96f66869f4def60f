/*
 * Fills the sound clip lists from a JSON file by walking a table that pairs a field name with its
 * list, and rejects the file if a clip cannot be obtained.
 */
#include "data/game_sounds_data.h"

#include <string>
#include <utility>

#include "data/field_bounds.h"
#include "data/json_reader.h"
#include "data/sound_clips.h"

namespace skirmish {
namespace {
constexpr std::size_t kMaxClipsPerList = 16;
}  // namespace

GameSoundsData LoadGameSoundsData(const std::filesystem::path& file) {
    const nlohmann::json json = data::LoadJsonFile(file);
    data::JsonReader root(json, file.string());
    GameSoundsData d;
    // The pointers lead into d, so d must stay in place until the loop ends; a list added to the
    // struct needs a row here to be loaded.
    const std::pair<const char*, GameSoundsData::Clips*> lists[] = {
        {"_btnClick", &d._btnClick},
        {"_menuOpen", &d._menuOpen},
        {"_MenuBgMusic", &d._MenuBgMusic},
        {"_GamePlayBgMusic", &d._GamePlayBgMusic},
        {"_hitSFX", &d._hitSFX},
        {"_reloadingSFX", &d._reloadingSFX},
        {"_startSFX", &d._startSFX},
        {"_killSFX", &d._killSFX},
        {"_headshotSFX", &d._headshotSFX},
        {"_victorySFX", &d._victorySFX},
        {"_victoryMusic", &d._victoryMusic},
        {"_defeatSFX", &d._defeatSFX},
    };
    for (const auto& [field, clips] : lists) {
        for (const std::string& name :
             root.RequireTexts(field, data::kSoundText, kMaxClipsPerList)) {
            // The audio error is turned into a reader failure so that it carries the field and the
            // clip name.
            try {
                clips->push_back(data::SoundClip(name));
            } catch (const engine::AudioClipError& e) {
                root.Fail(field, std::string("names clip \"") + name + "\": " + e.what());
            }
        }
    }
    root.Finish();
    return d;
}

}  // namespace skirmish
