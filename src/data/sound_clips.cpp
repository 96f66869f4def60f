/*
 * Hands out sound clips by name from a process-wide cache, which keeps each clip once it has been
 * loaded.
 */
#include "data/sound_clips.h"

#include <map>
#include <mutex>

#include "data/json_reader.h"

namespace skirmish::data {

engine::AudioClipPtr SoundClip(const std::string& name) {
    static std::mutex guard;  // matches may run on several threads in one test process
    static std::map<std::string, engine::AudioClipPtr> loaded;
    // Held during the file read too, so two threads asking for the same new name cannot both load
    // it.
    const std::lock_guard lock(guard);
    if (const auto it = loaded.find(name); it != loaded.end()) {
        return it->second;
    }
    const std::filesystem::path file = AssetDir() / "sounds" / (name + ".ogg");
    // A throw here leaves the cache untouched, so a later request tries the file again.
    engine::AudioClipPtr clip = engine::AudioClip::FromFile(file.string());
    loaded.emplace(name, clip);
    return clip;
}

}  // namespace skirmish::data
