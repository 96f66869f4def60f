#pragma once

#include "match/tdm_mode.h"

namespace skirmish {

// Knives only and shotguns only: team deathmatch rules. What sets them apart lives in their
// mode data (useSpecificWeapon, WeaponNumber, isMelee, no grenades), which the bots read at
// every spawn.
class SpecificWeaponMode : public TdmMode {};

}  // namespace skirmish
