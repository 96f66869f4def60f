#include "scenes/screen_catalogue.h"

#include "app/command_line.h"
#include "match/game_mode_type.h"
#include "scenes/fair_play_screen.h"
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
        {"fair-play", "the bots' difficulty and colour-blind team colours settings rows",
         OpenFairPlayScreen},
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
