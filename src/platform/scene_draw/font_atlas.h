#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace skirmish::engine {

// One glyph placed on a line: its quad in pixels (y down from the baseline, at the baked size)
// and its window of the atlas.
struct GlyphQuad {
    glm::vec2 min, max;      // pixels, relative to the pen's start on the baseline; y grows down
    glm::vec2 uvMin, uvMax;  // atlas coordinates, v grows down the bitmap
};

// A font baked once into a single-channel bitmap: Latin with its accented letters, Greek,
// Cyrillic and the punctuation and symbols a HUD uses, at one pixel size; texts of other sizes
// scale its quads. The bottom rows of the bitmap hold a solid white block, so plain panels and
// texts can share one texture. A code point the font lacks is drawn as '?'.
class FontAtlas {
public:
    // Null, with the reason in `error`, when the file is missing or is not a font.
    static std::unique_ptr<FontAtlas> Load(const std::filesystem::path& file, std::string& error);
    // The system's DejaVu Sans.
    static std::filesystem::path DefaultFontFile();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    float bakedSize() const { return bakedSize_; }
    float ascent() const { return ascent_; }    // pixels above the baseline at the baked size
    float descent() const { return descent_; }  // pixels below it (positive)
    float lineHeight() const { return ascent_ + descent_ + lineGap_; }
    glm::vec2 whiteUv() const;

    // Lays out one line of UTF-8 text (invalid bytes show as '?') at the baked size.
    std::vector<GlyphQuad> Layout(std::string_view utf8, float* advance = nullptr) const;
    float Measure(std::string_view utf8) const;

    ~FontAtlas();

private:
    FontAtlas() = default;
    struct Baked;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
    float bakedSize_ = 0.0f, ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
    std::unique_ptr<Baked> baked_;
};

// Decodes UTF-8 into code points; each malformed byte becomes U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace skirmish::engine
