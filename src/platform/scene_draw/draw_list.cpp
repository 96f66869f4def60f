/*
 * Batches coloured quads into shared vertex and index arrays, split into runs of equal texture and
 * clip. The setters only record state; a quad that is really drawn picks or opens the run it
 * belongs to, so changing state without drawing leaves no empty command.
 */
#include "platform/scene_draw/draw_list.h"

namespace skirmish::engine {

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    texture_.clear();
    clip_ = {};
}

void DrawList::SetTexture(const std::string& texture) {
    texture_ = texture;
}

void DrawList::SetClip(const ClipRect& clip) {
    clip_ = clip;
}

// Compares with the last command only: textures A, B, A give three commands, which keeps quads in
// the order they were added. A new command starts at the present end of the indices, so this must
// run before Quad appends its own.
DrawCommand& DrawList::Current() {
    if (commands_.empty() || commands_.back().texture != texture_ ||
        !(commands_.back().clip == clip_)) {
        commands_.push_back({texture_, clip_, static_cast<std::uint32_t>(indices_.size()), 0});
    }
    return commands_.back();
}

void DrawList::Quad(const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4], const Color& color) {
    if (color.a <= 0.0f) {
        return;
    }
    DrawCommand& command = Current();
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back({corners[i], uvs[i], color});
    }
    // Two triangles share the diagonal from corner 0 to corner 2: with base 4 the indices are 4,
    // 5, 6 and 4, 6, 7.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    command.indexCount += 6;
}

void DrawList::Rect(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                    const Color& color, float z) {
    const glm::vec3 corners[4] = {
        {min.x, min.y, z}, {max.x, min.y, z}, {max.x, max.y, z}, {min.x, max.y, z}};
    const glm::vec2 uvs[4] = {
        {uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
    Quad(corners, uvs, color);
}

}  // namespace skirmish::engine
