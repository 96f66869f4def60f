#pragma once

#include <vector>

#include "data/item_catalogue.h"
#include "platform/kit/kit_view_model.h"

namespace skirmish {

// One part of a weapon in a skin's colours.
struct PaintedPart {
    engine::Color color;
    bool unlit = false;  // glowing: drawn in its colour whatever the light
};

// The colours of a weapon model's parts (KitViewModel::PartsOf) under a skin: body, stock and
// barrel in the skin's colours, hands untouched, and the bands and details after the pattern
// (plain bands vanish into what they wrap; banded, tiger and digital skins stripe them). A
// polished finish lifts the colours, a glowing one makes the accent parts shine.
std::vector<PaintedPart> PaintParts(const std::vector<engine::KitViewModel::Part>& parts,
                                    const SkinLook& look);

}  // namespace skirmish
