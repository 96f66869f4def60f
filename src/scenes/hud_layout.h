#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/color.h"
#include "platform/ui/widgets.h"
#include "scenes/hud_presentation.h"

namespace skirmish {

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace hud_style {
// The layout is drawn for a screen 1080 reference pixels high; the renderer scales it by the
// screen's height. The width varies with the screen's shape: 1920 at 16:9, 1440 at 4:3, so
// everything centred stays within 1440 and everything wider is anchored to a side.
inline constexpr glm::vec2 kScreen{1920.0f, 1080.0f};
inline constexpr float kNarrowestWidth = 1440.0f;
// Backdrops (banners, loading and fade) cover any screen from 4:3 to 32:9.
inline constexpr glm::vec2 kBackdrop{3840.0f, 1080.0f};

inline constexpr engine::Color kPanel{0.05f, 0.06f, 0.08f, 0.82f};
inline constexpr engine::Color kButton{0.2f, 0.45f, 0.8f, 1.0f};
inline constexpr engine::Color kIconBack{0.08f, 0.1f, 0.14f, 0.78f};
inline constexpr engine::Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
inline constexpr engine::Color kShadow{0.0f, 0.0f, 0.0f, 0.85f};

// Panels and plates with rounded corners: HudLayout's Panel and Picture take this name for the
// rounded picture whose shape fits the rectangle (RoundedSprite).
inline constexpr const char* kRounded = "rounded";

inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};
inline constexpr glm::vec2 kLeft{0.0f, 0.5f};
inline constexpr glm::vec2 kRight{1.0f, 0.5f};
inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};
inline constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr glm::vec2 kBottomRight{1.0f, 0.0f};
}  // namespace hud_style

// The rounded picture for a rectangle of `size`: of the square, the 3:1 plate and the 8:1
// strip, the one nearest its shape, so the corners keep their curve when stretched. Large
// panels stay square-cornered (a picture stretched that far would round them like an egg).
std::string RoundedSprite(glm::vec2 size);

// Where a control sits: a point of its parent, an offset from it and the side of its square.
struct HudSpot {
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 position{0.0f};
    float size = 100.0f;
};

// An icon button as HudLayout::IconButton made it.
struct HudIconButton {
    engine::GameObject* object = nullptr;  // carries the button and the dark square behind
    engine::Image* fill = nullptr;         // progress over the square, when asked for
    engine::Image* icon = nullptr;
    float size = 0.0f;  // the side of its square, as placed for the presentation
};

// Lays out widgets on one scene, as an editor would: every object gets a rectangle anchored in
// its parent's (reference pixels, y up).
class HudLayout {
public:
    explicit HudLayout(engine::Scene& scene) : scene_(scene) {}

    engine::GameObject* Object(const std::string& name, engine::GameObject* parent,
                               glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                               bool shown = true);
    // A plain or pictured rectangle; panels start hidden unless `shown`.
    engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, glm::vec2 anchor,
                              glm::vec2 position, glm::vec2 size, bool shown = false,
                              engine::Color color = hud_style::kPanel, std::string sprite = {});
    // A text; an outlined one keeps a dark edge so it reads over the bright sky and walls.
    engine::Text* Text(const std::string& name, engine::GameObject* parent, glm::vec2 anchor,
                       glm::vec2 position, glm::vec2 size, std::string text = {}, int fontSize = 28,
                       engine::Text::Align align = engine::Text::Align::Center,
                       bool outlined = false);
    engine::Image* Picture(const std::string& name, engine::GameObject* parent, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, std::string sprite = {},
                           engine::Color color = engine::colors::white);
    // A labelled button whose clicks run `onClick` (none: a button that only shows).
    engine::GameObject* Button(const std::string& name, engine::GameObject* parent,
                               glm::vec2 anchor, glm::vec2 position, std::string label,
                               std::function<void()> onClick, glm::vec2 size = {260.0f, 80.0f});
    // The small badge in a control's top-left corner naming the key that presses it on the
    // desktop ("G", "Esc").
    void KeyHint(engine::GameObject& control, const std::string& key);
    // A HUD button that shows a picture (and a progress fill under it, when `fillSprite` is
    // given): a large thumb target at `touch` on a phone, a compact icon at `desktop` with its
    // key hint (none when `key` is empty) on the desktop.
    HudIconButton IconButton(const std::string& name, engine::GameObject* parent,
                             HudPresentation presentation, HudSpot touch, HudSpot desktop,
                             const std::string& icon, const std::string& key,
                             const std::string& fillSprite = {});
    // The number on an icon button (grenades, medikits left), in its top-right corner.
    engine::Text* Count(engine::GameObject& control, float controlSize);

private:
    engine::Scene& scene_;
};

}  // namespace skirmish
