/*
 * Turns a weapon model's parts into skin colours in a single pass. Each part's role picks a colour
 * from the look, the pattern decides the bands, and the finish is applied last. The result has one
 * entry per part in the same order, so callers can match them by index.
 */
#include "loadout/skin_paint.h"

#include <algorithm>

namespace skirmish {

namespace {

using Role = engine::KitViewModel::Role;

// Moves each channel the fraction `by` of its way to white: 0.5 lifted by 0.18 becomes 0.59, and 1
// stays 1. Alpha is kept.
engine::Color Lift(engine::Color c, float by) {
    return {std::min(1.0f, c.r + (1.0f - c.r) * by), std::min(1.0f, c.g + (1.0f - c.g) * by),
            std::min(1.0f, c.b + (1.0f - c.b) * by), c.a};
}

}  // namespace

std::vector<PaintedPart> PaintParts(const std::vector<engine::KitViewModel::Part>& parts,
                                    const SkinLook& look) {
    std::vector<PaintedPart> painted;
    // Counts Band parts only, so other parts between them do not shift the stripes; the order of
    // the bands in `parts` does matter.
    int band = 0;
    for (const engine::KitViewModel::Part& part : parts) {
        PaintedPart p{part.color, false};
        // Marks parts a Glow finish makes unlit. Two-tone furniture wears the accent colour but
        // leaves this false, so it stays lit normally.
        bool accent = false;
        switch (part.role) {
            case Role::Body:
                p.color = look.body;
                break;
            case Role::Furniture:
                // Two-tone skins put the second colour on the furniture.
                p.color = look.pattern == SkinPattern::TwoTone ? look.accent : look.furniture;
                break;
            case Role::Barrel:
                p.color = look.barrel;
                break;
            case Role::Detail:
                p.color = look.accent;
                accent = true;
                break;
            case Role::Hand:
                break;
            case Role::Band: {
                // Bands: every band in the accent; tiger: dark and accent stripes alternate;
                // digital: blocks of accent and furniture; plain and two-tone: unseen.
                const bool even = band % 2 == 0;
                switch (look.pattern) {
                    case SkinPattern::Bands:
                        p.color = look.accent;
                        accent = true;
                        break;
                    case SkinPattern::Tiger:
                        // Bands 0 and 2 take the accent, 1 and 3 the furniture colour; Digital
                        // swaps the two.
                        p.color = even ? look.accent : look.furniture;
                        accent = even;
                        break;
                    case SkinPattern::Digital:
                        p.color = even ? look.furniture : look.accent;
                        accent = !even;
                        break;
                    case SkinPattern::Plain:
                    case SkinPattern::TwoTone:
                        // The third band takes the barrel's colour and the others the body's, so a
                        // new band placed earlier in the model would move this match.
                        p.color = band == 2 ? look.barrel : look.body;
                        break;
                }
                ++band;
                break;
            }
        }
        // Hands keep the model's own colour, so the finish must pass them by as well.
        if (part.role != Role::Hand) {
            if (look.finish == SkinFinish::Polished) {
                p.color = Lift(p.color, 0.18f);
            } else if (look.finish == SkinFinish::Glow && accent) {
                p.unlit = true;
            }
        }
        painted.push_back(p);
    }
    return painted;
}

}  // namespace skirmish
