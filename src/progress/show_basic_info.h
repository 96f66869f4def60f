#pragma once

#include <string>

#include "data/player_data.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

// The small profile card of the menus. It is also where a player without a name gets one: the
// card stores and flushes a generated name ("Player" and four digits) before showing it, so the
// lobby and the match read the same name.
class showBasicInfo : public engine::Component {
public:
    engine::Ref<engine::Image> _avatarImg;
    engine::Ref<engine::Image> _borderImg;
    engine::Ref<engine::Image> _flagImg;
    engine::Ref<engine::Text> _nameText;
    PlayerDataAsset _pD;

    // The values read at the last showing.
    std::string _name;
    int _avatarid = 0;
    int _borderid = 0;
    int _flagid = 0;

    void OnEnable() override;
};

}  // namespace skirmish
