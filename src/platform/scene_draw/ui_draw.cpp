#include "platform/scene_draw/ui_draw.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/scene_draw/draw_list.h"
#include "platform/scene_draw/font_atlas.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"

namespace skirmish::engine {

namespace {

// A rectangle in reference units (screen canvases) or canvas units (world ones), y up.
struct Box {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 size() const { return max - min; }
};

Box Place(const UiRect& rect, const Box& parent) {
    const glm::vec2 at = parent.min + rect.anchor * parent.size() + rect.anchoredPosition;
    const glm::vec2 min = at - rect.pivot * rect.size;
    return {min, min + rect.size};
}

// Where a pass puts its quads: pixels on the screen, or metres in the world.
struct Space {
    bool world = false;
    float pixelsPerUnit = 1.0f;  // screen canvases: the height scaling
    glm::mat4 toWorld{1.0f};     // world canvases: the canvas object's matrix, in canvas units
    // Screen canvases: the turns of the widgets above (a wheel of fortune), in reference units.
    glm::mat3 turn{1.0f};
    glm::vec3 Map(glm::vec2 p) const {
        if (!world) {
            const glm::vec3 turned = turn * glm::vec3(p, 1.0f);
            return {glm::vec2(turned) * pixelsPerUnit, 0.0f};
        }
        return glm::vec3(toWorld * glm::vec4(p * Canvas::kWorldPixel, 0.0f, 1.0f));
    }
};

struct Context {
    Space space;
    Box rect;
    float alpha = 1.0f;
    ClipRect clip;
};

ClipRect Intersect(const ClipRect& a, const ClipRect& b) {
    if (a.width < 0) {
        return b;
    }
    if (b.width < 0) {
        return a;
    }
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width);
    const int y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    if (lines.empty()) {
        lines.emplace_back();
    }
    return lines;
}

class Painter {
public:
    Painter(const FontAtlas& font, DrawList& list, const Camera* camera)
        : font_(font), list_(list), camera_(camera) {}

    void Image(const engine::Image& image, const Context& c) {
        if (!image.isActiveAndEnabled() || !Visible(image)) {
            return;
        }
        Color color = image.color;
        color.a *= c.alpha;
        const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
        if (fill <= 0.0f) {
            return;
        }
        Box box = c.rect;
        if (box.size() == glm::vec2(0.0f) && c.space.world) {
            box = {glm::vec2(-50.0f), glm::vec2(50.0f)};  // a loose picture: 1 m square
        }
        const glm::vec4 w = image.uvRect;
        if (image.fillMethod == engine::Image::FillMethod::Radial360) {
            glm::vec2 uvMin{w.x, 1.0f - w.y}, uvMax{w.x + w.z, 1.0f - (w.y + w.w)};
            if (image.sprite.empty()) {
                uvMin = uvMax = font_.whiteUv();
            }
            list_.SetTexture(image.sprite);
            list_.SetClip(c.clip);
            RadialFill(c.space, box, fill, uvMin, uvMax, color);
            return;
        }
        box.max.x = box.min.x + box.size().x * fill;  // filled from the left
        // uvRect counts up from the picture's bottom; bitmaps are stored top row first.
        glm::vec2 uvMin{w.x, 1.0f - w.y}, uvMax{w.x + w.z * fill, 1.0f - (w.y + w.w)};
        if (image.sprite.empty()) {
            uvMin = uvMax = font_.whiteUv();
        }
        list_.SetTexture(image.sprite);
        list_.SetClip(c.clip);
        Quad(c.space, box, uvMin, uvMax, color);
    }

    // An outlined picture (a chosen thumbnail) is ringed in the outline's colour, as thick as
    // its effect distance, just outside its rectangle.
    void Frame(const engine::Image& image, const Outline& outline, const Context& c) {
        if (!image.isActiveAndEnabled() || !outline.enabled() || !Visible(image)) {
            return;
        }
        Color color = outline.effectColor;
        color.a *= c.alpha;
        const float w =
            std::max(std::abs(outline.effectDistance.x), std::abs(outline.effectDistance.y));
        const Box& r = c.rect;
        list_.SetTexture("");
        list_.SetClip(c.clip);
        const glm::vec2 uv = font_.whiteUv();
        for (const Box& edge : {Box{{r.min.x - w, r.max.y}, {r.max.x + w, r.max.y + w}},
                                Box{{r.min.x - w, r.min.y - w}, {r.max.x + w, r.min.y}},
                                Box{{r.min.x - w, r.min.y}, {r.min.x, r.max.y}},
                                Box{{r.max.x, r.min.y}, {r.max.x + w, r.max.y}}}) {
            Quad(c.space, edge, uv, uv, color);
        }
    }

    void Text(const engine::Text& text, const Outline* outline, const Context& c) {
        if (!text.isActiveAndEnabled() || !Visible(text) || text.text.empty()) {
            return;
        }
        list_.SetTexture("");
        list_.SetClip(c.clip);
        if (outline && outline->enabled()) {
            Color color = outline->effectColor;
            color.a *= c.alpha * text.color.a;
            const glm::vec2 d = outline->effectDistance;
            for (const glm::vec2 offset : {glm::vec2(d.x, d.y), glm::vec2(-d.x, d.y),
                                           glm::vec2(d.x, -d.y), glm::vec2(-d.x, -d.y)}) {
                Glyphs(text, c, offset, color);
            }
        }
        Color color = text.color;
        color.a *= c.alpha;
        Glyphs(text, c, glm::vec2(0.0f), color);
    }

private:
    bool Visible(const Component& widget) const {
        return camera_ == nullptr || camera_->DrawsLayer(widget.gameObject().layer());
    }

    void Quad(const Space& space, const Box& box, glm::vec2 uvMin, glm::vec2 uvMax,
              const Color& color) {
        const glm::vec3 corners[4] = {space.Map(box.min), space.Map({box.max.x, box.min.y}),
                                      space.Map(box.max), space.Map({box.min.x, box.max.y})};
        const glm::vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
        list_.Quad(corners, uvs, color);
    }

    // A fan of triangles from the middle to the rectangle's edge, clockwise from the top, each
    // at most 10 degrees wide and with the corners among its points, so the filled part of the
    // picture is covered exactly.
    void RadialFill(const Space& space, const Box& box, float fill, glm::vec2 uvMin,
                    glm::vec2 uvMax, const Color& color) {
        constexpr float kPi = 3.14159265358979f;
        constexpr float kStep = 10.0f * kPi / 180.0f;
        const glm::vec2 centre = (box.min + box.max) * 0.5f;
        const glm::vec2 half = box.size() * 0.5f;
        if (half.x <= 0.0f || half.y <= 0.0f) {
            return;
        }
        const auto edge = [&](float angle) {
            const glm::vec2 d{std::cos(angle), std::sin(angle)};
            const float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e30f;
            const float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e30f;
            return centre + d * std::min(tx, ty);
        };
        const auto uvAt = [&](glm::vec2 p) {
            return uvMin + (p - box.min) / box.size() * (uvMax - uvMin);
        };
        // Angles measured clockwise from the top, turned into the usual counter-clockwise
        // angle from the right when a point is made.
        const float sweep = fill * 2.0f * kPi;
        std::vector<float> cuts{0.0f};
        const float cornerA = std::atan2(half.x, half.y);  // the top right corner, from the top
        for (const float corner : {cornerA, kPi - cornerA, kPi + cornerA, 2.0f * kPi - cornerA}) {
            if (corner < sweep) {
                cuts.push_back(corner);
            }
        }
        cuts.push_back(sweep);
        std::sort(cuts.begin(), cuts.end());
        const glm::vec3 middle = space.Map(centre);
        const glm::vec2 middleUv = uvAt(centre);
        for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
            const float from = cuts[i], to = cuts[i + 1];
            const int pieces = std::max(1, static_cast<int>(std::ceil((to - from) / kStep)));
            for (int k = 0; k < pieces; ++k) {
                const float a0 = from + (to - from) * static_cast<float>(k) / pieces;
                const float a1 = from + (to - from) * static_cast<float>(k + 1) / pieces;
                const glm::vec2 p0 = edge(kPi * 0.5f - a0), p1 = edge(kPi * 0.5f - a1);
                const glm::vec3 corners[4] = {middle, space.Map(p0), space.Map(p1), space.Map(p1)};
                const glm::vec2 uvs[4] = {middleUv, uvAt(p0), uvAt(p1), uvAt(p1)};
                list_.Quad(corners, uvs, color);
            }
        }
    }

    void Glyphs(const engine::Text& text, const Context& c, glm::vec2 offset, const Color& color) {
        const float scale = static_cast<float>(std::max(1, text.fontSize)) / font_.bakedSize();
        const std::vector<std::string> lines = Lines(text.text);
        const float lineHeight = font_.lineHeight() * scale;
        const float ascent = font_.ascent() * scale;
        // The block of lines is centred on the rectangle's middle height.
        const float blockTop = (c.rect.min.y + c.rect.max.y) * 0.5f +
                               lineHeight * static_cast<float>(lines.size()) * 0.5f;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            float advance = 0.0f;
            const std::vector<GlyphQuad> quads = font_.Layout(lines[i], &advance);
            advance *= scale;
            float x = c.rect.min.x;
            if (text.alignment == engine::Text::Align::Center) {
                x = (c.rect.min.x + c.rect.max.x - advance) * 0.5f;
            } else if (text.alignment == engine::Text::Align::Right) {
                x = c.rect.max.x - advance;
            }
            const float baseline =
                blockTop - ascent - lineHeight * static_cast<float>(i) + offset.y;
            x += offset.x;
            for (const GlyphQuad& q : quads) {
                // Glyph quads grow downwards from the baseline; the canvas grows upwards.
                const Box box{{x + q.min.x * scale, baseline - q.max.y * scale},
                              {x + q.max.x * scale, baseline - q.min.y * scale}};
                Quad(c.space, box, {q.uvMin.x, q.uvMax.y}, {q.uvMax.x, q.uvMin.y}, color);
            }
        }
    }

    const FontAtlas& font_;
    DrawList& list_;
    const Camera* camera_;
};

// A world label seen from behind would read mirrored: turn its x axis round so text and fills
// always read left to right from the camera drawing them.
glm::mat4 ReadableFrom(const Camera* camera, const Transform& label) {
    glm::mat4 m = label.localToWorldMatrix();
    if (camera &&
        glm::dot(label.forward(), label.position() - camera->transform().position()) < 0.0f) {
        m[0] = -m[0];
    }
    return m;
}

float GroupAlpha(const GameObject& object) {
    float alpha = 1.0f;
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (group->enabled()) {
            alpha *= group->alpha;
        }
    }
    return alpha;
}

// A widget on a screen canvas turned about its facing axis turns with its children about the
// middle of its rectangle. (Clicks are aimed at unturned rectangles: turned widgets are for
// show, such as a wheel of fortune.)
void Turn(const GameObject& object, Context& c) {
    const glm::quat q = object.transform().localRotation();
    if (c.space.world || (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f)) {
        return;
    }
    const float angle = 2.0f * std::atan2(q.z, q.w);  // the roll about the facing axis
    const glm::vec2 centre = (c.rect.min + c.rect.max) * 0.5f;
    const float cs = std::cos(angle), sn = std::sin(angle);
    // Columns: move the centre to the origin, turn, move back.
    const glm::mat3 about{glm::vec3(cs, sn, 0.0f), glm::vec3(-sn, cs, 0.0f),
                          glm::vec3(centre.x - cs * centre.x + sn * centre.y,
                                    centre.y - sn * centre.x - cs * centre.y, 1.0f)};
    c.space.turn = c.space.turn * about;
}

// Draws a laid-out subtree: each widget, then its children.
void Visit(const GameObject& object, Context c, Painter& painter) {
    if (!object.activeSelf()) {
        return;
    }
    c.alpha *= GroupAlpha(object);
    if (c.alpha <= 0.0f) {
        return;
    }
    if (const UiRect* rect = object.GetComponent<UiRect>()) {
        c.rect = Place(*rect, c.rect);
    }
    Turn(object, c);
    if (const engine::Image* image = object.GetComponent<engine::Image>()) {
        painter.Image(*image, c);
        if (const Outline* outline = object.GetComponent<Outline>()) {
            painter.Frame(*image, *outline, c);
        }
    }
    if (const engine::Text* text = object.GetComponent<engine::Text>()) {
        painter.Text(*text, object.GetComponent<Outline>(), c);
    }
    Context inner = c;
    if (const ScrollRect* scroll = object.GetComponent<ScrollRect>(); scroll && scroll->enabled()) {
        if (!c.space.world) {
            const glm::vec2 lo = glm::floor(c.rect.min * c.space.pixelsPerUnit);
            const glm::vec2 hi = glm::ceil(c.rect.max * c.space.pixelsPerUnit);
            inner.clip =
                Intersect(c.clip, {static_cast<int>(lo.x), static_cast<int>(lo.y),
                                   static_cast<int>(hi.x - lo.x), static_cast<int>(hi.y - lo.y)});
        }
        // The content (the first child with a rectangle) slides by the part that overflows.
        for (const Transform* child : object.transform().children()) {
            if (const UiRect* content = child->gameObject().GetComponent<UiRect>()) {
                const glm::vec2 overflow = glm::max(content->size - c.rect.size(), glm::vec2(0.0f));
                const glm::vec2 at = scroll->normalizedPosition();
                const glm::vec2 shift{scroll->horizontal ? -at.x * overflow.x : 0.0f,
                                      scroll->vertical ? (1.0f - at.y) * overflow.y : 0.0f};
                inner.rect.min += shift;
                inner.rect.max += shift;
                break;
            }
        }
    }
    for (const Transform* child : object.transform().children()) {
        Visit(child->gameObject(), inner, painter);
    }
}

struct Root {
    const GameObject* object;
    const Canvas* canvas;  // null: a root with a UiRect and no canvas
};

std::vector<const GameObject*> AllRoots(Engine& engine) {
    std::vector<const GameObject*> roots;
    std::vector<Scene*> scenes = engine.loadedScenes();
    scenes.insert(scenes.begin(), &engine.persistentScene());
    for (const Scene* scene : scenes) {
        if (!scene->isLive()) {
            continue;
        }
        for (const GameObject* o : scene->rootObjects()) {
            roots.push_back(o);
        }
    }
    return roots;
}

bool ScreenCanvas(const GameObject& o) {
    const Canvas* canvas = o.GetComponent<Canvas>();
    return canvas ? canvas->renderMode == Canvas::RenderMode::ScreenSpace
                  : o.GetComponent<UiRect>() != nullptr;
}

// Screen canvases found under the scene roots (a canvas inside a canvas belongs to the outer one).
void FindScreenCanvases(const GameObject& o, std::vector<Root>& out) {
    if (!o.activeInHierarchy()) {
        return;
    }
    const Canvas* canvas = o.GetComponent<Canvas>();
    if (canvas && canvas->isActiveAndEnabled() &&
        canvas->renderMode == Canvas::RenderMode::ScreenSpace) {
        out.push_back({&o, canvas});
        return;
    }
    if (canvas) {
        return;  // a world canvas: drawn by the world pass
    }
    for (const Transform* child : o.transform().children()) {
        FindScreenCanvases(child->gameObject(), out);
    }
}

Context ScreenContext(const Canvas* canvas, glm::ivec2 screen) {
    const float reference =
        canvas && canvas->referenceHeight > 0.0f ? canvas->referenceHeight : 720.0f;
    Context c;
    c.space.pixelsPerUnit = static_cast<float>(screen.y) / reference;
    c.rect = {glm::vec2(0.0f), glm::vec2(screen) / c.space.pixelsPerUnit};
    return c;
}

// World canvases and loose labels: everything outside screen canvases.
void VisitWorld(const GameObject& o, Painter& painter, const Camera& camera) {
    if (!o.activeSelf()) {
        return;
    }
    const Canvas* canvas = o.GetComponent<Canvas>();
    if (canvas && canvas->renderMode == Canvas::RenderMode::ScreenSpace) {
        return;
    }
    const UiRect* rect = o.GetComponent<UiRect>();
    if ((canvas && canvas->isActiveAndEnabled()) || rect) {
        if (!canvas && !o.transform().parent()) {
            return;  // a root with a UiRect is a screen canvas
        }
        // A world canvas, or a laid-out widget tree hung on a world object: centred on it.
        Context c;
        c.space.world = true;
        c.space.toWorld = ReadableFrom(&camera, o.transform());
        const glm::vec2 size = rect ? rect->size : glm::vec2(0.0f);
        c.rect = {-size * 0.5f, size * 0.5f};
        Context children = c;
        // The root's own widgets sit on the centred rectangle, not placed again by its UiRect.
        c.alpha *= GroupAlpha(o);
        if (c.alpha <= 0.0f) {
            return;
        }
        if (const engine::Image* image = o.GetComponent<engine::Image>()) {
            painter.Image(*image, c);
        }
        if (const engine::Text* text = o.GetComponent<engine::Text>()) {
            painter.Text(*text, o.GetComponent<Outline>(), c);
        }
        children.alpha = c.alpha;
        for (const Transform* child : o.transform().children()) {
            Visit(child->gameObject(), children, painter);
        }
        return;
    }
    const engine::Image* image = o.GetComponent<engine::Image>();
    const engine::Text* text = o.GetComponent<engine::Text>();
    if (image || text) {
        Context c;
        c.space.world = true;
        c.space.toWorld = ReadableFrom(&camera, o.transform());
        c.alpha = GroupAlpha(o);
        if (c.alpha > 0.0f) {
            if (image) {
                painter.Image(*image, c);
            }
            if (text) {
                painter.Text(*text, o.GetComponent<Outline>(), c);
            }
        }
    }
    for (const Transform* child : o.transform().children()) {
        VisitWorld(child->gameObject(), painter, camera);
    }
}

}  // namespace

void BuildScreenUi(Engine& engine, const FontAtlas& font, glm::ivec2 screenSize, DrawList& list) {
    std::vector<Root> canvases;
    for (const GameObject* root : AllRoots(engine)) {
        if (!root->GetComponent<Canvas>() && root->GetComponent<UiRect>()) {
            if (root->activeInHierarchy()) {
                canvases.push_back({root, nullptr});
            }
            continue;
        }
        FindScreenCanvases(*root, canvases);
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const Root& a, const Root& b) {
        return (a.canvas ? a.canvas->sortingOrder : 0) < (b.canvas ? b.canvas->sortingOrder : 0);
    });
    Painter painter(font, list, nullptr);
    for (const Root& root : canvases) {
        Context c = ScreenContext(root.canvas, screenSize);
        // The canvas object spans the screen; its own UiRect does not move it.
        Context inner = c;
        inner.alpha = c.alpha * GroupAlpha(*root.object);
        if (inner.alpha <= 0.0f) {
            continue;
        }
        if (const engine::Image* image = root.object->GetComponent<engine::Image>()) {
            painter.Image(*image, inner);
        }
        if (const engine::Text* text = root.object->GetComponent<engine::Text>()) {
            painter.Text(*text, root.object->GetComponent<Outline>(), inner);
        }
        for (const Transform* child : root.object->transform().children()) {
            Visit(child->gameObject(), inner, painter);
        }
    }
}

void BuildWorldUi(Engine& engine, const FontAtlas& font, const Camera& camera, DrawList& list) {
    Painter painter(font, list, &camera);
    for (const GameObject* root : AllRoots(engine)) {
        if (root->activeInHierarchy() && !ScreenCanvas(*root)) {
            VisitWorld(*root, painter, camera);
        }
    }
}

std::optional<glm::vec4> ScreenRectOf(const Component& widget, glm::ivec2 screenSize) {
    // The chain from the widget up to its screen canvas, then laid out downwards.
    std::vector<const GameObject*> chain;
    const Canvas* canvas = nullptr;
    const GameObject* top = nullptr;
    for (const Transform* t = &widget.transform(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (const Canvas* c = o.GetComponent<Canvas>()) {
            if (c->renderMode != Canvas::RenderMode::ScreenSpace) {
                return std::nullopt;
            }
            canvas = c;
            top = &o;
            break;
        }
        if (!t->parent() && o.GetComponent<UiRect>()) {
            top = &o;
            break;
        }
        chain.push_back(&o);
    }
    if (!top) {
        return std::nullopt;
    }
    const Context c = ScreenContext(canvas, screenSize);
    Box box = c.rect;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (const UiRect* rect = (*it)->GetComponent<UiRect>()) {
            box = Place(*rect, box);
        }
    }
    return glm::vec4(box.min * c.space.pixelsPerUnit, box.max * c.space.pixelsPerUnit);
}

}  // namespace skirmish::engine
