#include "progress/edit_profile_system.h"

#include "platform/core/bounded_text.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "progress/pref_keys.h"

namespace skirmish {
namespace {

using Thumbnails = std::vector<engine::Ref<engine::Image>>;
using SpriteLookup = const std::string* (playerData::*)(int) const;

// The editor's controls click like every other menu button. The sound service is not part of
// the game yet; this is the one place that will call it.
void PlayButtonClick() {}

// Only the chosen thumbnail carries an outline.
void Highlight(const Thumbnails& thumbnails, int n) {
    for (std::size_t i = 0; i < thumbnails.size(); ++i) {
        if (!thumbnails[i]) {
            continue;
        }
        if (auto* outline = thumbnails[i]->gameObject().GetComponent<engine::Outline>()) {
            outline->SetEnabled(static_cast<int>(i) == n);
        }
    }
}

void FillThumbnails(const Thumbnails& thumbnails, const std::vector<std::string>& pictures,
                    const char* listName, const std::string& owner) {
    if (thumbnails.size() != pictures.size()) {
        engine::Log::Warning(owner + ": " + std::to_string(thumbnails.size()) + " thumbnails for " +
                             std::to_string(pictures.size()) + " pictures in " + listName +
                             "; the lists should be as long as each other");
    }
    for (std::size_t i = 0; i < thumbnails.size() && i < pictures.size(); ++i) {
        if (thumbnails[i]) {
            thumbnails[i]->sprite = pictures[i];
        }
    }
}

// One of the three picture choices: shows picture n in the preview and outlines thumbnail n.
void Select(const playerData* pd, SpriteLookup lookup, int n, const Thumbnails& thumbnails,
            const engine::Ref<engine::Image>& preview, const char* what, const std::string& owner) {
    const std::string* sprite = pd ? (pd->*lookup)(n) : nullptr;
    if (!sprite) {
        engine::Log::Warning(owner + ": no " + std::string(what) + " picture " + std::to_string(n) +
                             (pd ? "" : " (PD is not assigned)") + "; the preview shows none");
    }
    if (preview) {
        preview->sprite = sprite ? *sprite : std::string();
    }
    Highlight(thumbnails, n);
}

}  // namespace

std::string EditProfileSystem::StorableName(std::string_view typed) {
    // The name is shown on one line wherever a bot's name is (scoreboard rows, the kill log,
    // name tags), and read back from the store at most its bound long: what could not be kept
    // is left out here, where the player still sees what will be saved.
    std::string line;
    for (const char c : typed) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            line += c;
        }
    }
    std::string bounded(engine::Utf8Prefix(line, prefs::playerName.maxBytes));
    if (bounded.size() != typed.size()) {
        engine::Log::Warning("EditProfileSystem: the name \"" + engine::Excerpt(typed) +
                             "\" keeps " + std::to_string(bounded.size()) + " of its " +
                             std::to_string(typed.size()) +
                             " bytes: names are one line of at most " +
                             std::to_string(prefs::playerName.maxBytes) + " bytes");
    }
    return bounded;
}

void EditProfileSystem::SelectAvatar(int n) {
    PlayButtonClick();
    avatarID = n;
    Select(PD.get(), &playerData::AvatarSprite, n, _avatarsImgs, _showAvatarImg, "avatar",
           "EditProfileSystem on '" + gameObject().name() + "'");
}

void EditProfileSystem::SelectBorder(int n) {
    PlayButtonClick();
    borderID = n;
    Select(PD.get(), &playerData::BorderSprite, n, _avatarBorderImgs, _showBorderImg, "border",
           "EditProfileSystem on '" + gameObject().name() + "'");
}

void EditProfileSystem::SelectFlag(int n) {
    PlayButtonClick();
    flagID = n;
    Select(PD.get(), &playerData::FlagSprite, n, _flagImgs, _showFlagImg, "flag",
           "EditProfileSystem on '" + gameObject().name() + "'");
}

void EditProfileSystem::ChangeName() {
    PlayButtonClick();
    if (_nameField) {
        playerName = StorableName(_nameField->text());
    }
    if (_showNameText) {
        _showNameText->text = playerName;
    }
}

void EditProfileSystem::Save() {
    PlayButtonClick();
    prefs::playerAvatar.Set(avatarID);
    prefs::playerBorder.Set(borderID);
    prefs::playerFlag.Set(flagID);
    prefs::playerName.Set(playerName);
    engine::PreferenceStore::Current().Flush();
    gameObject().SetActive(false);
    changeEvent.Invoke();
}

void EditProfileSystem::CancellChanges() {
    PlayButtonClick();
    LoadStoredProfile();
    gameObject().SetActive(false);
}

void EditProfileSystem::OnEnable() {
    LoadStoredProfile();
}

void EditProfileSystem::LoadStoredProfile() {
    const std::string owner = "EditProfileSystem on '" + gameObject().name() + "'";
    if (PD) {
        FillThumbnails(_avatarsImgs, PD->_avatarSprites, "_avatarSprites", owner);
        FillThumbnails(_avatarBorderImgs, PD->_bordersSprites, "_bordersSprites", owner);
        FillThumbnails(_flagImgs, PD->_flagSprites, "_flagSprites", owner);
    }
    SelectAvatar(prefs::playerAvatar.Get());
    SelectBorder(prefs::playerBorder.Get());
    SelectFlag(prefs::playerFlag.Get());
    playerName = prefs::playerName.Get();
    if (_nameField) {
        _nameField->SetTextWithoutNotify(playerName);
    }
    ChangeName();
}

}  // namespace skirmish
