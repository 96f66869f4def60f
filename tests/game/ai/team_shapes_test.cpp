// Colour-blind team colours: a table whose two sides differ in lightness as well as hue, and
// markers over the bots and on the mini-map that take a shape per team while the setting is on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "ai/npc_ui_manager.h"
#include "ai_fixture.h"
#include "data/asset_registry.h"
#include "hud/mini_map_marker.h"
#include "hud/team_palette.h"
#include "platform/prefs/temporary_store.h"

namespace skirmish {
namespace {

// Relative luminance of an sRGB colour: what is left of it for a viewer who tells no hues apart.
float Luminance(engine::Color c) {
    const auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// The contrast ratio of two colours by their luminance (1 for equal greys, 21 for black on
// white); 3 is the usual floor for shapes and markers that must be told apart.
float Contrast(engine::Color a, engine::Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST(TeamPalette, TheColourBlindSidesDifferInLightnessAndTheSettingPicksTheTable) {
    engine::TemporaryPreferenceStore prefs;
    engine::Engine engine;
    data::AssetRegistry& assets = data::AssetRegistry::Current();
    const TeamColors& shipped = *TeamPalette::Table(assets);
    TeamPalette::SetColourBlind(true);
    const TeamColors& safe = *TeamPalette::Table(assets);
    ASSERT_EQ(safe._teamColor.size(), shipped._teamColor.size());
    EXPECT_GE(Contrast(safe._teamColor[1], safe._teamColor[2]), 3.0f)
        << "the two sides of a team match still differ in grey";
    EXPECT_LT(Contrast(shipped._teamColor[1], shipped._teamColor[2]), 1.5f)
        << "the shipped sides differ mostly in hue: the reason for the setting";
    TeamPalette::SetColourBlind(false);
    EXPECT_EQ(TeamPalette::Table(assets)->_teamColor[2], shipped._teamColor[2]);
}

TEST(TeamPalette, EveryTeamHasAShapeThatIsDrawnAndTheSidesDiffer) {
    EXPECT_NE(TeamPalette::ShapeOf(1), TeamPalette::ShapeOf(2));
    EXPECT_EQ(TeamPalette::ShapeOf(0), TeamPalette::ShapeOf(1)) << "the player and its team";
    std::set<std::string> sprites;
    const std::filesystem::path folder = std::filesystem::path(SKIRMISH_ASSET_DIR) / "sprites";
    for (int team = 0; team <= TeamColors::kMaxTeamNumber; ++team) {
        for (const std::string& name :
             {TeamPalette::TeamMarkerSprite(team, true), TeamPalette::MapMarkerSprite(team, true),
              TeamPalette::TeamMarkerSprite(team, false),
              TeamPalette::MapMarkerSprite(team, false)}) {
            EXPECT_TRUE(std::filesystem::is_regular_file(folder / (name + ".png"))) << name;
            sprites.insert(name);
        }
    }
    EXPECT_EQ(sprites.size(), 2u + 2u * 5u) << "the plain markers and five shapes of each";
    // Free-for-all rivals next to each other in the slots never share a shape.
    for (int team = 2; team < TeamColors::kMaxTeamNumber; ++team) {
        EXPECT_NE(TeamPalette::ShapeOf(team), TeamPalette::ShapeOf(team + 1)) << team;
    }
}

class TeamShapes : public ai_test::Battlefield {
protected:
    const NPCUiManager& Marks(const NPCSoldier* bot) {
        return *bot->gameObject().GetComponent<NPCUiManager>();
    }
};

TEST_F(TeamShapes, BotsTakeTheirTeamsShapeOnlyInAColourBlindMatch) {
    StartMatch();
    TeamPalette::SetColourBlindInMatch(true);
    const NPCSoldier* foe = Bot("Foe", 2, {4, 0, 0});
    const NPCSoldier* mate = Bot("Mate", 1, {-4, 0, 0});
    engine.RunFrames(60);
    EXPECT_EQ(Marks(foe).teamindicator->sprite, "team_marker_square");
    EXPECT_EQ(Marks(foe).mapMarker->sprite, "map_marker_square");
    EXPECT_EQ(Marks(mate).teamindicator->sprite, "team_marker_circle");
    EXPECT_EQ(Marks(mate).mapMarker->sprite, "map_marker_circle");

    TeamPalette::SetColourBlindInMatch(false);
    const NPCSoldier* plain = Bot("Plain", 2, {4, 0, 4});
    engine.RunFrames(60);
    EXPECT_EQ(Marks(plain).teamindicator->sprite, "team_marker");
    EXPECT_EQ(Marks(plain).mapMarker->sprite, "map_marker");
}

}  // namespace
}  // namespace skirmish
