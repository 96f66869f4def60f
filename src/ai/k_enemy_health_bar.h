#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class Image;
class Text;
}  // namespace engine

class K_Health;

// The floating bar above a bot: hidden until the bot is first hurt, gone while it is dead, with
// its name shown only in the MP modes. It turns smoothly toward the main camera.
class K_EnemyHealthBar : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;  // what the bar faces: the main camera's object
    engine::Ref<engine::Image> _healthBar;
    engine::Ref<engine::GameObject> healthBarObject;
    engine::Ref<engine::GameObject> _NameBar;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<K_Health> cd;
    float totalHealth = 0.0f;  // hit points the bar counts as full

    void Start() override;
    void FixedUpdate() override;
    void UpdateUI();
};

}  // namespace skirmish
