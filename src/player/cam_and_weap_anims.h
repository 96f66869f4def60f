#pragma once

#include "platform/kit/kit_view_offsets.h"

namespace skirmish {

// The animated camera and weapon offsets of the player: animation clips write camPosAnim,
// camAngleAnim, weapPosAnim and weapAngleAnim, and the kit adds them where it places the
// camera and the weapon model.
class CamAndWeapAnims : public engine::KitViewOffsets {};

}  // namespace skirmish
