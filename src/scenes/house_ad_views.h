#pragma once

#include <glm/glm.hpp>

namespace skirmish {

namespace engine {
class GameObject;
}
class HudLayout;
class KV_CustomAdManager;
class KV_CustomIconAdManager;

// The house ads as a menu carries them, with the shipped apps (assets/house_ads.json): the
// rotating banner (720 x 180 reference pixels with its name plate under it) and the icon ad
// (160 square), each a button that opens the shown app's store page. Null, with a warning, when
// the asset cannot be read.
KV_CustomAdManager* BuildHouseAdBanner(HudLayout& ui, engine::GameObject* parent, glm::vec2 anchor,
                                       glm::vec2 position);
KV_CustomIconAdManager* BuildHouseIconAd(HudLayout& ui, engine::GameObject* parent,
                                         glm::vec2 anchor, glm::vec2 position, int index);

}  // namespace skirmish
