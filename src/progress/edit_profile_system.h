#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/player_data.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

// The profile editor panel: pick an avatar, a border and a flag from the asset's picture lists
// and type a name. Choices stay in the panel until Save stores them; Cancel puts the stored
// profile back. Any name is accepted, the empty one too (the profile card replaces it later).
class EditProfileSystem : public engine::Component {
public:
    // Thumbnail i shows picture i of the matching list; its Outline marks the chosen one.
    std::vector<engine::Ref<engine::Image>> _avatarsImgs;
    std::vector<engine::Ref<engine::Image>> _avatarBorderImgs;
    std::vector<engine::Ref<engine::Image>> _flagImgs;
    engine::Ref<engine::InputField> _nameField;
    engine::Ref<engine::Image> _showAvatarImg;
    engine::Ref<engine::Image> _showBorderImg;
    engine::Ref<engine::Image> _showFlagImg;
    engine::Ref<engine::Text> _showNameText;
    engine::Event<> changeEvent;  // raised after a save
    PlayerDataAsset PD;

    int avatarID = 0;
    int borderID = 0;
    int flagID = 0;
    std::string playerName;

    void SelectAvatar(int n);
    void SelectBorder(int n);
    void SelectFlag(int n);
    // Takes the input field's text as the pending name, as the store can keep it.
    void ChangeName();
    // A typed name as stored: one line (control characters left out) of at most the name key's
    // bound, cut between characters; a warning says what was left out.
    static std::string StorableName(std::string_view typed);
    void Save();
    void CancellChanges();

    // Opening the panel shows the stored profile.
    void OnEnable() override;

private:
    void LoadStoredProfile();
};

}  // namespace skirmish
