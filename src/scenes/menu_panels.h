#pragma once

namespace skirmish {

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

struct MenuHooks;

// Every panel the main menu opens, built hidden on `layer` of the menu's scene, and connected to
// the menu's buttons through `hooks`: the settings, the profile card and its editor, the
// statistics, the spin wheel, the daily rewards with the rewarded-video offers, and the device
// status strip along the bottom. While a panel is up the home screen behind it takes no clicks
// or focus (`home`). The card and the status strip stand under `layer`'s child "MenuChrome", which
// the menu hides while a screen of its own covers the home screen.
void BuildMenuPanels(engine::Scene& scene, engine::GameObject& layer, engine::GameObject& home,
                     MenuHooks& hooks);

}  // namespace skirmish
