#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "platform/render/gl.h"

namespace skirmish::engine {

class FontAtlas;

// GL textures by sprite name: "name" is assets/sprites/name.png, loaded on first use. The empty
// name is the font atlas (whose white block serves plain colours). A missing or unreadable
// picture is reported once, naming the file, and drawn as plain white so the widget still
// shows where it is. So is a name that would open a file outside the sprite folder (an absolute
// name, a ".." step, a symbolic link leading out): nothing else is ever opened for a sprite.
class TextureCache {
public:
    TextureCache(const FontAtlas& font, std::filesystem::path spriteFolder);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint Get(const std::string& sprite);

private:
    static GLuint Upload(int width, int height, const unsigned char* rgba, bool smooth);

    std::filesystem::path folder_;
    GLuint font_ = 0;
    GLuint white_ = 0;
    std::map<std::string, GLuint, std::less<>> sprites_;
};

}  // namespace skirmish::engine
