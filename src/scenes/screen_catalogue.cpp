/*
 * Holds one table that ties a command-line word to a help text and the function that opens that
 * screen. The lookup, the name list and the help text all walk this table, so a new row shows up
 * in each of them without further changes. The table is built on the first call and then kept,
 * which is what lets the lookup hand out pointers into it. Row order is the order in which names
 * and help lines appear.
 */
#include "scenes/screen_catalogue.h"

#include "app/command_line.h"
#include "match/game_mode_type.h"
#include "scenes/ad_screens.h"
#include "scenes/armoury_screens.h"
#include "scenes/fair_play_screen.h"
#include "scenes/lineup_screen.h"
#include "scenes/menu_screens.h"
#include "scenes/panel_screens.h"
#include "scenes/quick_match.h"
#include "scenes/reward_screens.h"
#include "scenes/settings_screen.h"
#include "scenes/shop_screens.h"

namespace skirmish {

namespace {

// The lobby of a team deathmatch filling up, on the map the command line names.
void OpenLobby(const CommandLine& options) {
    // Works on a copy, since the caller's options are const and only the mode may need replacing.
    CommandLine lobby = options;
    // No mode, or one that is not multiplayer, falls back to team deathmatch; another multiplayer
    // mode is kept as given.
    if (!lobby.mode || !IsMultiplayerMode(*lobby.mode)) {
        lobby.mode = GameModeType::TDM;
    }
    StartQuickMatch(lobby);
}

}  // namespace

const std::vector<NamedScreen>& NamedScreens() {
    // One line a screen; a screen's builder lives in its own file beside this one.
    static const std::vector<NamedScreen> screens = {
        {"splash", "the title the window opens on, before the main menu", OpenSplashScreen},
        {"menu", "the main menu: level, rank, coins, gems and PLAY", OpenMainMenuScreen},
        {"modes", "the main menu's mode panel (campaign, zombie, multiplayer)", OpenModesScreen},
        {"levels", "the level grid of a campaign map (--map), or of zombie (--mode zombie)",
         OpenLevelsScreen},
        {"loading", "the screen before a match: map, mode and objective (--mode, --map, --level)",
         OpenLoadingScreen},
        {"lobby", "the lobby filling up before a team deathmatch (--mode picks another)",
         OpenLobby},
        {"profile", "the profile card with the profile editor open", OpenProfileScreen},
        {"stats", "the statistics panel: campaign and multiplayer counters", OpenStatisticsScreen},
        {"device", "the status strip: battery, network and memory", OpenDeviceScreen},
        {"ad-interstitial", "an interstitial ad over a screen, once it has loaded",
         OpenInterstitialScreen},
        {"ad-rewarded", "a rewarded video with its countdown, and the rewards it paid",
         OpenRewardedScreen},
        {"ad-banner", "the house-ad banner and icon, and the ad network's banner",
         OpenBannerScreen},
        {"spin", "the spin wheel: free and paid spins, the countdown, the prize", OpenSpinScreen},
        {"daily", "the daily rewards: a tile a day, CLAIM and the time to the next",
         OpenDailyRewardsScreen},
        {"reward-panel", "the rewarded-video offers: free coins, a free spin, a second chance",
         OpenRewardPanelScreen},
        {"character", "the character screen: characters to unlock and choose on a turning stand",
         OpenCharacterScreen},
        {"loadout", "the weapon screen: primary and secondary weapons, their skins and stats",
         OpenLoadoutScreen},
        {"shop", "the shop: offers for coins, gems or videos, and what the wallet holds",
         OpenShopScreen},
        {"crate", "the crate presentation opening three rewards in a row, over the shop",
         OpenCrateScreen},
        {"battlepass", "the battle pass: free and premium tracks, the tier bar, CLAIM ALL",
         OpenBattlePassScreen},
        {"lineup", "every character side by side and every skin of the first rifle in a rack",
         OpenLineupScreen},
        {"settings", "the settings panel: sound, quality, look sensitivity, display",
         OpenSettingsScreen},
        {"fair-play", "the bots' difficulty and colour-blind team colours settings rows",
         OpenFairPlayScreen},
    };
    return screens;
}

// Compares the whole name, case included: "menu" is found, "Menu" and "men" give null. The pointer
// refers to the static table, so it stays valid after the call and must not be deleted.
const NamedScreen* FindNamedScreen(std::string_view name) {
    for (const NamedScreen& screen : NamedScreens()) {
        if (screen.name == name) {
            return &screen;
        }
    }
    return nullptr;
}

std::string NamedScreenList() {
    std::string list;
    for (const NamedScreen& screen : NamedScreens()) {
        // The separator goes in front of each name but the first, so the list has no trailing
        // comma.
        list += (list.empty() ? "" : ", ") + screen.name;
    }
    return list;
}

std::string NamedScreensHelp() {
    std::string help = "Screens for --scene:\n";
    for (const NamedScreen& screen : NamedScreens()) {
        std::string name = "  " + screen.name;
        // Pads the name to a 20-character column so the descriptions line up: "  menu" has 6
        // characters and gains 14 spaces, "  ad-interstitial" has 17 and gains 3. resize also
        // cuts, so a name longer than 18 characters would lose its end.
        name.resize(20, ' ');
        help += name + screen.what + "\n";
    }
    return help;
}

}  // namespace skirmish
