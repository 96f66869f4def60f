// The match HUD as the two kinds of player see it: on a phone the thumb controls show; on the
// desktop they keep their objects but draw nothing, and the information buttons carry their
// keys. Every widget fits the screen at the sizes the window offers, and every picture the HUD
// names ships under assets/sprites.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "combat/score_streak_btn.h"
#include "combat/score_streak_manager.h"
#include "data/missions.h"
#include "hud/player_health_display.h"
#include "hud/ui_manager.h"
#include "match/app_controller.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/scripted_input_source.h"
#include "platform/input/touch_input.h"
#include "platform/kit/first_person_player.h"
#include "platform/prefs/temporary_store.h"
#include "platform/scene_draw/draw_list.h"
#include "platform/scene_draw/font_atlas.h"
#include "platform/scene_draw/sprite_renderer.h"
#include "platform/scene_draw/ui_draw.h"
#include "platform/scene_draw/ui_pointer.h"
#include "platform/ui/widgets.h"
#include "scenes/match_scene.h"
#include "scenes/player_template.h"

namespace skirmish {
namespace {

// Loads the font on first use and keeps it for the whole run, so the many measurements share one
// atlas. The check is an EXPECT because an ASSERT cannot stand in a function that returns a value.
const engine::FontAtlas& Font() {
    static const std::unique_ptr<engine::FontAtlas> font = [] {
        std::string error;
        auto f = engine::FontAtlas::Load(engine::FontAtlas::DefaultFontFile(), error);
        EXPECT_TRUE(f) << error;
        return f;
    }();
    return *font;
}

// These are object names, so renaming a control in the HUD means renaming it here. The first test
// compares the size of this set with the number of controls it finds.
const std::set<std::string> kTouchOnly{"MoveStick", "LookPad",      "FireButton",
                                       "AimButton", "ReloadButton", "JumpButton"};
const std::vector<glm::ivec2> kScreens{{1280, 720}, {1920, 1080}, {1024, 768}};

class MatchHudFixture : public ::testing::Test {
protected:
    // Loads the first map in the given mode and starts the game. The selected mode is static and
    // would carry over from one test to the next, so it is reset first, and it must be set before
    // the scene loads. A test calls this before it touches `ui()`.
    void Build(HudPresentation presentation, GameModeType mode = GameModeType::TDM) {
        AppController::ResetToDefaults();
        AppController::SelectedMode = mode;
        MatchSceneAssets assets;
        assets.soldier = {"StandInBot",
                          [](engine::GameObject& root) { root.AddComponent<K_PlayerStats>(); }};
        assets.player = [](engine::Scene& scene) { return BuildPlayer(scene); };
        assets.hudPresentation = presentation;
        RegisterMatchScenes(engine, assets);
        engine.LoadSceneAsync(MatchSceneNumber(0));
        engine.RunFrames(20);  // built, started, the team manager's delayed start
        // A failed assert leaves only this function, not the test that called it.
        ASSERT_TRUE(UiManager::instance());
        UiManager::instance()->StartGame();
        engine.RunFrames(2);
    }
    UiManager& ui() { return *UiManager::instance(); }
    // Counts what the HUD would draw without opening a window. Two equal counts before and after a
    // change mean that the change added or removed nothing on the screen.
    std::size_t Vertices(glm::ivec2 screen = {1280, 720}) {
        engine::DrawList list;
        engine::BuildScreenUi(engine, Font(), screen, list);
        return list.vertices().size();
    }
    // The controls the screen controller switches, by name.
    std::vector<engine::GameObject*> Controls(bool touchOnly) {
        // In a set `count` is 1 or 0, so comparing it with the wanted number splits the controls
        // in two: "FireButton" counts 1 and is returned for true, "PauseButton" counts 0 and is
        // returned for false. Empty entries are skipped.
        std::vector<engine::GameObject*> found;
        for (const auto& control : ui().Controls) {
            if (control && kTouchOnly.count(control->name()) == (touchOnly ? 1u : 0u)) {
                found.push_back(control.get());
            }
        }
        return found;
    }

    engine::TemporaryPreferenceStore prefs;
    engine::LogCapture log;
    engine::Engine engine{engine::EngineConfig{.seed = 7}};
};

class MatchHudTest : public MatchHudFixture,
                     public ::testing::WithParamInterface<HudPresentation> {};

// Hidden here means drawn with no alpha, not switched off: on the desktop the touch controls stay
// active and in the list, so the screen controller can treat both kinds of HUD alike.
TEST_P(MatchHudTest, TouchOnlyControlsDrawOnlyOnAPhoneAndStaySwitchedByTheScreenController) {
    const HudPresentation presentation = GetParam();
    const bool desktop = presentation == HudPresentation::Desktop;
    Build(presentation);
    const std::vector<engine::GameObject*> touchOnly = Controls(true);
    ASSERT_EQ(touchOnly.size(), kTouchOnly.size());  // the list still holds every one of them

    for (engine::GameObject* control : touchOnly) {
        ASSERT_TRUE(control->activeInHierarchy()) << control->name();
        const auto* picture = control->GetComponent<engine::Image>();
        ASSERT_NE(picture, nullptr) << control->name();
        // One line covers both kinds of player: on a phone the alpha must be above zero, on the
        // desktop it must not be.
        EXPECT_EQ(engine::EffectiveAlpha(*picture) > 0.0f, !desktop) << control->name();
        if (const auto* button = control->GetComponent<engine::Button>()) {
            EXPECT_EQ(button->IsInteractable(), !desktop) << control->name();
        }
    }
    // What they add to the screen: nothing on the desktop.
    const std::size_t shown = Vertices();
    // Switching the controls off and counting again shows what they had drawn. On the desktop the
    // count must stay the same, and on a phone it must change.
    for (engine::GameObject* control : touchOnly) {
        control->SetActive(false);
    }
    EXPECT_EQ(Vertices() == shown, desktop);

    // The screen controller still switches the lot.
    ui().DisableAllControls();
    for (engine::GameObject* control : Controls(false)) {
        EXPECT_FALSE(control->activeSelf()) << control->name();
    }
    // The touch controls were switched off by hand above, so finding them on again proves that the
    // controller reached them and that they were not simply left alone.
    ui().EnableAllControls();
    for (engine::GameObject* control : touchOnly) {
        EXPECT_TRUE(control->activeSelf()) << control->name();
    }
}

TEST_P(MatchHudTest, InformationButtonsShowTheirKeysOnTheDesktopOnly) {
    const bool desktop = GetParam() == HudPresentation::Desktop;
    Build(GetParam());
    // Maps each button's name to the key on its badge. The text sits in an object called
    // "KeyHint", and the parent of that is the button, hence the two steps up.
    std::map<std::string, std::string> keys;
    for (engine::Text* text : engine.FindObjectsOfType<engine::Text>(true)) {
        engine::Transform* badge = text->transform().parent();
        if (badge && badge->gameObject().name() == "KeyHint" && badge->parent()) {
            keys[badge->parent()->gameObject().name()] = text->text;
        }
    }
    // On a phone there must be no badges at all, not merely hidden ones, because the search above
    // includes inactive objects.
    if (!desktop) {
        EXPECT_TRUE(keys.empty());
        return;
    }
    const std::map<std::string, std::string> expected{
        {"GrenadeButton", "G"},  {"MedikitButton", "H"},    {"PauseButton", "Esc"},
        {"AutoFireButton", "T"}, {"Streak_turret", "3"},    {"Streak_airstrike", "4"},
        {"Streak_chopper", "5"}, {"PrimaryWeaponBtn", "1"}, {"SecondaryWeaponBtn", "2"}};
    // Comparing whole maps catches a missing badge, an extra one and a wrong key alike.
    EXPECT_EQ(keys, expected);
}

// Every widget of the HUD, shown or not, as it would land on screens of 16:9 and 4:3: inside the
// screen (backdrops may cover it whole), and every text fitting its box.
class MatchHudLayoutTest
    : public MatchHudFixture,
      public ::testing::WithParamInterface<std::tuple<GameModeType, HudPresentation>> {};

TEST_P(MatchHudLayoutTest, EveryWidgetFitsTheScreenAtEverySize) {
    {
        // The parameter holds the mode first and the presentation second, the other way round from
        // `Build`.
        Build(std::get<1>(GetParam()), std::get<0>(GetParam()));
        // Names on the scorecard rows, the podium and a kill-feed line, as a match shows them.
        ui()._scoreCardPanel->SetActive(true);
        GameManager* hub = GameManager::instance().get();
        K_PlayerStats* player = hub->_fp->gameObject().GetComponent<K_PlayerStats>();
        std::vector<K_PlayerStats*> records = engine.FindObjectsOfType<K_PlayerStats>();
        // One kill is enough to fill a line of the feed, so the loop stops at the first record
        // that is not the player's own.
        for (K_PlayerStats* victim : records) {
            if (victim != player) {
                hub->OnKill(player, victim);
                break;
            }
        }
        engine.RunFrames(3);

        const engine::GameObject& canvas = ui().gameObject();
        int checked = 0;
        for (const glm::ivec2 screen : kScreens) {
            const glm::vec2 size(screen);
            // Sizes in the HUD are scaled by the screen's height against 1080 lines, so a 720-line
            // screen gives 0.667 and a 768-line one 0.711, whatever the width.
            const float pixels = size.y / 1080.0f;
            // The lambda is called on the spot to gather pictures and texts in one list, and the
            // range-based for keeps that list alive until the loop ends.
            for (const engine::Component* widget : [&] {
                     std::vector<const engine::Component*> all;
                     for (auto* image : engine.FindObjectsOfType<engine::Image>(true)) {
                         all.push_back(image);
                     }
                     for (auto* text : engine.FindObjectsOfType<engine::Text>(true)) {
                         all.push_back(text);
                     }
                     return all;
                 }()) {
                // Walks up through the parents to see whether the widget belongs to the HUD's
                // canvas. Widgets elsewhere in the scene are passed over.
                bool onCanvas = false;
                for (const engine::Transform* t = &widget->transform(); t; t = t->parent()) {
                    onCanvas = onCanvas || &t->gameObject() == &canvas;
                }
                if (!onCanvas) {
                    continue;
                }
                // The rectangle holds edges, not a size: x and y are the near edges, z and w the
                // far ones, so its width is z - x.
                const auto rect = engine::ScreenRectOf(*widget, screen);
                ASSERT_TRUE(rect);
                const std::string where = widget->gameObject().name() + " at " +
                                          std::to_string(screen.x) + "x" + std::to_string(screen.y);
                // A widget counts as a backdrop only if it covers the screen on all four sides.
                // One that sticks out on a single side is still held to the limits below.
                const bool backdrop =
                    rect->x <= 0.0f && rect->y <= 0.0f && rect->z >= size.x && rect->w >= size.y;
                if (!backdrop) {
                    // Half a pixel of slack allows for rounding when the layout is scaled.
                    EXPECT_GE(rect->x, -0.5f) << where;
                    EXPECT_GE(rect->y, -0.5f) << where;
                    EXPECT_LE(rect->z, size.x + 0.5f) << where;
                    EXPECT_LE(rect->w, size.y + 0.5f) << where;
                }
                if (const auto* text = dynamic_cast<const engine::Text*>(widget)) {
                    // Turns sizes measured in the atlas into pixels. With an atlas baked at 48,
                    // for example, a text of size 36 on a 720-line screen is scaled by 36 / 48 *
                    // 0.667 = 0.5.
                    const float scale =
                        static_cast<float>(text->fontSize) / Font().bakedSize() * pixels;
                    EXPECT_LE(Font().Measure(text->text) * scale, rect->z - rect->x + 1.0f)
                        << where << ": \"" << text->text << "\" is wider than its box";
                    EXPECT_LE(Font().lineHeight() * scale, rect->w - rect->y + 1.0f)
                        << where << ": \"" << text->text << "\" is taller than its box";
                }
                ++checked;
            }
        }
        // Guards against a loop that passes because it found nothing. A widget counts once for
        // each of the three screens, so this asks for more than a hundred widgets.
        EXPECT_GT(checked, 300);
    }
}

// Four modes with two presentations give eight runs. GoogleTest accepts only letters, digits and
// underscores in these names, so the mode goes in as its number.
INSTANTIATE_TEST_SUITE_P(
    Modes, MatchHudLayoutTest,
    ::testing::Combine(::testing::Values(GameModeType::TDM, GameModeType::FreeForAll,
                                         GameModeType::Domination, GameModeType::Levels),
                       ::testing::Values(HudPresentation::Touch, HudPresentation::Desktop)),
    [](const auto& info) {
        return "Mode" + std::to_string(static_cast<int>(std::get<0>(info.param))) +
               (std::get<1>(info.param) == HudPresentation::Desktop ? "Desktop" : "Touch");
    });

// A picture named by the shipped HUD but missing from assets/sprites/ would draw as a blank
// square.
TEST_P(MatchHudTest, EveryPictureTheHudNamesShips) {
    // Collects the names in a set first, so a picture used by many widgets is looked up on disk
    // only once.
    const std::filesystem::path sprites = std::filesystem::path(SKIRMISH_ASSET_DIR) / "sprites";
    std::set<std::string> names;
    Build(GetParam());
    // Passing true includes inactive objects, so pictures on panels that are closed at the start
    // are checked as well.
    for (const auto* image : engine.FindObjectsOfType<engine::Image>(true)) {
        names.insert(image->sprite);
    }
    for (const auto* sprite : engine.FindObjectsOfType<engine::SpriteRenderer>(true)) {
        names.insert(sprite->sprite);
    }
    // The campaign's objective counters take their icons from the objectives at the start.
    for (const Objective& objective :
         LoadObjectives(std::filesystem::path(SKIRMISH_ASSET_DIR) / "objectives.json").objectives) {
        names.insert(objective._icon);
    }
    names.erase("");
    // A near-empty set would pass the loop below without proving anything.
    EXPECT_GT(names.size(), 30u);
    for (const std::string& name : names) {
        EXPECT_TRUE(std::filesystem::is_regular_file(sprites / (name + ".png"))) << name;
    }
}

// The keys written on the buttons press them: 3 calls the turret once its bar is full (spending
// the points), T switches automatic fire.
TEST_F(MatchHudFixture, TheDesktopKeysPressTheStreakAndToggleButtons) {
    Build(HudPresentation::Desktop);
    auto keys = std::make_shared<engine::ScriptedInputSource>();
    // The scripted keys are added once the match is running, so none of them is used up while the
    // scene loads.
    engine::TouchInput::AddSource(keys);
    ScoreStreakManager* streaks = ScoreStreakManager::instance().get();
    ASSERT_NE(streaks, nullptr);
    ScoreStreakBtn& turret = *streaks->scorestreaks[0];
    // Fills the bar directly, as this test is about the key and not about earning the points.
    turret.currentScore = turret.maxScore;
    GameManager& hub = *GameManager::instance();
    // A copy of the value, since `hub` is a reference and would show the new state after the key
    // press.
    const bool autoFire = hub.autoShoot;

    // The script leaves two frames between the keys, so the press of 3 is dealt with before T
    // arrives. The four frames run below are enough to play it through.
    keys->Tap("3").Wait(2).Tap("T");
    engine.RunFrames(4);
    EXPECT_LT(turret.currentScore, turret.maxScore);  // placed in front of the player: spent
    EXPECT_NE(hub.autoShoot, autoFire);
}

// Every TEST_P of this suite runs once for each presentation, while the tests written with TEST_F
// on the fixture choose their own.
INSTANTIATE_TEST_SUITE_P(Presentations, MatchHudTest,
                         ::testing::Values(HudPresentation::Touch, HudPresentation::Desktop),
                         [](const auto& info) {
                             return info.param == HudPresentation::Desktop ? "Desktop" : "Touch";
                         });

// The player's health as the HUD shows it: the share of the maximum, the number rounded up,
// and a colour that warns as it drops.
TEST_F(MatchHudFixture, ThePlayersHealthReadsAtAGlance) {
    Build(HudPresentation::Desktop);
    auto* display = engine.FindObjectOfType<PlayerHealthDisplay>(true);
    ASSERT_NE(display, nullptr);
    engine::FirstPersonPlayer& player = *GameManager::instance()->_fp;
    // With a maximum of 200, the fill expected below is the hit points divided by 200, so 99.5
    // gives 0.4975.
    player.SetMaximumHitPoints(200.0f);
    struct Case {
        float hitPoints;
        float fill;
        std::string text;
        engine::Color color;
    };
    // The fractions test the rounding: 99.5 reads as 100, and 0.2 reads as 1, so a player who is
    // still alive is not shown with 0. The colours step from well to hurt to critical on the way
    // down.
    for (const Case& c : {Case{200.0f, 1.0f, "200", PlayerHealthDisplay::kWell},
                          Case{99.5f, 0.4975f, "100", PlayerHealthDisplay::kHurt},
                          Case{20.0f, 0.1f, "20", PlayerHealthDisplay::kCritical},
                          Case{0.2f, 0.001f, "1", PlayerHealthDisplay::kCritical}}) {
        player.SetHitPoints(c.hitPoints);
        // The display follows the player from frame to frame, so one frame has to pass before it
        // is read.
        engine.RunFrames(1);
        EXPECT_NEAR(display->fillBar->fillAmount, c.fill, 1e-4f) << c.hitPoints;
        EXPECT_EQ(display->valueText->text, c.text) << c.hitPoints;
        EXPECT_EQ(display->fillBar->color.r, c.color.r) << c.hitPoints;
    }
    GameManager::gameStart() = true;  // a player held before the start cannot be hurt
    player.EndShield();               // nor one just placed
    // The damage is far more than what is left after the last case, and the display must stop at 0
    // and an empty bar instead of going below.
    player.ApplyDamage(500.0f, nullptr, false);
    engine.RunFrames(1);
    EXPECT_EQ(display->valueText->text, "0");
    EXPECT_FLOAT_EQ(display->fillBar->fillAmount, 0.0f);
}

}  // namespace
}  // namespace skirmish
