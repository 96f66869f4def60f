/*
 * Reads the stored grenade count afresh on each call; later changes need another call.
 */
#include "hud/grenade_btn_ui.h"

#include <string>

#include "platform/ui/widgets.h"
#include "progress/pref_keys.h"

namespace skirmish {

void grenadeBtnUi::UpdateUI() {
    if (_t) {
        _t->text = std::to_string(prefs::Grenades.Get());
    }
}

}  // namespace skirmish
