/*
 * Builds the main menu scene: the wallet, the home screen with its top bar, hero card and buttons,
 * the mode panel behind PLAY, and the loading panel. MainMenuManager sits on the canvas and is the
 * hub: the buttons call it through Refs, and it is given the loading component, the mode panel and
 * the entry tweens. Optional parts come in through MenuHooks, and an empty hook leaves its button
 * or area out. Order matters in the build: the loading component must exist before the mode panel
 * takes it over, and the hooked panels are built before the top bar and the buttons read the
 * hooks.
 */
#include "scenes/main_menu_screen.h"
#include "scenes/game_sounds_object.h"

#include <string>
#include <utility>
#include <vector>

#include "app/loading.h"
#include "app/main_menu_manager.h"
#include "app/mode_selection.h"
#include "app/panel_cover.h"
#include "data/asset_registry.h"
#include "match/app_controller.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/ui_tween.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "progress/currency_manager.h"
#include "progress/currency_ui.h"
#include "progress/level_info.h"
#include "progress/show_rank_info.h"
#include "scenes/menu_widgets.h"
#include "scenes/scene_chain.h"

namespace skirmish {

using engine::GameObject;
using namespace hud_style;

namespace {

constexpr glm::vec2 kBarSize{190.0f, 14.0f};

// A text that pops ("zoom") when its number changes, as the level and rank displays expect.
engine::Text* ZoomingText(HudLayout& ui, const std::string& name, GameObject* parent,
                          glm::vec2 anchor, glm::vec2 position, glm::vec2 size, int fontSize,
                          engine::Text::Align align) {
    // The text starts empty and gets its content from the component that owns the display. The
    // animator has to sit on the text's own object, so that the pop acts on this text alone.
    engine::Text* text = ui.Text(name, parent, anchor, position, size, "", fontSize, align, true);
    text->gameObject().AddComponent<engine::Animator>(
        engine::AnimatorController::Builder(name + " zoom").Trigger("zoom").Build());
    return text;
}

engine::Image* ProgressBar(HudLayout& ui, const std::string& name, GameObject* parent,
                           glm::vec2 anchor, glm::vec2 position, engine::Color color) {
    // A dark copy of the same size forms the empty track, and the coloured picture over it is the
    // part that fills. Neither takes pointer hits, so a bar never blocks what lies under it. The
    // fill starts at zero until the owning component sets it.
    ui.Picture(name + "Back", parent, anchor, position, kBarSize, "health_bar",
               engine::Color{0.25f, 0.28f, 0.34f, 1.0f})
        ->raycastTarget = false;
    engine::Image* bar = ui.Picture(name, parent, anchor, position, kBarSize, "health_bar", color);
    bar->raycastTarget = false;
    bar->SetFillAmount(0.0f);
    return bar;
}

void LevelBlock(HudLayout& ui, GameObject* bar) {
    // Centred at -185 and 220 wide, the block spans -295 to -75. The rank block spans -55 to 235,
    // so a gap of 20 stays between them; widening either one means moving the other.
    GameObject* block = ui.Panel("LevelBlock", bar, kCentre, {-185.0f, 0.0f}, {220.0f, 70.0f}, true,
                                 menu_style::kCard, kRounded);
    MenuLabel(ui, "LevelLabel", block, kLeft, {50.0f, 12.0f}, {90.0f, 26.0f}, "LEVEL", 20,
              engine::Text::Align::Left, menu_style::kMuted);
    auto* level = block->AddComponent<LevelInfo>();
    level->levelText = ZoomingText(ui, "LevelNumber", block, kRight, {-45.0f, 12.0f},
                                   {80.0f, 36.0f}, 32, engine::Text::Align::Right);
    level->levelBarImg = ProgressBar(ui, "LevelBar", block, kBottom, {0.0f, 14.0f}, kButton);
}

void RankBlock(HudLayout& ui, GameObject* bar, const PlayerDataAsset& playerData) {
    GameObject* block = ui.Panel("RankBlock", bar, kCentre, {90.0f, 0.0f}, {290.0f, 70.0f}, true,
                                 menu_style::kCard, kRounded);
    auto* rank = block->AddComponent<showRankInfo>();
    // The player data is shared with whoever passed it in; the badge, name and bar below are the
    // widgets this component drives.
    rank->PD = playerData;
    rank->rankImg = ui.Picture("RankBadge", block, kLeft, {36.0f, 0.0f}, {54.0f, 54.0f});
    rank->rankImg->raycastTarget = false;
    rank->rankText = ZoomingText(ui, "RankName", block, kCentre, {30.0f, 12.0f}, {200.0f, 32.0f},
                                 24, engine::Text::Align::Center);
    rank->rankBarImg = ProgressBar(ui, "RankBar", block, kCentre, {30.0f, -18.0f}, kGold);
}

engine::Text* Counter(HudLayout& ui, const std::string& name, GameObject* bar, float x,
                      const std::string& icon) {
    // The pill hangs from the parent's top right corner with its centre at y -50, the middle line
    // of the 100 high top bar. The two callers use x -290 and -110, which for a width of 160
    // leaves 20 between the pills.
    GameObject* pill = ui.Panel(name, bar, kTopRight, {x, -50.0f}, {160.0f, 52.0f}, true,
                                menu_style::kCard, kRounded);
    ui.Picture(name + "Icon", pill, kLeft, {28.0f, 0.0f}, {38.0f, 38.0f}, icon)->raycastTarget =
        false;
    // Only the text is returned, since it is the one part that changes; it reads 0 until the
    // wallet display writes to it.
    return ui.Text(name + "Text", pill, kRight, {-64.0f, 0.0f}, {110.0f, 40.0f}, "0", 28,
                   engine::Text::Align::Right);
}

// The bar across the top: the profile card's place, level, rank, and the wallet.
void TopBar(HudLayout& ui, GameObject* home, const SceneChainOptions& options,
            const MenuHooks& hooks) {
    GameObject* bar = ui.Panel("TopBar", home, kTop, {0.0f, -50.0f},
                               {menu_style::kBackdrop.x, 100.0f}, true, menu_style::kBand);
    // The card's place is made on the home screen, beside the bar and not inside it, and stays an
    // empty object when no hook fills it.
    GameObject* card = ui.Object("ProfileCard", home, kTopLeft, {190.0f, -50.0f}, {340.0f, 80.0f});
    if (hooks.buildProfileCard) {
        hooks.buildProfileCard(*card);
    }
    LevelBlock(ui, bar);
    // Player data given with the match options wins; the registered asset is only the fallback,
    // looked up when none was given.
    RankBlock(ui, bar,
              options.match.playerData ? options.match.playerData
                                       : data::AssetRegistry::Current().Get<playerData>());
    auto* wallet = bar->AddComponent<CurrencyUi>();
    wallet->_coinsText = Counter(ui, "Coins", home, -290.0f, "coin");
    wallet->_gemsText = Counter(ui, "Gems", home, -110.0f, "gem");
}

// Slides a button in from the left when the menu opens, one after another.
void EntryTween(GameObject& object, int order, MainMenuManager& menu) {
    // The object's present position becomes the end of the slide, so the button must already be in
    // its final place when this is called. Later buttons wait longer: order 3 starts after 0.18
    // and, with a duration of 0.35, arrives at 0.53. The start lies 420 to the left at the same
    // height. The tween is also listed with the menu.
    auto* tween = object.AddComponent<engine::UiTween>();
    const glm::vec2 at = object.GetComponent<engine::UiRect>()->anchoredPosition;
    tween->kind = engine::UiTween::Kind::Move;
    tween->from = glm::vec3(at.x - 420.0f, at.y, 0.0f);
    tween->to = glm::vec3(at, 0.0f);
    tween->duration = 0.35f;
    tween->delay = 0.06f * static_cast<float>(order);
    menu._tweens.emplace_back(tween);
}

// One row of the table that describes the mode cards: object name, heading, the small line under
// it and the horizontal centre.
struct ModeCard {
    const char* name;
    const char* title;
    const char* line;
    float x;
};

// The mode panel: campaign, zombie and multiplayer cards, and the multiplayer list behind the
// third.
GameObject* ModePanel(HudLayout& ui, GameObject* canvas, MainMenuManager& menu,
                      const SceneChainOptions& options) {
    // The panel is made hidden and covers the whole backdrop; it holds two layers, the cards and
    // the multiplayer list, of which the list starts hidden too.
    GameObject* panel = ui.Panel("ModesPanel", canvas, kCentre, {0.0f, 0.0f}, menu_style::kBackdrop,
                                 false, menu_style::kBackground);
    auto* modes = panel->AddComponent<ModeSelection>();
    modes->services = options.services;
    // Copied from the menu at this moment, so the menu's loading component must be set before this
    // function runs.
    modes->_loading = menu._loading;
    MenuLabel(ui, "Title", panel, kTop, {0.0f, -60.0f}, {800.0f, 60.0f}, "SELECT MODE", 44);
    GameObject* cards = ui.Object("ModeCards", panel, kCentre, {0.0f, 0.0f}, menu_style::kScreen);
    const ModeCard list[] = {
        {"CampaignButton", "CAMPAIGN", "50 missions on every map", -380.0f},
        {"ZombieButton", "ZOMBIE", "50 levels against the horde", 0.0f},
        {"MultiplayerButton", "MULTIPLAYER", "5 modes, 9 soldiers", 380.0f},
    };
    engine::Ref<ModeSelection> ref(modes);
    // Matched to the cards by index, so a reordered card table needs the same change here. Each
    // handler copies the Ref and checks it, and does nothing once the component is gone.
    const std::function<void()> actions[] = {
        [ref] {
            if (ref) {
                ref->OpenCareerMode();
            }
        },
        [ref] {
            if (ref) {
                ref->OpenZombieMode();
            }
        },
        [ref] {
            if (ref) {
                ref->OpenMultiplayerModePanel();
            }
        },
    };
    for (int i = 0; i < 3; ++i) {
        GameObject* card =
            MenuButton(ui, list[i].name, cards, kCentre, {list[i].x, -10.0f}, list[i].title,
                       actions[i], {340.0f, 300.0f}, menu_style::kCard);
        // One button in each layer is marked as the default for navigation: PLAY on the home
        // screen, the first card here, and the first mode in the multiplayer list.
        if (i == 0) {
            card->GetComponent<engine::Button>()->navigation = engine::Button::Navigation::Default;
        }
        // The label is found by the name of its button plus "Label". It is raised to y 40 and
        // enlarged so that the line and the accent bar fit beneath it; if no such child is found,
        // the card keeps the label as it was made.
        if (engine::Transform* label =
                card->transform().Find(std::string(list[i].name) + "Label")) {
            label->gameObject().GetComponent<engine::UiRect>()->anchoredPosition = {0.0f, 40.0f};
            label->gameObject().GetComponent<engine::Text>()->fontSize = 36;
        }
        // The focus paints the whole card gold: on a dark strip of its own the line stays
        // readable either way.
        ui.Panel("LineStrip", card, kCentre, {0.0f, -20.0f}, {320.0f, 36.0f}, true,
                 menu_style::kBackground, kRounded)
            ->GetComponent<engine::Image>()
            ->raycastTarget = false;
        MenuLabel(ui, "Line", card, kCentre, {0.0f, -20.0f}, {320.0f, 30.0f}, list[i].line, 20,
                  engine::Text::Align::Center, menu_style::kMuted);
        // The colour follows the index: orange for campaign, green for zombie, the common button
        // colour for multiplayer. The strip takes no pointer hits, so the whole card stays
        // clickable.
        ui.Panel("Accent", card, kBottom, {0.0f, 24.0f}, {260.0f, 8.0f}, true,
                 i == 1   ? engine::Color{0.45f, 0.8f, 0.3f, 1.0f}
                 : i == 2 ? kButton
                          : engine::Color{0.93f, 0.45f, 0.12f, 1.0f},  // not the focus's gold
                 kRounded)
            ->GetComponent<engine::Image>()
            ->raycastTarget = false;
    }
    engine::Ref<MainMenuManager> menuRef(&menu);
    // This back button is a child of the cards and closes the whole mode panel. The multiplayer
    // list has its own, which only returns to the cards, so each one comes and goes with its
    // layer.
    MenuBackButton(ui, cards, [menuRef] {
        if (menuRef) {
            menuRef->CloseModeSelection();
        }
    });

    GameObject* mp =
        ui.Object("MultiplayerModes", panel, kCentre, {0.0f, 0.0f}, menu_style::kScreen, false);
    modes->_mpModesPanel = mp;
    MenuLabel(ui, "MpTitle", mp, kTop, {0.0f, -130.0f}, {800.0f, 40.0f}, "MULTIPLAYER", 30,
              engine::Text::Align::Center, menu_style::kMuted);
    // The number is what SelectMultiplayerMode receives and also becomes part of the object's
    // name, so a label must stay with its number even if the rows are put in another order.
    const std::pair<int, const char*> mpModes[] = {{1, "TEAM DEATHMATCH"},
                                                   {2, "FREE FOR ALL"},
                                                   {3, "SHOTGUNS ONLY"},
                                                   {4, "DOMINATION"},
                                                   {5, "KNIVES ONLY"}};
    // Five buttons of height 62 at y 150, 70, -10, -90 and -170, so 18 remains between neighbours.
    float y = 150.0f;
    for (const auto& [id, label] : mpModes) {
        GameObject* button =
            MenuButton(ui, std::string("Mode") + std::to_string(id), mp, kCentre, {0.0f, y}, label,
                       [ref, id = id] {
                           // The number is copied into the handler, because the table it comes
                           // from is a local that ends with this function while the button lives
                           // on.
                           if (ref) {
                               ref->SelectMultiplayerMode(id);
                           }
                       },
                       {460.0f, 62.0f});
        if (id == 1) {
            button->GetComponent<engine::Button>()->navigation =
                engine::Button::Navigation::Default;
        }
        y -= 80.0f;
    }
    MenuBackButton(ui, mp, [ref] {
        if (ref) {
            ref->CloseMultiplayerModePanel();
        }
    });
    // Ties the two layers together, so that the cards give way while the multiplayer list is open.
    // It sits on the panel, which is the parent of both, and not on either layer that gets
    // switched.
    auto* cover = panel->AddComponent<PanelCover>();
    cover->cover = mp;
    cover->covered = cards;
    return panel;
}

// The buttons of the home screen, down the left: PLAY, then each screen this build connects.
void HomeButtons(HudLayout& ui, GameObject* home, MainMenuManager& menu,
                 const SceneChainOptions& options, const MenuHooks& hooks) {
    engine::Ref<MainMenuManager> ref(&menu);
    std::vector<std::pair<std::string, std::function<void()>>> buttons;
    const engine::Engine& engine = home->engine();
    // A scene that was not registered gets no button, so the menu never offers a way to a scene
    // the engine does not know.
    if (engine.IsSceneRegistered(AppController::_characterSelectionScene)) {
        buttons.emplace_back("CHARACTERS", [ref] {
            if (ref) {
                ref->OpenCharacterSelection();
            }
        });
    }
    if (engine.IsSceneRegistered(AppController::_loadoutSelectionScene)) {
        buttons.emplace_back("LOADOUT", [ref] {
            if (ref) {
                ref->OpenLoadOut();
            }
        });
    }
    // The pairs must all have one type for this list to compile, so a new entry needs a hook of
    // the same signature. The order here is the order on screen, after the two scene buttons.
    for (const auto& [label, hook] :
         {std::pair{"SHOP", hooks.openShop}, std::pair{"BATTLE PASS", hooks.openBattlePass},
          std::pair{"SPIN", hooks.openSpin}, std::pair{"DAILY REWARD", hooks.openDailyReward},
          std::pair{"FREE REWARDS", hooks.openFreeRewards}, std::pair{"PROFILE", hooks.openProfile},
          std::pair{"STATISTICS", hooks.openStatistics}, std::pair{"GAMEPLAY", hooks.openGameplay},
          std::pair{"SETTINGS", hooks.openSettings}}) {
        if (hook) {
            // The handler keeps its own copy of the hook, since the list walked here is temporary.
            // The click service is called before the hook, as these buttons do not go through the
            // menu manager.
            buttons.emplace_back(label, [hook = hook, click = options.services.buttonClick] {
                MenuServices::Call(click);
                hook();
            });
        }
    }
    GameObject* play = MenuButton(ui, "PlayButton", home, kLeft, {230.0f, 110.0f}, "PLAY",
                                  [ref] {
                                      if (ref) {
                                          ref->OpenModeSelection();
                                      }
                                  },
                                  {340.0f, 96.0f});
    // PLAY is made first and has order 0, so it slides in without delay; the others follow from
    // order 1.
    play->GetComponent<engine::Button>()->navigation = engine::Button::Navigation::Default;
    EntryTween(*play, 0, menu);
    // Narrower than PLAY and close together, in two columns of six under it, so that all of
    // them stand clear of the banner at the bottom of the screen and of the hero card.
    constexpr int kRows = 6;
    int order = 1;
    for (auto& [label, action] : buttons) {
        // Object names carry no spaces: "DAILY REWARD" becomes DAILYREWARDButton, while the
        // visible label keeps its space.
        std::string name = label;
        std::erase(name, ' ');
        // Fills downwards first, then starts the next column: index 7 gives column 1 and row 1, so
        // x 450 and y -20. Two scene buttons and nine hooks make at most 11, which fits the 12
        // places; a thirteenth would open a third column.
        const int index = order - 1;
        const glm::vec2 at{190.0f + 260.0f * static_cast<float>(index / kRows),
                           26.0f - 46.0f * static_cast<float>(index % kRows)};
        // The action is moved out of the vector, which leaves its entry without a usable function;
        // that is fine only because the list is walked once and then dropped.
        GameObject* button = MenuButton(ui, name + "Button", home, kLeft, at, label,
                                        std::move(action), {250.0f, 40.0f}, menu_style::kCard);
        // The order counter serves both the grid place and the delay, so it must go up once for
        // each button made, after the tween has used it.
        EntryTween(*button, order++, menu);
    }
}

}  // namespace

void BuildMainMenuScene(engine::Scene& scene, const SceneChainOptions& options) {
    // The menus' sound service: made by the first menu scene, it lives on with its music.
    AddGameSounds(scene, /*ismenu=*/true, /*destroyOther=*/false);
    // The options are constant but the state behind the pointer is shared, so this write is seen
    // by the other scenes that use the same state.
    options.state->keepSelectedMap = false;  // from here on the player chooses
    // The wallet lives across scenes; the first one made keeps serving.
    const WalletData wallet = options.match.walletGiven
                                  ? options.match.wallet
                                  : *data::AssetRegistry::Current().Get<WalletData>();
    // The component gets its starting amounts from the match options if a wallet was given there,
    // otherwise from a copy of the registered asset, which itself is not changed.
    scene.CreateObject("Wallet")->AddComponent<CurrencyManager>(wallet);

    HudLayout ui(scene);
    GameObject* canvas = MenuCanvas(ui, "MainMenuCanvas");
    auto* menu = canvas->AddComponent<MainMenuManager>();
    menu->services = options.services;
    // Made here so that the menu and the mode panel can point at it; its visible panel is only
    // attached at the end of this function.
    auto* loading = canvas->AddComponent<Loading>();
    menu->_loading = loading;

    GameObject* home = ui.Object("Home", canvas, kCentre, {0.0f, 0.0f}, menu_style::kScreen);
    // The hero card: a look over a map with the game's name under it.
    GameObject* hero = ui.Panel("Hero", home, kRight, {-350.0f, -20.0f}, {620.0f, 440.0f}, true,
                                menu_style::kCard);
    ui.Picture("HeroMap", hero, kTop, {0.0f, -179.0f}, {600.0f, 338.0f}, "map_preview_1")
        ->raycastTarget = false;
    ui.Text("Title", hero, kBottom, {0.0f, 52.0f}, {600.0f, 80.0f}, "SKIRMISH", 64,
            engine::Text::Align::Center, true)
        ->color = kGold;
    MenuLabel(ui, "Tagline", hero, kBottom, {0.0f, 14.0f}, {600.0f, 28.0f},
              "PRESS PLAY TO CHOOSE A MODE", 18, engine::Text::Align::Center, menu_style::kMuted);
    // The panels the menu opens sit over the home screen on a canvas of their own (they are
    // laid out for the HUD's 1080 rows); built first, so that the buttons below know what to open.
    MenuHooks hooks = options.hooks;
    GameObject* panels =
        ui.Object("MenuPanels", nullptr, kCentre, {0.0f, 0.0f}, hud_style::kScreen);
    panels->AddComponent<engine::Canvas>()->referenceHeight = hud_style::kScreen.y;
    if (hooks.buildPanels) {
        // Wired whole before any of it wakes, so each panel first reads the store complete.
        panels->SetActive(false);
        // The local copy of the hooks goes in, the same one the top bar and the buttons read
        // afterwards. Moving this below those calls would leave them with the hooks as they were
        // given in the options.
        hooks.buildPanels(scene, *panels, *home, hooks);
        panels->SetActive(true);
    }
    TopBar(ui, home, options, hooks);
    HomeButtons(ui, home, *menu, options, hooks);
    GameObject* strip = ui.Object("StatusStrip", home, kBottom, {0.0f, 24.0f}, {1240.0f, 36.0f});
    if (hooks.buildStatusStrip) {
        hooks.buildStatusStrip(*strip);
    }

    GameObject* modes = ModePanel(ui, canvas, *menu, options);
    menu->_modesPanel = modes;
    // The cover sits on the canvas, the parent of both home and the mode panel, so it keeps
    // running whichever of them is hidden.
    auto* cover = canvas->AddComponent<PanelCover>();
    cover->cover = modes;
    cover->covered = home;
    // The profile card and the status strip belong to the home screen, though on the panels'
    // canvas: they go with it.
    if (engine::Transform* chrome = panels->transform().Find("MenuChrome")) {
        // Runs only if the panels contain a child of that name, so without the panels hook this
        // second cover is not made. It follows the same mode panel as the first one, so both areas
        // change together.
        auto* chromeCover = canvas->AddComponent<PanelCover>();
        chromeCover->cover = modes;
        chromeCover->covered = &chrome->gameObject();
    }
    MenuLoadingPanel(ui, canvas, *loading);
}

}  // namespace skirmish
