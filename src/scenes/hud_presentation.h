#pragma once

namespace skirmish {

// How the match screen is played. A phone is played with the thumbs on on-screen sticks and
// buttons; the desktop with keys and the mouse, so there the touch-only controls keep their
// objects (the screen controller still switches them) but draw nothing and take no clicks, and
// the buttons that carry information become compact icons with their keys written on them.
enum class HudPresentation { Touch, Desktop };

}  // namespace skirmish
