#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace skirmish {

struct CommandLine;

// The screens a run can open by name (`--scene NAME`): each menu, panel and the lobby, so that
// every screen can be looked at and tested on its own. A screen opens by registering the scenes
// it needs with the current engine and loading its first one; it reads the run's store as it
// is (a fresh temporary one for a screenshot unless --data-dir names one).
struct NamedScreen {
    std::string name;  // the word after --scene
    std::string what;  // one line for --help
    std::function<void(const CommandLine& options)> open;
};

// Every named screen, in the order --help lists them.
const std::vector<NamedScreen>& NamedScreens();

// The screen called `name`, or null.
const NamedScreen* FindNamedScreen(std::string_view name);

// "splash, menu, lobby": the names, for messages.
std::string NamedScreenList();

// The --help lines that list the screens.
std::string NamedScreensHelp();

}  // namespace skirmish
