/*
 * Turns sprites, lines and particle specks into world-space quads in one draw list, skipping
 * disabled components and layers the camera does not draw. Each kind has its own pass, in that
 * order. The sprite pass sets texture and clip per sprite; both are then set once for the two
 * later passes, whose quads take all their UVs from whiteUv(). The camera's axes and position are
 * read once at the top and shared by billboards, ribbons and specks.
 */
#include "platform/scene_draw/world_effects.h"

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/scene_draw/draw_list.h"
#include "platform/scene_draw/font_atlas.h"
#include "platform/scene_draw/line_renderer.h"
#include "platform/scene_draw/particle_burst.h"
#include "platform/scene_draw/sprite_renderer.h"

namespace skirmish::engine {

namespace {

// `right` and `up` are half extents with their length already applied, so the quad spans twice
// each. Corners run from bottom left through bottom right and top right to top left; the bottom
// pair takes uvMax.y, which puts uvMin at the top left.
void Square(DrawList& list, glm::vec3 centre, glm::vec3 right, glm::vec3 up, glm::vec2 uvMin,
            glm::vec2 uvMax, const Color& color) {
    const glm::vec3 corners[4] = {centre - right - up, centre + right - up, centre + right + up,
                                  centre - right + up};
    const glm::vec2 uvs[4] = {{uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}, uvMin};
    list.Quad(corners, uvs, color);
}

}  // namespace

void BuildWorldEffects(Engine& engine, const FontAtlas& font, const Camera& camera,
                       DrawList& list) {
    const Transform& eye = camera.transform();
    const glm::vec3 eyeRight = eye.right(), eyeUp = eye.up(), eyeAt = eye.position();
    const glm::vec2 white = font.whiteUv();

    for (const SpriteRenderer* sprite : engine.FindObjectsOfType<SpriteRenderer>()) {
        if (!sprite->enabled() || !camera.DrawsLayer(sprite->gameObject().layer())) {
            continue;
        }
        const Transform& t = sprite->transform();
        const glm::vec3 scale = t.lossyScale();
        // Half extents, as Square expects: size (2, 1) at scale (3, 1) gives (3, 0.5). A billboard
        // takes its directions from the camera but keeps its object's scale.
        const glm::vec2 half = sprite->size * glm::vec2(scale.x, scale.y) * 0.5f;
        const glm::vec3 right = sprite->billboard ? eyeRight : t.right();
        const glm::vec3 up = sprite->billboard ? eyeUp : t.up();
        list.SetTexture(sprite->sprite);
        list.SetClip({});
        if (sprite->sprite.empty()) {
            Square(list, t.position(), right * half.x, up * half.y, white, white, sprite->color);
        } else {
            Square(list, t.position(), right * half.x, up * half.y, {0, 0}, {1, 1}, sprite->color);
        }
    }

    list.SetTexture("");
    list.SetClip({});
    for (const LineRenderer* line : engine.FindObjectsOfType<LineRenderer>()) {
        if (!line->enabled() || !camera.DrawsLayer(line->gameObject().layer())) {
            continue;
        }
        const std::vector<glm::vec3> points = line->WorldPositions();
        if (points.size() < 2) {
            continue;
        }
        // At least 1, since shorter lines were skipped above, so the divisions below are sound.
        const float segments = static_cast<float>(points.size() - 1);
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const glm::vec3 a = points[i], b = points[i + 1];
            const glm::vec3 along = b - a;
            // The ribbon's width lies across the line and across the line of sight.
            glm::vec3 across = glm::cross(along, (a + b) * 0.5f - eyeAt);
            // The cross product vanishes when the two points coincide or the segment points
            // straight at the eye. Normalizing it would then divide by zero and give NaN corners.
            if (glm::dot(across, across) < 1e-12f) {
                continue;
            }
            across = glm::normalize(across);
            const float t0 = static_cast<float>(i) / segments,
                        t1 = static_cast<float>(i + 1) / segments;
            // Width tapers by point index, not by distance. With three points and widths 0.2 to 0,
            // the first segment goes from half width 0.1 to 0.05 and the second starts at 0.05, so
            // neighbours agree on the width at their shared point.
            const float w0 = 0.5f * (line->startWidth + (line->endWidth - line->startWidth) * t0);
            const float w1 = 0.5f * (line->startWidth + (line->endWidth - line->startWidth) * t1);
            const Color c0 = line->startColor + (line->endColor - line->startColor) * t0;
            const Color c1 = line->startColor + (line->endColor - line->startColor) * t1;
            // Two triangles per segment, coloured per end: a quad per end colour keeps it simple.
            const glm::vec3 corners[4] = {a - across * w0, b - across * w1, b + across * w1,
                                          a + across * w0};
            const glm::vec2 uvs[4] = {white, white, white, white};
            // Each quad gets one colour, the mean of its two ends, so a long line changes colour
            // in steps, segment by segment.
            list.Quad(corners, uvs, (c0 + c1) * 0.5f);
        }
    }

    for (const ParticleBurst* burst : engine.FindObjectsOfType<ParticleBurst>()) {
        if (!burst->enabled() || !camera.DrawsLayer(burst->gameObject().layer())) {
            continue;
        }
        for (const ParticleBurst::Speck& s : burst->Specks()) {
            // Halved because Square measures from the centre: a speck of size 0.2 reaches 0.1 to
            // each side.
            Square(list, s.position, eyeRight * (s.size * 0.5f), eyeUp * (s.size * 0.5f), white,
                   white, s.color);
        }
    }
}

}  // namespace skirmish::engine
