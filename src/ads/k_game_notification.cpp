/*
 * Reads the reminder list from a JSON file into structs, in file order, checking each field as it
 * is read. The first error leaves by exception, so a caller gets the whole list or nothing.
 */
#include "ads/k_game_notification.h"

#include <set>

#include "data/field_bounds.h"
#include "data/json_reader.h"

namespace skirmish {

namespace {
constexpr int kMaxDelayMinutes = 4 * 7 * 24 * 60;
constexpr data::TextBound kNotificationText{"a notification text", 160, data::TextForm::Line, true};
}  // namespace

std::vector<K_GameNotification> LoadGameNotifications(const std::filesystem::path& file) {
    const nlohmann::json json = data::LoadJsonFile(file);
    data::JsonReader root(json, file.string());
    std::vector<K_GameNotification> list;
    std::set<int> ids;
    for (data::JsonReader& entry : root.Array("notifications", data::kMaxKeyedEntries)) {
        K_GameNotification n;
        // A missing id reads as 0, so one entry may omit it, but a second that does so fails below
        // as "0 is used twice".
        n.UniqueID = entry.GetInRange("UniqueID", 0, 0);
        if (!ids.insert(n.UniqueID).second) {
            entry.Fail("UniqueID", std::to_string(n.UniqueID) + " is used twice");
        }
        n.Title = entry.GetText("Title", "", kNotificationText);
        n.Content = entry.GetText("Content", "", kNotificationText);
        // Zero is accepted, though a missing delay means 1 minute; 40321 is refused.
        n.TimeDelayInMinutes = entry.GetInRange("TimeDelayInMinutes", 1, 0, kMaxDelayMinutes);
        n.smallIcon = entry.GetText("smallIcon", "", data::kOptionalPictureText);
        n.bigIcon = entry.GetText("bigIcon", "", data::kOptionalPictureText);
        entry.Finish();
        list.push_back(std::move(n));
    }
    root.Finish();
    return list;
}

}  // namespace skirmish
