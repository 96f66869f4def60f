#pragma once

#include "progress/grant.h"

namespace skirmish {

// The consumables a new player starts with, so that grenade (G) and medikit (H) work in the
// first match. Granted once per store, through the one grant path, with the mark that it was
// given in the same transaction: a process killed halfway gives all of it or none, and never
// twice.
struct FirstRunKit {
    static constexpr int kGrenades = 3;
    static constexpr int kMedikits = 2;

    // Applies the kit unless this store already had it; the result says what it changed (not
    // applied, and no refusal, when it was given before).
    static GrantResult GiveOnce();
};

}  // namespace skirmish
