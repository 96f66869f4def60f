#pragma once

#include <memory>
#include <string>

#include "platform/core/asset_error.h"

namespace skirmish::engine {

// A sound file that cannot be played: an asset failure like a broken data file.
class AudioClipError : public AssetError {
public:
    using AssetError::AssetError;
};

// A sound: its name, its length in seconds and, when it is backed by a file, the file's path.
// Sources decide from the length when a clip has finished; backends that really play load the
// file. Clips are shared, immutable assets (std::shared_ptr<const AudioClip>).
class AudioClip {
public:
    AudioClip(std::string name, double lengthSeconds, std::string path = {});

    // Reads a RIFF/WAVE file's header to learn its length; the clip is named after the file
    // (without folder and extension). Throws AudioClipError naming the file and what is wrong
    // with it: a sound asset that cannot be played must fail when it loads, not when it sounds.
    static std::shared_ptr<const AudioClip> FromWavFile(const std::string& path);
    // The same for an Ogg Vorbis (.ogg) or a RIFF/WAVE (.wav) file, chosen by the extension.
    static std::shared_ptr<const AudioClip> FromFile(const std::string& path);

    const std::string& name() const { return name_; }
    double length() const { return length_; }
    const std::string& path() const { return path_; }

private:
    std::string name_;
    double length_;
    std::string path_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace skirmish::engine
