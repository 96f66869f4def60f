/*
 * Fills the profile card from the preference store each time it is enabled. When no name is
 * stored, one is generated and flushed first, and the picture ids are then turned into sprites
 * through the player data asset. The name is shown before that asset is checked, so a missing
 * asset costs only the pictures.
 */
#include "progress/show_basic_info.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/prefs/preference_store.h"
#include "progress/pref_keys.h"

namespace skirmish {
namespace {

// Generated names run from Player1111 to Player9998.
constexpr int kFirstNameNumber = 1111;
constexpr int kNameNumberEnd = 9999;  // excluded

void ShowPicture(const engine::Ref<engine::Image>& image, const std::string* sprite,
                 const char* what, int index, const std::string& owner) {
    if (!image) {
        return;
    }
    if (!sprite) {
        engine::Log::Warning(owner + ": no " + std::string(what) + " picture " +
                             std::to_string(index) + " to show");
    }
    // Without a sprite the image is blanked, so a picture from an earlier showing does not stay up
    // under an id it does not belong to.
    image->sprite = sprite ? *sprite : std::string();
}

}  // namespace

void showBasicInfo::OnEnable() {
    // The default is empty, so a missing key and a stored empty name are treated alike.
    if (prefs::playerName.Get().empty()) {
        prefs::playerName.Set(
            "Player" + std::to_string(engine::Random::Range(kFirstNameNumber, kNameNumberEnd)));
        engine::PreferenceStore::Current().Flush();
    }
    _name = prefs::playerName.Get();
    _avatarid = prefs::playerAvatar.Get();
    _borderid = prefs::playerBorder.Get();
    _flagid = prefs::playerFlag.Get();

    if (_nameText) {
        _nameText->text = _name;
    }
    const std::string owner = "showBasicInfo on '" + gameObject().name() + "'";
    if (!_pD) {
        engine::Log::Warning(owner +
                             ": _pD (the playerData asset) is not assigned; the "
                             "pictures are not shown");
        return;
    }
    ShowPicture(_avatarImg, _pD->AvatarSprite(_avatarid), "avatar", _avatarid, owner);
    ShowPicture(_borderImg, _pD->BorderSprite(_borderid), "border", _borderid, owner);
    ShowPicture(_flagImg, _pD->FlagSprite(_flagid), "flag", _flagid, owner);
}

}  // namespace skirmish
