#pragma once

#include <memory>
#include <string>

#include "data/team_colors.h"

namespace skirmish {

namespace data {
class AssetRegistry;
}

// The shape that stands for a team on its markers when colour alone must not carry it.
enum class TeamShape { circle, square, triangle, diamond, cross };

// Which team colours the game shows, and the team shapes that go with the colour-blind choice.
// The colour-blind table (team_colors_colour_blind.json) keeps the two sides of a team match far
// apart in lightness as well as hue, so they still differ in grey; the markers over the bots and
// on the mini-map then also take a shape per team.
class TeamPalette {
public:
    TeamPalette() = delete;

    // The stored setting.
    static bool ColourBlind();
    static void SetColourBlind(bool on);
    // The setting the running match was built with (the match's scene builder copies it), so
    // what is on screen never reaches into the store mid-fight. Off until set; one per engine.
    static bool ColourBlindInMatch();
    static void SetColourBlindInMatch(bool on);

    // The team colour table of the setting: the shipped one, or the colour-blind one.
    static std::shared_ptr<const TeamColors> Table(data::AssetRegistry& assets);

    // Team 0 (the player's own colour) and 1 share the circle; the others take the other shapes
    // in turn, so the two sides of a team match are circle against square.
    static TeamShape ShapeOf(int team);
    // The sprites of a team's marker over the bot and on the mini-map: the shape's picture with
    // the colour-blind setting, the plain one without.
    static std::string TeamMarkerSprite(int team, bool colourBlind);
    static std::string MapMarkerSprite(int team, bool colourBlind);
};

}  // namespace skirmish
