#include "scenes/screen_catalogue.h"

#include "app/command_line.h"
#include "match/game_mode_type.h"
#include "scenes/armoury_screens.h"
#include "scenes/lineup_screen.h"
#include "scenes/quick_match.h"

namespace skirmish {

namespace {

// The lobby of a team deathmatch filling up, on the map the command line names.
void OpenLobby(const CommandLine& options) {
    CommandLine lobby = options;
    if (!lobby.mode || !IsMultiplayerMode(*lobby.mode)) {
        lobby.mode = GameModeType::TDM;
    }
    StartQuickMatch(lobby);
}

}  // namespace

const std::vector<NamedScreen>& NamedScreens() {
    // One line a screen; a screen's builder lives in its own file beside this one.
    static const std::vector<NamedScreen> screens = {
        {"lobby", "the lobby filling up before a team deathmatch (--mode picks another)",
         OpenLobby},
        {"character", "the character screen: characters to unlock and choose on a turning stand",
         OpenCharacterScreen},
        {"loadout", "the weapon screen: primary and secondary weapons, their skins and stats",
         OpenLoadoutScreen},
        {"lineup", "every character side by side and every skin of the first rifle in a rack",
         OpenLineupScreen},
    };
    return screens;
}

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
        list += (list.empty() ? "" : ", ") + screen.name;
    }
    return list;
}

std::string NamedScreensHelp() {
    std::string help = "Screens for --scene:\n";
    for (const NamedScreen& screen : NamedScreens()) {
        std::string name = "  " + screen.name;
        name.resize(20, ' ');
        help += name + screen.what + "\n";
    }
    return help;
}

}  // namespace skirmish
