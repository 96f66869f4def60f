// The settings rows of fair fights, pressed as a player presses them: each button changes its
// stored key and shows the value it now holds, and a damaged stored level shows as normal.
#include <gtest/gtest.h>

#include <string>

#include "hud/team_palette.h"
#include "match/difficulty.h"
#include "match/fair_play_settings.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/prefs/temporary_store.h"
#include "platform/ui/widgets.h"
#include "progress/pref_keys.h"
#include "scenes/fair_play_settings_rows.h"
#include "scenes/hud_layout.h"

namespace skirmish {
namespace {

// Members are constructed in the order they are declared, whatever the constructor says: the
// temporary store and the log capture come before the engine, and the engine before `scene`, which
// is a reference to what the engine creates. Moving `scene` above `engine` would use an engine
// that does not exist yet.
class FairPlayRows : public ::testing::Test {
protected:
    FairPlayRows() : scene(engine.CreateLiveScene("settings")) {}

    // A test that needs a certain stored value must set it before calling this. The tick gives the
    // new rows one frame before their texts are read.
    FairPlaySettings* Build() {
        HudLayout ui(scene);
        engine::GameObject* panel =
            ui.Object("Rows", nullptr, hud_style::kCentre, {0, 0}, {1040.0f, 360.0f});
        FairPlaySettings* rows = BuildFairPlaySettingsRows(ui, panel);
        engine.Tick();
        return rows;
    }
    // Finds the button by its object's name. A failed assert leaves only this helper, so the
    // calling test carries on with its next line.
    void Press(const std::string& name) {
        for (engine::Button* button : engine.FindObjectsOfType<engine::Button>()) {
            if (button->gameObject().name() == name) {
                ASSERT_TRUE(button->Click()) << name;
                return;
            }
        }
        FAIL() << "no button " << name;
    }

    engine::TemporaryPreferenceStore prefs;
    engine::LogCapture log;
    engine::Engine engine;
    engine::Scene& scene;
};

TEST_F(FairPlayRows, EachButtonChangesItsKeyAndShowsTheNewValue) {
    FairPlaySettings* rows = Build();
    EXPECT_EQ(rows->difficultyValue->text, "NORMAL");
    EXPECT_EQ(rows->adaptiveValue->text, "OFF");
    EXPECT_EQ(rows->colourBlindValue->text, "OFF");

    // Three presses go once round the cycle from NORMAL, through HARD and EASY and back to NORMAL.
    for (const char* next : {"HARD", "EASY", "NORMAL"}) {
        Press("Difficulty");
        EXPECT_EQ(rows->difficultyValue->text, next);
    }
    // The fourth press moves from NORMAL to HARD again, which is stored as 2. The adaptive note
    // below depends on the level being left there.
    Press("Difficulty");
    EXPECT_EQ(prefs::BotDifficulty.Get(), 2);

    Press("AdaptiveDifficulty");
    EXPECT_EQ(rows->adaptiveValue->text, "ON");
    EXPECT_NE(rows->adaptiveNote->text.find("hard (adaptive)"), std::string::npos)
        << rows->adaptiveNote->text;
    EXPECT_TRUE(Difficulty::Adaptive());

    Press("ColourBlindTeams");
    EXPECT_EQ(rows->colourBlindValue->text, "ON");
    EXPECT_TRUE(TeamPalette::ColourBlind());
    // The second press proves that the button toggles and does not merely switch on.
    Press("ColourBlindTeams");
    EXPECT_FALSE(TeamPalette::ColourBlind());
}

TEST_F(FairPlayRows, ADamagedStoredLevelShowsAsNormalAndTheNextPressRepairsIt) {
    // The bad value has to be stored before the rows are built. The press then counts from the
    // NORMAL on show, giving HARD (2), and not from -3, which would give -2.
    prefs::BotDifficulty.Set(-3);
    FairPlaySettings* rows = Build();
    EXPECT_EQ(rows->difficultyValue->text, "NORMAL");
    Press("Difficulty");
    EXPECT_EQ(prefs::BotDifficulty.Get(), 2);
}

}  // namespace
}  // namespace skirmish
