#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace skirmish {

// A reminder the game can send (assets/notifications.json holds the game's own).
struct K_GameNotification {
    int UniqueID = 0;  // names the asset; not sent
    std::string Title;
    std::string Content;
    int TimeDelayInMinutes = 1;  // from sending to showing
    std::string smallIcon;       // not sent: the channel's own icon is used
    std::string bigIcon;
};

// Strict loading of {"notifications": [ {UniqueID, Title, Content, TimeDelayInMinutes,
// smallIcon, bigIcon}, ... ]} with the defaults above for missing fields; ids are unique and
// delays lie between 0 and 40320 minutes (four weeks). Throws data::DataError naming the file
// and field at fault.
std::vector<K_GameNotification> LoadGameNotifications(const std::filesystem::path& file);

}  // namespace skirmish
