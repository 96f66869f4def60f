/*
 * Builds the level selection scene as two full-screen panels on one canvas, the map choice and the
 * level grid, both driven by a LevelSelectionManager. The builder makes the widgets, stores them
 * in the manager's fields and routes clicks to its methods; MapCard fills the first panel, while
 * LevelTile only describes a tile for the second. Click handlers hold Refs and test them before
 * use, so they do nothing once their target is gone. The selected mode and map are read from
 * AppController, whose values outlast the scene's building.
 */
#include "scenes/game_sounds_object.h"
#include "scenes/level_selection_screen.h"

#include <string>

#include "app/level_select_btn.h"
#include "app/level_selection_manager.h"
#include "app/loading.h"
#include "app/map_select_btn.h"
#include "data/asset_registry.h"
#include "match/app_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/rect.h"
#include "scenes/match_scene.h"
#include "scenes/menu_widgets.h"
#include "scenes/scene_chain.h"

namespace skirmish {

using engine::GameObject;
using namespace hud_style;

namespace {

constexpr glm::vec2 kTile{96.0f, 84.0f};
constexpr glm::vec2 kMapCard{440.0f, 330.0f};

// One level tile: its number, three stars, a lock; gold outline when selected, a green mark
// when cleared.
engine::ObjectTemplate LevelTile() {
    // The function runs on the root of each tile made from this template, so it takes the scene
    // from that root and captures nothing. It leaves its parts in the LevelSelectBtn's fields; the
    // number starts empty, and no level is known here.
    return {"LevelButton", [](GameObject& root) {
                HudLayout ui(root.scene());
                auto* rect = root.AddComponent<engine::UiRect>();
                rect->size = kTile;
                auto* look = root.AddComponent<engine::Image>();
                look->sprite = RoundedSprite(kTile);
                look->color = menu_style::kCard;
                auto* tile = root.AddComponent<LevelSelectBtn>();
                auto* button = root.AddComponent<engine::Button>();
                tile->_btn = button;
                engine::Ref<LevelSelectBtn> ref(tile);
                button->AddListener([ref] {
                    if (ref) {
                        ref->SelectLevel();
                    }
                });
                engine::Image* outline = ui.Picture("Outline", &root, kCentre, {0.0f, 0.0f}, kTile,
                                                    "minimap_frame", kGold);
                outline->raycastTarget = false;
                tile->_outline = &outline->gameObject();
                // This bar and the green one below share the same place and size, and both are
                // created shown. Which of them is seen depends on switching the two objects later.
                tile->_selected =
                    ui.Panel("Selected", &root, kTop, {0.0f, -6.0f}, {60.0f, 6.0f}, true, kGold);
                tile->_completed = ui.Panel("Completed", &root, kTop, {0.0f, -6.0f}, {60.0f, 6.0f},
                                            true, engine::Color{0.35f, 0.8f, 0.4f, 1.0f});
                tile->_LevelText = ui.Text("Number", &root, kCentre, {0.0f, 10.0f}, {90.0f, 40.0f},
                                           "", 32, engine::Text::Align::Center, true);
                // The stars' centres fall at -24, 0 and 24; at 22 pixels wide they stand 2 apart.
                for (int k = 0; k < 3; ++k) {
                    engine::Image* star =
                        ui.Picture("Star" + std::to_string(k), &root, kBottom,
                                   {-24.0f + 24.0f * static_cast<float>(k), 16.0f}, {22.0f, 22.0f},
                                   "star", kGold);
                    star->raycastTarget = false;
                    tile->_stars[static_cast<std::size_t>(k)] = &star->gameObject();
                }
                // Made last and as large as the tile, so it dims everything under it. With
                // raycastTarget off, the shade and its icon leave the click to the tile itself.
                GameObject* lock = ui.Panel("Lock", &root, kCentre, {0.0f, 0.0f}, kTile, true,
                                            engine::Color{0.04f, 0.05f, 0.07f, 0.72f}, kRounded);
                lock->GetComponent<engine::Image>()->raycastTarget = false;
                ui.Picture("LockIcon", lock, kBottom, {0.0f, 18.0f}, {26.0f, 26.0f}, "lock",
                           menu_style::kMuted)
                    ->raycastTarget = false;
                tile->_lockObj = lock;
            }};
}

MapSelectBtn* MapCard(HudLayout& ui, GameObject* parent, int id, const MenuData::Map& map, float x,
                      LevelSelectionManager& manager) {
    // Made before the card and 12 pixels larger each way, so 6 pixels of gold show around it. It
    // is a sibling of the card, not a child, which lets it be switched without touching the card.
    GameObject* outline = ui.Panel("MapOutline" + std::to_string(id), parent, kCentre, {x, 10.0f},
                                   kMapCard + glm::vec2(12.0f), true, kGold);
    outline->GetComponent<engine::Image>()->raycastTarget = false;
    // No click handler is passed yet: it needs the MapSelectBtn, which can only be added once the
    // card exists. The listener is attached further down.
    GameObject* card = MenuButton(ui, "Map" + std::to_string(id), parent, kCentre, {x, 10.0f},
                                  map._mapName, nullptr, kMapCard, menu_style::kCard);
    auto* button = card->AddComponent<MapSelectBtn>();
    button->id = id;
    button->levelsToUnlock = map.levelsToUnlock;
    button->_btn = card->GetComponent<engine::Button>();
    button->_outline = outline;
    if (id == 0) {
        button->_btn->navigation = engine::Button::Navigation::Default;
    }
    engine::Ref<LevelSelectionManager> lsm(&manager);
    engine::Ref<MapSelectBtn> self(button);
    button->_btn->AddListener([lsm, self] {
        if (lsm && self) {
            lsm->SelectMap(self.get());
        }
    });
    // Moves the map's name from the middle to make room for the picture. Measured from the card's
    // top, the preview ends at 237.5, the name is centred at 265 and the share row starts at 285.
    // The lookup depends on the label's object name; if no child has it, the label simply stays
    // where it was.
    if (engine::Transform* label = card->transform().Find("Map" + std::to_string(id) + "Label")) {
        label->gameObject().GetComponent<engine::UiRect>()->anchoredPosition = {0.0f, -100.0f};
    }
    ui.Picture("Preview", card, kTop, {0.0f, -125.0f}, {400.0f, 225.0f}, map._mapSp)
        ->raycastTarget = false;
    // Groups the bar and the percentage, so that switching this one object switches both. The back
    // and the fill have the same rectangle, with the fill made second to lie on top.
    GameObject* share = ui.Object("Share", card, kBottom, {0.0f, 30.0f}, {400.0f, 30.0f});
    ui.Picture("ShareBack", share, kLeft, {140.0f, 0.0f}, {280.0f, 14.0f}, "health_bar",
               engine::Color{0.25f, 0.28f, 0.34f, 1.0f})
        ->raycastTarget = false;
    button->_percentageFillImage =
        ui.Picture("ShareFill", share, kLeft, {140.0f, 0.0f}, {280.0f, 14.0f}, "health_bar", kGold);
    button->_percentageFillImage->raycastTarget = false;
    button->_percentageText = ui.Text("SharePercent", share, kRight, {-50.0f, 0.0f},
                                      {100.0f, 30.0f}, "0%", 22, engine::Text::Align::Right);
    button->_percentageObj = share;
    GameObject* lock = ui.Panel("Lock", card, kCentre, {0.0f, 0.0f}, kMapCard, true,
                                engine::Color{0.04f, 0.05f, 0.07f, 0.78f});
    lock->GetComponent<engine::Image>()->raycastTarget = false;
    ui.Picture("LockIcon", lock, kCentre, {0.0f, 30.0f}, {72.0f, 72.0f}, "lock")->raycastTarget =
        false;
    MenuLabel(ui, "LockText", lock, kCentre, {0.0f, -40.0f}, {400.0f, 30.0f},
              "CLEAR " + std::to_string(map.levelsToUnlock) + " LEVELS OF THE MAP BEFORE", 20,
              engine::Text::Align::Center, menu_style::kMuted);
    button->_lockObj = lock;
    return button;
}

}  // namespace

// `options.state` must point to a state, as it is read without a test. The manager needs its
// panels, map buttons, tile template and notice from this function, so a widget removed here must
// also be dropped from the manager's use.
void BuildLevelSelectionScene(engine::Scene& scene, const SceneChainOptions& options) {
    // The menus' sound service: made by the first menu scene, it lives on with its music.
    AddGameSounds(scene, /*ismenu=*/true, /*destroyOther=*/false);
    const MenuDataAsset menu = data::AssetRegistry::Current().Get<MenuData>();
    HudLayout ui(scene);
    GameObject* canvas = MenuCanvas(ui, "LevelSelectionCanvas");
    auto* manager = canvas->AddComponent<LevelSelectionManager>();
    manager->services = options.services;
    manager->startOnGrid = options.state->openLevelGrid;
    auto* loading = canvas->AddComponent<Loading>();
    manager->_loading = loading;
    engine::Ref<LevelSelectionManager> ref(manager);
    // Turns a method of the manager into a click handler, so each button below names only the
    // method it runs. The handler keeps a Ref and does nothing when the manager no longer exists.
    const auto call = [ref](void (LevelSelectionManager::*what)()) {
        return [ref, what] {
            if (ref) {
                (ref.get()->*what)();
            }
        };
    };
    const bool zombie = AppController::SelectedMode == GameModeType::ZombieMode;

    GameObject* maps = ui.Object("MapChoice", canvas, kCentre, {0.0f, 0.0f}, menu_style::kScreen);
    manager->_modePanel = maps;
    MenuLabel(ui, "Title", maps, kTop, {0.0f, -50.0f}, {800.0f, 56.0f}, "CAMPAIGN: SELECT MAP", 40);
    // The smaller of the two counts wins, so a map needs both an entry in the menu data and a
    // place among the available ones. With none, the loop makes no cards.
    const int mapCount = std::min(static_cast<int>(menu->_maps.size()), AvailableMapCount());
    for (int id = 0; id < mapCount; ++id) {
        // Centres the row for any number of maps: two stand at -240 and 240, three at -480, 0 and
        // 480. A step of 480 leaves 28 pixels between outlines 452 wide.
        const float x = (static_cast<float>(id) - 0.5f * static_cast<float>(mapCount - 1)) * 480.0f;
        manager->_mapBtns.emplace_back(
            MapCard(ui, maps, id, menu->_maps[static_cast<std::size_t>(id)], x, *manager));
    }
    MenuButton(ui, "MapNextButton", maps, kBottomRight, {-160.0f, 60.0f}, "NEXT",
               call(&LevelSelectionManager::MapNextBtn), {240.0f, 64.0f});
    MenuBackButton(ui, maps, call(&LevelSelectionManager::BackBtn));

    // Starts hidden while the map choice starts shown; `startOnGrid` above tells the manager when
    // the grid is wanted first.
    GameObject* levels =
        ui.Object("LevelGrid", canvas, kCentre, {0.0f, 0.0f}, menu_style::kScreen, false);
    manager->_levelsPanel = levels;
    // An environment outside the menu's maps falls back to the plain word instead of reading past
    // the list.
    const std::string title =
        zombie
            ? std::string("ZOMBIE: SELECT LEVEL")
            : "CAMPAIGN: " +
                  (static_cast<std::size_t>(AppController::SelectedEnvironment) < menu->_maps.size()
                       ? menu->_maps[static_cast<std::size_t>(AppController::SelectedEnvironment)]
                             ._mapName
                       : std::string("MAP")) +
                  " - SELECT LEVEL";
    engine::Text* heading =
        MenuLabel(ui, "Title", levels, kTop, {0.0f, -50.0f}, {900.0f, 56.0f}, title, 40);
    constexpr int kColumns = 10;
    constexpr glm::vec2 kGap{12.0f, 14.0f};
    // Ten tiles of 96 with nine gaps of 12 make 1068, and five rows of 84 with four gaps of 14
    // make 476. That holds 50 levels and stays within the narrowest screen's 1440. A change to the
    // tile, the gap or the columns carries through to this size.
    const glm::vec2 gridSize{kColumns * kTile.x + (kColumns - 1) * kGap.x,
                             5 * kTile.y + 4 * kGap.y};
    GameObject* content = ui.Object("Content", levels, kCentre, {0.0f, 0.0f}, gridSize);
    auto* grid = content->AddComponent<engine::GridLayout>();
    grid->columns = kColumns;
    grid->cell = kTile;
    grid->spacing = kGap;
    manager->_content = content;
    // The manager receives the recipe for a tile, and the content object starts empty: no tiles
    // are made here.
    manager->_levelBtn = LevelTile();
    manager->_lockedNotice = MenuLabel(ui, "LockedNotice", levels, kBottom, {-120.0f, 60.0f},
                                       {760.0f, 40.0f}, "", 24, engine::Text::Align::Center, kGold);
    manager->_lockedNotice->gameObject().SetActive(false);
    MenuButton(ui, "PlayButton", levels, kBottomRight, {-160.0f, 60.0f}, "PLAY",
               call(&LevelSelectionManager::LevelNextBtn), {240.0f, 64.0f})
        ->GetComponent<engine::Button>()
        ->navigation = engine::Button::Navigation::Default;
    MenuBackButton(ui, levels, call(&LevelSelectionManager::BackBtn));
    // The grid's heading names the map the player picked.
    if (!zombie) {
        // The heading was written when the scene was built, before a map was picked, so this wraps
        // the click service to write it again. The original callback is captured from `options`
        // and runs first, then the environment is read afresh. It must come after `services` is
        // assigned as a whole above, which would overwrite the wrapper. An environment out of
        // range leaves the heading as it was.
        manager->services.buttonClick = [click = options.services.buttonClick,
                                         heading = engine::Ref<engine::Text>(heading), menu] {
            MenuServices::Call(click);
            const auto map = static_cast<std::size_t>(AppController::SelectedEnvironment);
            if (heading && map < menu->_maps.size()) {
                heading->text = "CAMPAIGN: " + menu->_maps[map]._mapName + " - SELECT LEVEL";
            }
        };
    }
    // Gets the same Loading component that the manager holds, so the panel and the manager work on
    // one object.
    MenuLoadingPanel(ui, canvas, *loading);
}

}  // namespace skirmish
