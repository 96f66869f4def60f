#pragma once

#include <functional>

#include "data/player_data.h"

namespace skirmish {

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class EditProfileSystem;
class showBasicInfo;

// The small profile card of the menus (avatar in its border, flag and name), a button that runs
// `onClick` (the menus open the profile editor with it). Placed at the top left of `parent`.
showBasicInfo* BuildProfileCard(engine::Scene& scene, engine::GameObject* parent,
                                PlayerDataAsset pd, std::function<void()> onClick);

// The profile editor, centred on `parent` and hidden until opened: a live preview, the name
// field, the avatar, border and flag thumbnails, SAVE and CANCEL (Esc / B). Every control takes
// the mouse, the focus keys and the controller; the name field takes typing once picked. Over a
// menu, engine::ModalPanel keeps the menu's buttons from taking input while it is up.
EditProfileSystem* BuildProfilePanel(engine::Scene& scene, engine::GameObject* parent,
                                     PlayerDataAsset pd);

// Shows a saved profile on `card` at once (the editor's changeEvent reopens the card, which
// reads the store when it is enabled).
void ShowSavedProfileOn(showBasicInfo& card, EditProfileSystem& editor);

}  // namespace skirmish
