#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class Image;
class KitWeapon;
class PlayerWeaponSet;
class Text;
}  // namespace engine

// What the ammunition read-out tells about the weapon in hand.
enum class AmmoState {
    None,       // nothing in hand, or a blade: no count to show
    Ready,      // enough in the magazine
    Low,        // a quarter of the magazine or less: time to think of reloading
    Empty,      // the magazine is empty and spare bullets wait: press reload
    Reloading,  // the reload sequence runs
    Out,        // nothing in the magazine and nothing spare
};

AmmoState AmmoStateOf(const engine::KitWeapon* weapon, bool reloading);

// The kit panel's ammunition read-out: the magazine in large figures, the reserve beside it,
// and a line that warns before a reload is needed and while one runs.
class AmmoReadOut : public engine::Component {
public:
    engine::Ref<engine::PlayerWeaponSet> weapons;
    engine::Ref<engine::Text> magazineText;
    engine::Ref<engine::Text> reserveText;
    engine::Ref<engine::Text> stateText;
    engine::Ref<engine::Image> icon;
    // The key that reloads, named in the warnings ("R" on the desktop); empty where a button
    // on the screen does it.
    std::string reloadKey;

    void Start() override;
    void LateUpdate() override;

    AmmoState state() const { return state_; }

private:
    AmmoState state_ = AmmoState::None;
    bool warnedNoWeapons_ = false;
};

}  // namespace skirmish
