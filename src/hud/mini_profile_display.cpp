/*
 * Refreshes the card in two steps, the hub's looks before the record.
 */
#include "hud/mini_profile_display.h"

namespace skirmish {

void miniProfileDisplay::OnUpdateUi() {
    TakeHubLooks();
    DrawRecord();
}

}  // namespace skirmish
