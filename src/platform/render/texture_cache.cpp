/*
 * Turns sprite names into GL texture ids, loading a picture the first time its name is asked for
 * and remembering the outcome, good or bad. The font atlas and a one-pixel white texture are made
 * up front, and the white one stands in for each picture that fails. Construction, lookup and
 * destruction all make GL calls, so the context must be current for each.
 */
#include "platform/render/texture_cache.h"

#include <vector>

#include <stb/stb_image.h>

#include "platform/core/bounded_text.h"
#include "platform/core/confined_path.h"
#include "platform/core/log.h"
#include "platform/scene_draw/font_atlas.h"

namespace skirmish::engine {

TextureCache::TextureCache(const FontAtlas& font, std::filesystem::path spriteFolder)
    : folder_(std::move(spriteFolder)) {
    // The atlas has one coverage byte per pixel. Coverage 128 becomes (255, 255, 255, 128), so the
    // vertex colour alone decides the hue of the text.
    std::vector<unsigned char> rgba(font.pixels().size() * 4);
    for (std::size_t i = 0; i < font.pixels().size(); ++i) {
        rgba[i * 4 + 0] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = font.pixels()[i];
    }
    font_ = Upload(font.width(), font.height(), rgba.data(), true);
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = Upload(1, 1, white, false);
}

TextureCache::~TextureCache() {
    glDeleteTextures(1, &font_);
    glDeleteTextures(1, &white_);
    for (const auto& [name, id] : sprites_) {
        // Failed names share white_, which is already deleted above; the other ids belong to this
        // map.
        if (id != white_) {
            glDeleteTextures(1, &id);
        }
    }
}

// Leaves the new texture bound on the active unit, so callers must bind what they need after a
// lookup, not before.
GLuint TextureCache::Upload(int width, int height, const unsigned char* rgba, bool smooth) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, so without this
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    // Repeat, so a texture window beyond 0..1 scrolls (the compass strip).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

GLuint TextureCache::Get(const std::string& sprite) {
    if (sprite.empty()) {
        return font_;
    }
    if (const auto it = sprites_.find(sprite); it != sprites_.end()) {
        return it->second;
    }
    GLuint id = white_;
    // Sprite names come from the data assets: one that climbs out of the sprite folder, or leads
    // out of it through a link, is never opened.
    const ConfinedPath file = ResolveInside(folder_, sprite + ".png");
    if (!file) {
        Log::Warning("sprite " + file.refusal + "; a sprite is a picture in the folder '" +
                     folder_.string() + "', so it is drawn as plain white");
        sprites_.emplace(sprite, id);
        return id;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb return RGBA whatever the file holds, as Upload expects.
    unsigned char* pixels = stbi_load(file.path.c_str(), &w, &h, &channels, 4);
    if (pixels) {
        id = Upload(w, h, pixels, true);
        stbi_image_free(pixels);
    } else {
        Log::Warning("sprite '" + Excerpt(sprite) + "': cannot read " + file.path.string() + " (" +
                     stbi_failure_reason() + "); drawn as plain white");
    }
    // Failures are stored too, so the file is not retried and the warning is not repeated.
    sprites_.emplace(sprite, id);
    return id;
}

}  // namespace skirmish::engine
