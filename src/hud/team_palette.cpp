/*
 * Picks team colours and marker sprites from a colour-blind setting held in two places: the stored
 * preference, which also chooses the colour table, and a per-engine copy for the match, which
 * starts off and changes only through its setter. The sprite functions read neither; the caller
 * passes the flag, and the shape from ShapeOf completes the name.
 */
#include "hud/team_palette.h"

#include <array>

#include "data/asset_registry.h"
#include "platform/core/engine.h"
#include "progress/pref_keys.h"

namespace skirmish {

namespace {

const char* ShapeName(TeamShape shape) {
    switch (shape) {
        case TeamShape::circle:
            return "circle";
        case TeamShape::square:
            return "square";
        case TeamShape::triangle:
            return "triangle";
        case TeamShape::diamond:
            return "diamond";
        case TeamShape::cross:
            return "cross";
    }
    // Only a value outside the enum gets here, so the name still ends in a known shape.
    return "circle";
}

// The per-engine copy of the setting.
struct MatchPalette {
    explicit MatchPalette(engine::Engine& /*owner*/) {}
    bool colourBlind = false;
};

}  // namespace

bool TeamPalette::ColourBlindInMatch() {
    return engine::Engine::Current().Facility<MatchPalette>().colourBlind;
}

void TeamPalette::SetColourBlindInMatch(bool on) {
    engine::Engine::Current().Facility<MatchPalette>().colourBlind = on;
}

bool TeamPalette::ColourBlind() {
    // Exactly 1 means on; any other stored number reads as off.
    return prefs::ColourBlindTeams.Get() == 1;
}

void TeamPalette::SetColourBlind(bool on) {
    prefs::ColourBlindTeams.Set(on ? 1 : 0);
}

std::shared_ptr<const TeamColors> TeamPalette::Table(data::AssetRegistry& assets) {
    return ColourBlind() ? assets.GetColourBlindTeamColors() : assets.Get<TeamColors>();
}

TeamShape TeamPalette::ShapeOf(int team) {
    if (team <= 1) {
        return TeamShape::circle;
    }
    constexpr std::array<TeamShape, 5> kTurn{TeamShape::square, TeamShape::triangle,
                                             TeamShape::diamond, TeamShape::cross,
                                             TeamShape::circle};
    // Team 2 gives index 0 (square), 5 the cross, 6 the circle, and 7 the square again. The early
    // return keeps team - 2 from going negative before the cast.
    return kTurn[static_cast<std::size_t>(team - 2) % kTurn.size()];
}

std::string TeamPalette::TeamMarkerSprite(int team, bool colourBlind) {
    return colourBlind ? std::string("team_marker_") + ShapeName(ShapeOf(team)) : "team_marker";
}

std::string TeamPalette::MapMarkerSprite(int team, bool colourBlind) {
    return colourBlind ? std::string("map_marker_") + ShapeName(ShapeOf(team)) : "map_marker";
}

}  // namespace skirmish
