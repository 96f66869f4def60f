/*
 * Bakes a font's glyphs into one bitmap and lays out text from it. Loading packs fixed ranges of
 * code points, drops those the font lacks from a lookup table, then paints the white rows and
 * scales the line metrics. Layout decodes UTF-8, looks each code point up in that table and lets
 * stb_truetype move the pen from glyph to glyph. Loading happens once; layout and measuring only
 * read the result.
 */
#include "platform/scene_draw/font_atlas.h"

#include <fstream>
#include <iterator>
#include <map>

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

namespace skirmish::engine {

namespace {

constexpr int kAtlasWidth = 2048;
constexpr int kAtlasHeight = 1024;
constexpr int kWhiteRows = 4;
constexpr float kBakedSize = 40.0f;

struct Range {
    char32_t first, last;
};
constexpr Range kRanges[] = {
    {0x20, 0x7E},     {0xA0, 0x17F},     // Basic Latin, Latin-1, Latin Extended-A
    {0x370, 0x3FF},   {0x400, 0x45F},    // Greek, Cyrillic
    {0x2010, 0x2027}, {0x2190, 0x2195},  // dashes, quotes, bullet, ellipsis; arrows
    {0x25A0, 0x25CF}, {0x2605, 0x2606},  // squares, triangles, circles; stars
};

}  // namespace

// `chars` keeps a slot for each requested code point, even those the font lacks, so positions stay
// fixed; only `index` tells which slots hold a real glyph.
struct FontAtlas::Baked {
    std::vector<stbtt_packedchar> chars;
    std::map<char32_t, int> index;  // code point -> chars entry
};

// Defined here because destroying the unique_ptr needs Baked to be a complete type, which the
// header only declares.
FontAtlas::~FontAtlas() = default;

std::filesystem::path FontAtlas::DefaultFontFile() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the font " + file.string() + " (is fonts-dejavu-core installed?)";
        return nullptr;
    }
    // stb_truetype keeps pointers into these bytes instead of copying them, so the buffer must
    // outlive each use of `info` and the packing below.
    const std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (ttf.empty() ||
        !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        error = file.string() + " is not a TrueType font";
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<FontAtlas> atlas(new FontAtlas);
    atlas->width_ = kAtlasWidth;
    atlas->height_ = kAtlasHeight;
    atlas->pixels_.assign(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight, 0);
    atlas->bakedSize_ = kBakedSize;
    atlas->baked_ = std::make_unique<Baked>();

    stbtt_pack_context pack;
    // The packer sees all rows but the last few, which become the white block.
    if (!stbtt_PackBegin(&pack, atlas->pixels_.data(), kAtlasWidth, kAtlasHeight - kWhiteRows,
                         kAtlasWidth, 1, nullptr)) {
        error = "cannot start packing the glyphs of " + file.string();
        return nullptr;
    }
    stbtt_PackSetOversampling(&pack, 1, 1);
    stbtt_PackSetSkipMissingCodepoints(&pack, 1);
    std::vector<stbtt_pack_range> ranges;
    std::size_t total = 0;
    for (const Range& r : kRanges) {
        total += r.last - r.first + 1;
    }
    // Sized in full before the loop below takes pointers into it: growing it later could move the
    // storage and leave the ranges dangling. The new entries are zeroed, which the fit check after
    // packing relies on.
    atlas->baked_->chars.resize(total);
    std::size_t at = 0;
    for (const Range& r : kRanges) {
        stbtt_pack_range range{};
        range.font_size = kBakedSize;
        range.first_unicode_codepoint_in_range = static_cast<int>(r.first);
        range.num_chars = static_cast<int>(r.last - r.first + 1);
        range.chardata_for_range = atlas->baked_->chars.data() + at;
        for (char32_t c = r.first; c <= r.last; ++c) {
            // Slots run on from range to range: the first range has 95 code points, so 'A' (0x41)
            // gets slot 33 and U+00A0, the start of the second, gets slot 95.
            atlas->baked_->index[c] = static_cast<int>(at + (c - r.first));
        }
        at += static_cast<std::size_t>(range.num_chars);
        ranges.push_back(range);
    }
    // With missing code points skipped the packer reports failure for them too, so its verdict
    // is not used: every glyph the font has must have found a place.
    stbtt_PackFontRanges(&pack, ttf.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
    stbtt_PackEnd(&pack);
    for (auto it = atlas->baked_->index.begin(); it != atlas->baked_->index.end();) {
        const stbtt_packedchar& c = atlas->baked_->chars[static_cast<std::size_t>(it->second)];
        const bool inFont = stbtt_FindGlyphIndex(&info, static_cast<int>(it->first)) != 0;
        const bool blank = c.x1 == c.x0;
        // A glyph that found no place keeps its zeroed entry. A space is blank too but has an
        // advance, so it passes.
        if (inFont && blank && c.xadvance == 0.0f) {
            error = "the glyphs of " + file.string() + " do not fit a " +
                    std::to_string(kAtlasWidth) + "x" + std::to_string(kAtlasHeight) + " atlas";
            return nullptr;
        }
        // Code points the font lacks fall back to '?'.
        it = inFont ? std::next(it) : atlas->baked_->index.erase(it);
    }
    // Done after packing, on rows the packer was never given: the last 4 x 2048 bytes of the
    // bitmap.
    std::fill(atlas->pixels_.end() - kWhiteRows * kAtlasWidth, atlas->pixels_.end(), 255);

    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedSize);
    atlas->ascent_ = static_cast<float>(ascent) * scale;
    // The font gives descent as a negative number below the baseline; the sign is turned so that
    // lineHeight can add it.
    atlas->descent_ = -static_cast<float>(descent) * scale;
    atlas->lineGap_ = static_cast<float>(gap) * scale;
    return atlas;
}

// The middle of the white block, (1024 - 2) / 1024 down the bitmap. Two white rows lie on either
// side, so a filtered sample picks up no glyph pixels.
glm::vec2 FontAtlas::whiteUv() const {
    return {0.5f, (static_cast<float>(height_) - kWhiteRows * 0.5f) / static_cast<float>(height_)};
}

std::vector<GlyphQuad> FontAtlas::Layout(std::string_view utf8, float* advance) const {
    std::vector<GlyphQuad> quads;
    float x = 0.0f, y = 0.0f;
    const int fallback = baked_->index.at(U'?');
    for (char32_t c : DecodeUtf8(utf8)) {
        const auto it = baked_->index.find(c);
        const int index = it == baked_->index.end() ? fallback : it->second;
        stbtt_aligned_quad q;
        // Moves x on by the glyph's advance and leaves y alone; the final 0 keeps fractional
        // positions instead of snapping to whole pixels. There is no kerning or line breaking: a
        // newline is not in the index and shows as '?'.
        stbtt_GetPackedQuad(baked_->chars.data(), width_, height_, index, &x, &y, &q, 0);
        // Blank glyphs such as the space move the pen but need no quad.
        if (q.x1 > q.x0) {
            quads.push_back({{q.x0, q.y0}, {q.x1, q.y1}, {q.s0, q.t0}, {q.s1, q.t1}});
        }
    }
    if (advance) {
        *advance = x;
    }
    return quads;
}

// Runs the whole layout and drops the quads, so the width agrees with Layout, trailing spaces
// included. It is in pixels at the baked size; scale it for other text sizes.
float FontAtlas::Measure(std::string_view utf8) const {
    float advance = 0.0f;
    Layout(utf8, &advance);
    return advance;
}

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = byte(i);
        // The leading bits of the first byte give the sequence's length; 0 marks a stray
        // continuation byte or an impossible lead.
        int length = b < 0x80           ? 1
                     : (b >> 5) == 0x6  ? 2
                     : (b >> 4) == 0xE  ? 3
                     : (b >> 3) == 0x1E ? 4
                                        : 0;
        char32_t c = length == 1 ? b : length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
        bool ok = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; ok && k < length; ++k) {
            const unsigned char next = byte(i + static_cast<std::size_t>(k));
            ok = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: E2 80 A6 goes from 0x2 to 0x80 to 0x2026, the
            // ellipsis.
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by length. C0 80 decodes to 0, below the minimum of 0x80 for two
        // bytes, and is rejected.
        ok = ok && c >= kMinimum[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        if (!ok) {
            out.push_back(0xFFFD);
            // Steps over one byte only, so a valid character right after a broken sequence is
            // still decoded.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

}  // namespace skirmish::engine
