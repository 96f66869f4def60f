/*
 * Builds a screen's widgets from scene objects, the larger helpers resting on the smaller ones.
 * Object makes the bare rectangle; Panel, Text and Picture add the component that draws; Button,
 * KeyHint, IconButton and Count combine those. Sprite names given to Panel or Picture pass through
 * Resolve, which swaps the name for rounded corners for a picture that suits the size. The class
 * holds only the scene reference, so callers can use a short-lived HudLayout.
 */
#include "scenes/hud_layout.h"

#include <algorithm>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/rect.h"

namespace skirmish {

using engine::GameObject;

// Divides the longer side by the shorter, so a tall rectangle gets the same picture as a wide one.
// A 96 x 84 tile gives 1.14 and the square, a 260 x 80 button 3.25 and the plate, a 320 x 56
// button 5.7 and the strip.
std::string RoundedSprite(glm::vec2 size) {
    // Only the shorter side is held to 160, so a 900 x 100 bar still gets the strip. Refusing zero
    // sides also keeps the division below from dividing by zero.
    if (std::min(size.x, size.y) > 160.0f || size.x <= 0.0f || size.y <= 0.0f) {
        return {};
    }
    const float shape = std::max(size.x, size.y) / std::min(size.x, size.y);
    return shape < 1.8f ? "hud_square" : shape < 5.0f ? "hud_plate" : "hud_strip";
}

namespace {

// Other names pass unchanged. The comparison is by characters, not by pointer, because one side is
// a std::string.
std::string Resolve(std::string sprite, glm::vec2 size) {
    return sprite == hud_style::kRounded ? RoundedSprite(size) : sprite;
}

}  // namespace

GameObject* HudLayout::Object(const std::string& name, GameObject* parent, glm::vec2 anchor,
                              glm::vec2 position, glm::vec2 size, bool shown) {
    GameObject* object = scene_.CreateObject(name, parent ? &parent->transform() : nullptr);
    auto* rect = object->AddComponent<engine::UiRect>();
    rect->anchor = anchor;
    rect->anchoredPosition = position;
    rect->size = size;
    object->SetActive(shown);
    return object;
}

GameObject* HudLayout::Panel(const std::string& name, GameObject* parent, glm::vec2 anchor,
                             glm::vec2 position, glm::vec2 size, bool shown, engine::Color color,
                             std::string sprite) {
    GameObject* object = Object(name, parent, anchor, position, size, shown);
    auto* image = object->AddComponent<engine::Image>();
    image->color = color;
    image->sprite = Resolve(std::move(sprite), size);
    return object;
}

engine::Text* HudLayout::Text(const std::string& name, GameObject* parent, glm::vec2 anchor,
                              glm::vec2 position, glm::vec2 size, std::string text, int fontSize,
                              engine::Text::Align align, bool outlined) {
    GameObject* object = Object(name, parent, anchor, position, size);
    auto* widget = object->AddComponent<engine::Text>();
    widget->text = std::move(text);
    widget->fontSize = fontSize;
    widget->alignment = align;
    if (outlined) {
        auto* outline = object->AddComponent<engine::Outline>();
        outline->effectColor = hud_style::kShadow;
        // A sixteenth of the font size: 32 gets 2 pixels, and sizes up to 16 keep 1. The negative
        // y points down, as y runs up.
        const float edge = std::max(1.0f, static_cast<float>(fontSize) / 16.0f);
        outline->effectDistance = {edge, -edge};
    }
    return widget;
}

engine::Image* HudLayout::Picture(const std::string& name, GameObject* parent, glm::vec2 anchor,
                                  glm::vec2 position, glm::vec2 size, std::string sprite,
                                  engine::Color color) {
    auto* image = Object(name, parent, anchor, position, size)->AddComponent<engine::Image>();
    image->sprite = Resolve(std::move(sprite), size);
    image->color = color;
    return image;
}

GameObject* HudLayout::Button(const std::string& name, GameObject* parent, glm::vec2 anchor,
                              glm::vec2 position, std::string label, std::function<void()> onClick,
                              glm::vec2 size) {
    GameObject* object =
        Panel(name, parent, anchor, position, size, true, hud_style::kButton, hud_style::kRounded);
    auto* button = object->AddComponent<engine::Button>();
    if (onClick) {
        button->AddListener(std::move(onClick));
    }
    Text(name + "Label", object, hud_style::kCentre, {0.0f, 0.0f}, size, std::move(label), 32,
         engine::Text::Align::Center, true);
    return object;
}

void HudLayout::KeyHint(GameObject& control, const std::string& key) {
    // Each character adds 16 pixels: "G" makes 46, "Esc" 78. Offsetting by half the width less 8
    // keeps the badge's left edge 8 pixels outside the control at either length.
    const float width = 30.0f + 16.0f * static_cast<float>(key.size());
    GameObject* badge =
        Panel("KeyHint", &control, hud_style::kTopLeft, {width * 0.5f - 8.0f, -4.0f},
              {width, 36.0f}, true, engine::Color{0.95f, 0.95f, 0.95f, 0.95f}, hud_style::kRounded);
    badge->GetComponent<engine::Image>()->raycastTarget = false;
    Text("Key", badge, hud_style::kCentre, {0.0f, 0.0f}, {width, 36.0f}, key, 24)->color =
        engine::Color{0.05f, 0.06f, 0.08f, 1.0f};
}

HudIconButton HudLayout::IconButton(const std::string& name, GameObject* parent,
                                    HudPresentation presentation, HudSpot touch, HudSpot desktop,
                                    const std::string& icon, const std::string& key,
                                    const std::string& fillSprite) {
    const bool desk = presentation == HudPresentation::Desktop;
    const HudSpot spot = desk ? desktop : touch;
    const glm::vec2 square(spot.size);
    HudIconButton made;
    made.size = spot.size;
    made.object = Panel(name, parent, spot.anchor, spot.position, square, true,
                        hud_style::kIconBack, hud_style::kRounded);
    // Pressed with its own key (or a thumb): the focus keys of the menus pass it by.
    made.object->AddComponent<engine::Button>()->navigation = engine::Button::Navigation::Skip;
    // Made before the icon, so that the icon lies over it. Neither takes the pointer, which leaves
    // presses to the Button on the square behind.
    if (!fillSprite.empty()) {
        made.fill = Picture(name + "Fill", made.object, hud_style::kCentre, {0.0f, 0.0f}, square,
                            fillSprite, engine::Color{1.0f, 0.8f, 0.2f, 0.75f});
        made.fill->raycastTarget = false;
    }
    made.icon =
        Picture(name + "Icon", made.object, hud_style::kCentre, {0.0f, 0.0f}, square * 0.72f, icon);
    made.icon->raycastTarget = false;
    if (desk && !key.empty()) {
        KeyHint(*made.object, key);
    }
    return made;
}

engine::Text* HudLayout::Count(GameObject& control, float controlSize) {
    // The font follows the control but stops at 22: a 60 pixel control would give 19, so it gets
    // 22 in a 36 x 30 box, held 6 pixels from the right edge and 2 from the top.
    const int font = std::max(22, static_cast<int>(controlSize * 0.32f));
    const glm::vec2 size(controlSize * 0.6f, static_cast<float>(font) + 8.0f);
    return Text("Count", &control, hud_style::kTopRight,
                {-size.x * 0.5f - 6.0f, -size.y * 0.5f - 2.0f}, size, "0", font,
                engine::Text::Align::Right, true);
}

}  // namespace skirmish
