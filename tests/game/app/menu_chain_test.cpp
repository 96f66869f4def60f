// The menus' rules, through the scenes as the window builds them: the main menu's first visit,
// the mode buttons, the level grid's locks and stars, the map buttons, the loading screen's map
// draw and objective, and the tabs.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/gameplay_loading_manager.h"
#include "app/level_select_btn.h"
#include "app/level_selection_manager.h"
#include "app/main_menu_manager.h"
#include "app/map_select_btn.h"
#include "app/mode_selection.h"
#include "app/tab_manager.h"
#include "match/app_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/temporary_store.h"
#include "progress/pref_keys.h"
#include "scenes/match_templates.h"
#include "scenes/scene_chain.h"

namespace skirmish {
namespace {

// Opens the real menu scenes by number, presses their buttons through the managers and reads the
// outcome from the panels, the stored progress and the static app state. That static state carries
// the chosen mode, map and level from one scene to the next, so tests set it before opening a
// scene and the fixture resets it first. Progress goes to a temporary store that the scenes read
// as they are built, so it too must be written before the scene is opened. The last tests build a
// grid or a tab bar by hand, to reach rules the full scenes don't isolate.
class MenuChainTest : public ::testing::Test {
protected:
    MenuChainTest() {
        // The app state is static and would otherwise carry over from the test that ran before.
        AppController::ResetToDefaults();
        SceneChainOptions options;
        options.match = ShippedMatchAssets();
        options.match.autopilot = true;
        options.services.showInterstitial = [this] { ++interstitials; };
        RegisterSceneChain(engine, std::move(options));
    }
    // The load is asynchronous, so frames have to run before the scene's objects can be found. A
    // caller passes fewer frames to look at a screen before its timed steps happen.
    void Open(int scene, int frames = 3) {
        engine.LoadSceneAsync(scene);
        engine.RunFrames(frames);
    }
    engine::PreferenceStore& store() { return prefs.store(); }
    template <typename T>
    T* Find() {
        return engine.FindObjectOfType<T>(true);
    }
    // Gives the tiles in the manager's order, so an index here is the level's zero-based number.
    // The pointers are raw and belong to the open scene, so take them again after opening another.
    std::vector<LevelSelectBtn*> Tiles() {
        std::vector<LevelSelectBtn*> tiles;
        for (const auto& tile : Find<LevelSelectionManager>()->_levelselctBtns) {
            tiles.push_back(tile.get());
        }
        return tiles;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        // A reference that is unset or whose object is gone counts as not shown.
        return object && object->activeSelf();
    }
    static int StarsShown(const LevelSelectBtn& tile) {
        int n = 0;
        for (const auto& star : tile._stars) {
            n += Shown(star) ? 1 : 0;
        }
        return n;
    }

    engine::TemporaryPreferenceStore prefs;  // outlives the engine
    engine::Engine engine{engine::EngineConfig{7}};
    engine::LogCapture log;
    int interstitials = 0;
};

TEST_F(MenuChainTest, TheFirstRunKitIsGivenOnTheFirstVisitOnly) {
    Open(AppController::_mainMenuScene);
    const int grenades = prefs::Grenades.Get();
    const int medikits = prefs::healthKits.Get();
    EXPECT_GT(grenades, 0);
    EXPECT_GT(medikits, 0);
    // Zero is stored rather than the key removed, so a menu that refilled an empty stock, instead
    // of remembering the first visit, would fail here.
    prefs::Grenades.Set(0);  // spent in a match
    Open(AppController::_LevelSelectionScene);
    Open(AppController::_mainMenuScene);
    EXPECT_EQ(prefs::Grenades.Get(), 0);
    EXPECT_EQ(prefs::healthKits.Get(), medikits);
}

TEST_F(MenuChainTest, TheMenuComesBackAtTheScreenThePlayerLeftAndRunning) {
    // The time scale is global and outlasts the scene change, so the menu itself has to set it
    // back to 1.
    engine::Time::SetTimeScale(0.0f);  // left from a paused match
    AppController::_lastScreen = GameScreens::ModeSelection;
    Open(AppController::_mainMenuScene);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Shown(Find<MainMenuManager>()->_modesPanel));
    // Closing the panel also resets the remembered screen, which is why the next visit opens
    // without it.
    Find<MainMenuManager>()->CloseModeSelection();
    EXPECT_EQ(AppController::_lastScreen, GameScreens::MainMenu);
    Open(AppController::_mainMenuScene);
    EXPECT_FALSE(Shown(Find<MainMenuManager>()->_modesPanel));
}

TEST_F(MenuChainTest, MultiplayerModeIdsPickTheirModeAndOthersKeepThePreviousOne) {
    struct Case {
        int id;
        GameModeType mode;
    };
    // The order matters: the mode is not reset between cases, so ids 0 and 6, which match no mode,
    // must keep the KnivesOnly picked by id 5.
    for (const Case& c : {Case{1, GameModeType::TDM}, Case{2, GameModeType::FreeForAll},
                          Case{3, GameModeType::ShotgunOnly}, Case{4, GameModeType::Domination},
                          Case{5, GameModeType::KnivesOnly}, Case{0, GameModeType::KnivesOnly},
                          Case{6, GameModeType::KnivesOnly}}) {
        SCOPED_TRACE(c.id);
        // Picking a mode leaves the menu, so each case opens it afresh.
        Open(AppController::_mainMenuScene);
        Find<ModeSelection>()->SelectMultiplayerMode(c.id);
        EXPECT_EQ(AppController::SelectedMode, c.mode);
        // On to the character selection, the first screen between a mode and its match.
        engine.RunFrames(3);
        EXPECT_EQ(engine.activeScene().name(), "CharacterSelection");
    }
    // One for each of the seven cases, so the two ids without a mode show it as well.
    EXPECT_EQ(interstitials, 7);
}

TEST_F(MenuChainTest, EachMapShowsItsOwnLocksAndStars) {
    // The keys carry the map's number. Different progress on two maps shows whether the grid mixes
    // them up.
    store().SetInt(prefs::uLevels(0), 20);
    store().SetInt(prefs::uStars(0, 5), 2);
    store().SetInt(prefs::uLevels(1), 3);
    store().SetInt(prefs::uStars(1, 1), 1);
    AppController::SelectedMode = GameModeType::Levels;
    Open(AppController::_LevelSelectionScene);
    auto* manager = Find<LevelSelectionManager>();
    ASSERT_EQ(manager->_mapBtns.size(), 3u);
    EXPECT_FALSE(manager->_mapBtns[1]->locked);  // 20 of map 0 cleared: 10 are needed
    EXPECT_TRUE(manager->_mapBtns[2]->locked);   // 3 of map 1 cleared: 20 are needed
    manager->MapNextBtn();
    std::vector<LevelSelectBtn*> tiles = Tiles();
    ASSERT_EQ(tiles.size(), 50u);
    // The selection is the number of cleared levels. Counting from zero, 20 cleared levels are
    // tiles 0 to 19, so tile 20 is the first open one and tile 21 is still locked.
    EXPECT_EQ(AppController::SelectedLevelId, 20);
    EXPECT_FALSE(tiles[20]->locked);
    EXPECT_TRUE(tiles[21]->locked);
    EXPECT_EQ(StarsShown(*tiles[5]), 2);
    EXPECT_TRUE(Shown(tiles[20]->_outline));
    EXPECT_TRUE(Shown(tiles[19]->_completed));

    manager->BackBtn();
    manager->SelectMap(manager->_mapBtns[1].get());
    manager->MapNextBtn();
    tiles = Tiles();
    EXPECT_EQ(AppController::SelectedLevelId, 3);
    EXPECT_TRUE(tiles[4]->locked);
    EXPECT_TRUE(tiles[49]->locked);
    // Tile 5 had two stars on map 0. The grid must clear them when it shows map 1, which has none
    // stored for that level.
    EXPECT_EQ(StarsShown(*tiles[5]), 0);
    EXPECT_EQ(StarsShown(*tiles[1]), 1);
    // A locked level refuses the click: the selection stays.
    tiles[30]->_btn->Click();
    EXPECT_EQ(AppController::SelectedLevelId, 3);
    ASSERT_TRUE(manager->_lockedNotice);
    EXPECT_TRUE(manager->_lockedNotice->gameObject().activeSelf());
    // The text counts from one: tile 30 is level 31, and with three levels cleared the next to
    // play is tile 3, named level 4.
    EXPECT_EQ(manager->_lockedNotice->text, "LEVEL 31 IS LOCKED: CLEAR LEVEL 4 FIRST");
    // A level already cleared can still be picked, which moves the selection back from 3 to 2.
    tiles[2]->_btn->Click();
    EXPECT_EQ(AppController::SelectedLevelId, 2);
}

TEST_F(MenuChainTest, TheSecondMapStaysLockedUntilTenLevelsOfTheFirstAreCleared) {
    // One level either side of the limit. Of 50 levels, 9 cleared are 18% and 10 are 20%.
    for (const auto& [cleared, locked, text] :
         {std::tuple{9, true, "18%"}, std::tuple{10, false, "20%"}}) {
        store().SetInt(prefs::uLevels(0), cleared);
        AppController::SelectedMode = GameModeType::Levels;
        Open(AppController::_LevelSelectionScene);
        auto* manager = Find<LevelSelectionManager>();
        EXPECT_FALSE(manager->_mapBtns[0]->locked);  // map 0 needs nothing
        EXPECT_EQ(manager->_mapBtns[1]->locked, locked);
        EXPECT_EQ(manager->_mapBtns[1]->_btn->interactable, !locked);
        EXPECT_EQ(manager->_mapBtns[0]->_percentageText->text, text);
        EXPECT_FLOAT_EQ(manager->_mapBtns[0]->_percentageFillImage->fillAmount,
                        static_cast<float>(cleared) / 50.0f);
    }
}

TEST_F(MenuChainTest, EveryZombieLevelClearedSelectsNoTileAndPlaysTheLast) {
    store().SetInt(prefs::ZombieLevels.key, 50);
    AppController::SelectedMode = GameModeType::ZombieMode;
    Open(AppController::_LevelSelectionScene);
    auto* manager = Find<LevelSelectionManager>();
    EXPECT_TRUE(Shown(manager->_levelsPanel));  // zombie play has no map choice
    // The tiles run from 0 to 49, so 50 cleared levels put the selection one past the last tile
    // and no outline matches it.
    EXPECT_EQ(AppController::SelectedLevelId, 50);
    for (LevelSelectBtn* tile : Tiles()) {
        EXPECT_FALSE(Shown(tile->_outline)) << tile->id;
        // No stars were stored in this test, yet each cleared zombie level shows all three.
        EXPECT_EQ(StarsShown(*tile), 3) << tile->id;
    }
    // Going on brings the selection back into range, from 50 to 49, so that a real level is
    // played.
    manager->LevelNextBtn();
    EXPECT_EQ(AppController::SelectedLevelId, 49);
}

TEST_F(MenuChainTest, TheLoadingScreenDrawsTheMapForEveryModeButTheCampaign) {
    struct Case {
        GameModeType mode;
        bool keepMap;
        bool drawn;
    };
    for (const Case& c :
         {Case{GameModeType::Levels, false, false}, Case{GameModeType::ZombieMode, false, true},
          Case{GameModeType::TDM, false, true}, Case{GameModeType::ZombieMode, true, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        std::vector<int> maps;
        // A single draw could land on map 1 by chance, so twelve seeds are tried and one different
        // result is enough to show a draw. The seeds are fixed, which keeps the outcome
        // repeatable.
        for (unsigned seed = 1; seed <= 12; ++seed) {
            engine::Engine run{engine::EngineConfig{seed}};
            // Each run starts from the same state, as the map left by the run before would
            // otherwise remain in the static fields.
            AppController::ResetToDefaults();
            AppController::SelectedMode = c.mode;
            AppController::SelectedEnvironment = 1;
            SceneChainOptions options;
            options.match = ShippedMatchAssets();
            options.state->keepSelectedMap = c.keepMap;
            RegisterSceneChain(run, std::move(options));
            run.LoadSceneAsync(AppController::_gamePlayLoadingScene);
            run.RunFrames(2);
            maps.push_back(AppController::SelectedEnvironment);
            // The scene to play must follow the map whether or not it was drawn: map 1 is scene 7.
            EXPECT_EQ(AppController::_gamePlayScene, AppController::SelectedEnvironment + 6);
        }
        // Twelve ones mean that the map chosen above was kept in each run.
        const bool varied = std::count(maps.begin(), maps.end(), 1) != 12;
        EXPECT_EQ(varied, c.drawn);
    }
}

TEST_F(MenuChainTest, TheLoadingScreenNamesTheModeAndTheZombieTarget) {
    struct Case {
        GameModeType mode;
        int level;
        const char* objective;  // the zombie panel's, or null: no zombie panel
    };
    // The targets fit 5 zombies plus 3 for each level: level 31 gives 5 + 93 = 98. Level 32 would
    // give 101 and shows 100, so the target is capped there.
    for (const Case& c : {Case{GameModeType::ZombieMode, 0, "Kill 5 Zombies Within Given Time"},
                          Case{GameModeType::ZombieMode, 31, "Kill 98 Zombies Within Given Time"},
                          Case{GameModeType::ZombieMode, 32, "Kill 100 Zombies Within Given Time"},
                          Case{GameModeType::Levels, 0, nullptr}}) {
        SCOPED_TRACE(c.level);
        AppController::SelectedMode = c.mode;
        AppController::SelectedLevelId = c.level;
        // Two frames are enough to build the screen but far short of the half second after which
        // the map appears.
        Open(AppController::_gamePlayLoadingScene, 2);
        auto* loading = Find<GameplayLoadingManager>();
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(Shown(loading->ZombieObj), c.objective != nullptr);
        EXPECT_EQ(Shown(loading->CareerObj), c.objective == nullptr);
        EXPECT_FALSE(Shown(loading->MapObj));  // revealed after half a second
        if (c.objective) {
            EXPECT_EQ(loading->ZombieObjectiveText->text, c.objective);
        }
        EXPECT_EQ(loading->modeName->text, c.mode == GameModeType::Levels ? "CAMPAIGN" : "ZOMBIE");
        // Forty frames are about two thirds of a second, which takes the screen past that reveal.
        engine.RunFrames(40);
        EXPECT_TRUE(Shown(loading->MapObj));
    }
}

// The grid is made once, with a cross-promotion tile after every fifth level, and reused.
TEST_F(MenuChainTest, TheGridPutsAnAdTileAfterEveryFifthLevelAndIsMadeOnce) {
    engine::Scene& scene = engine.CreateLiveScene("grid");
    auto* manager = scene.CreateObject("Levels")->AddComponent<LevelSelectionManager>();
    manager->_content = scene.CreateObject("Content");
    // A tile is described by a name and a function that fills in a new object, so the test can use
    // bare tiles without the real artwork.
    manager->_levelBtn = {"Level",
                          [](engine::GameObject& root) { root.AddComponent<LevelSelectBtn>(); }};
    manager->_adBtn = {"Ad", [](engine::GameObject&) {}};
    std::vector<int> adIndexes;
    // Stands in for the ad loading and notes the index passed for each ad tile.
    manager->loadAdTile = [&adIndexes](engine::GameObject&, int index) {
        adIndexes.push_back(index);
    };
    // Zombie play skips the map choice, so the grid is filled as the manager starts, in the first
    // frame.
    AppController::SelectedMode = GameModeType::ZombieMode;
    engine.RunFrames(1);
    std::vector<std::string> order;
    for (engine::Transform* child : manager->_content->transform().children()) {
        const auto* tile = child->gameObject().GetComponent<LevelSelectBtn>();
        // Only level tiles carry the button component, so a child without it is an ad.
        order.push_back(tile ? std::to_string(tile->id) : "ad");
    }
    // 50 levels and 50 / 5 = 10 ads. Level n sits at position n + n / 5, so level 5 comes sixth
    // after the first ad at position 5, and the last ad closes the grid at 59.
    ASSERT_EQ(order.size(), 60u);
    EXPECT_EQ(order[4], "4");
    EXPECT_EQ(order[5], "ad");
    EXPECT_EQ(order[6], "5");
    EXPECT_EQ(order[59], "ad");
    EXPECT_EQ(adIndexes, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // A second call must reuse the tiles already made; making them again would leave 120 children.
    manager->initLevelsUi();
    EXPECT_EQ(manager->_content->transform().children().size(), 60u);
}

TEST(GameplayLoadingManager, ModesReadTheirRowOfTheLoadingScreen) {
    EXPECT_EQ(GameplayLoadingManager::ModeNumber(GameModeType::Levels), 0);
    EXPECT_EQ(GameplayLoadingManager::ModeNumber(GameModeType::ZombieMode), 1);
    EXPECT_EQ(GameplayLoadingManager::ModeNumber(GameModeType::TDM), 2);
    EXPECT_EQ(GameplayLoadingManager::ModeNumber(GameModeType::FreeForAll), 3);
    EXPECT_EQ(GameplayLoadingManager::ModeNumber(GameModeType::ShotgunOnly), 4);
    EXPECT_EQ(GameplayLoadingManager::ModeNumber(GameModeType::Domination), 5);
    EXPECT_EQ(GameplayLoadingManager::ModeNumber(GameModeType::KnivesOnly), 6);
    // A value outside the known modes falls back to row 0, the same row as the campaign.
    EXPECT_EQ(GameplayLoadingManager::ModeNumber(static_cast<GameModeType>(42)), 0);
}

TEST(TabManager, OneTabShowsAndItsButtonStandsOut) {
    engine::Engine engine;
    engine::Scene& scene = engine.CreateLiveScene("tabs");
    auto* tabs = scene.CreateObject("Tabs")->AddComponent<TabManager>();
    for (int i = 0; i < 3; ++i) {
        tabs->tabs.emplace_back(scene.CreateObject("Tab" + std::to_string(i)));
        // Buttons pair with tabs by index, so both lists have to be filled in the same order.
        tabs->btns.emplace_back(
            scene.CreateObject("Btn" + std::to_string(i))->AddComponent<engine::Outline>());
    }
    engine.RunFrames(1);  // opens tab 0 before the first frame
    EXPECT_TRUE(tabs->tabs[0]->activeSelf());
    EXPECT_FALSE(tabs->tabs[1]->activeSelf());
    tabs->OpenTab(2);
    EXPECT_FALSE(tabs->tabs[0]->activeSelf());
    EXPECT_TRUE(tabs->tabs[2]->activeSelf());
    // Compared with the manager's own colours, so restyling the tabs does not break the test.
    EXPECT_EQ(tabs->btns[2]->effectColor, tabs->highlightColor);
    EXPECT_EQ(tabs->btns[0]->effectColor, tabs->defaultColor);
    tabs->OpenTab(7);  // no such tab: nothing changes
    EXPECT_TRUE(tabs->tabs[2]->activeSelf());
    // With highlight objects, those mark the open tab instead of the outlines.
    for (int i = 0; i < 3; ++i) {
        tabs->btnHighlights.emplace_back(scene.CreateObject("Mark" + std::to_string(i)));
    }
    tabs->OpenTab(1);
    EXPECT_TRUE(tabs->btnHighlights[1]->activeSelf());
    EXPECT_FALSE(tabs->btnHighlights[2]->activeSelf());
    // Tab 2 was the last one opened by outline, and its colour stays because opening a tab no
    // longer touches the outlines once highlight objects exist.
    EXPECT_EQ(tabs->btns[2]->effectColor, tabs->highlightColor);  // left as it was
}

}  // namespace
}  // namespace skirmish
