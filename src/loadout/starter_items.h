#pragma once

#include "progress/grant.h"

namespace skirmish {

// What every profile owns from its first run: primary weapons 0 and 8 and secondary weapon 0
// with their first skins, and character 0. One grant, writing only the keys not yet owned, so
// giving it again changes nothing (the main menu's first run and the selection screens opened
// on their own both give it).
GrantResult GiveStarterItems();

}  // namespace skirmish
