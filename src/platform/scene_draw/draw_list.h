#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/color.h"

namespace skirmish::engine {

struct DrawVertex {
    glm::vec3 position;
    glm::vec2 uv;
    Color color;
};

// A clip rectangle in pixels from the bottom left; width < 0 means none.
struct ClipRect {
    int x = 0, y = 0, width = -1, height = -1;
    bool operator==(const ClipRect&) const = default;
};

// One run of triangles sharing a texture and a clip rectangle.
struct DrawCommand {
    std::string texture;  // a sprite name; empty: the font atlas (with its white texel)
    ClipRect clip;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// Textured, coloured quads for one pass (the HUD, or the world's labels and effects), kept in
// one vertex and index array. A new command starts only when the texture or the clip changes,
// so a screen of texts and plain panels is one draw.
class DrawList {
public:
    void Clear();
    void SetTexture(const std::string& texture);
    void SetClip(const ClipRect& clip);
    // Corners in order around the quad; uv for each corner.
    void Quad(const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4], const Color& color);
    // An axis-aligned quad in the XY plane at depth z.
    void Rect(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const Color& color,
              float z = 0.0f);

    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    bool empty() const { return indices_.empty(); }

private:
    DrawCommand& Current();

    std::vector<DrawVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawCommand> commands_;
    std::string texture_;
    ClipRect clip_;
};

}  // namespace skirmish::engine
