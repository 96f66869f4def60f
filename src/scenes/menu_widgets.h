#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/color.h"
#include "scenes/hud_layout.h"

namespace skirmish {

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class Loading;

// The menus' look: laid out for a 1280x720 screen and scaled by its height, in the HUD's colours
// (its dark panels, blue buttons and gold highlights), so a menu and a match read as one game.
namespace menu_style {
inline constexpr glm::vec2 kScreen{1280.0f, 720.0f};
inline constexpr glm::vec2 kBackdrop{2560.0f, 720.0f};  // any shape from 4:3 to 32:9
inline constexpr engine::Color kBackground{0.07f, 0.09f, 0.13f, 1.0f};
inline constexpr engine::Color kBand{0.11f, 0.14f, 0.2f, 1.0f};
inline constexpr engine::Color kCard{0.12f, 0.15f, 0.21f, 0.96f};
inline constexpr engine::Color kMuted{0.62f, 0.68f, 0.78f, 1.0f};
inline constexpr engine::Color kLocked{0.3f, 0.32f, 0.36f, 1.0f};
inline constexpr engine::Color kBack{0.32f, 0.36f, 0.44f, 1.0f};
}  // namespace menu_style

// A menu screen's canvas with its backdrop: everything of the screen goes under the returned
// object, a 1280x720 rectangle in the middle of the backdrop. Higher `order` draws over lower.
engine::GameObject* MenuCanvas(HudLayout& ui, const std::string& name, int order = 0);

// A button of the menus: the HUD's button, its label sized for the menu's 720 rows.
engine::GameObject* MenuButton(HudLayout& ui, const std::string& name, engine::GameObject* parent,
                               glm::vec2 anchor, glm::vec2 position, const std::string& label,
                               std::function<void()> onClick, glm::vec2 size = {240.0f, 60.0f},
                               engine::Color color = hud_style::kButton);

// The BACK button in a screen's top left corner: Esc and the controller's B press it.
engine::GameObject* MenuBackButton(HudLayout& ui, engine::GameObject* parent,
                                   std::function<void()> onClick);

// The loading panel `loading` shows over the whole screen when it changes scene: a title, the
// bar and the percent.
void MenuLoadingPanel(HudLayout& ui, engine::GameObject* canvas, Loading& loading);

// A text that does not take clicks from what lies under it.
engine::Text* MenuLabel(HudLayout& ui, const std::string& name, engine::GameObject* parent,
                        glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                        const std::string& text, int fontSize,
                        engine::Text::Align align = engine::Text::Align::Center,
                        engine::Color color = engine::colors::white);

}  // namespace skirmish
