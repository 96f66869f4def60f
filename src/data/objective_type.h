#pragma once

#include <optional>
#include <string_view>

namespace skirmish {

// Things campaign objectives count; raised through GameManager::OnObjectiveEvent. The numbers
// are part of the authored mission data, so they must not change.
enum class ObjectiveType {
    kills = 0,
    headshots = 1,
    grenadeKills = 2,
    scoreStreakUsed = 3,
    medikitsUsed = 4,
    destroyVehicles = 5,
    moreThan50hp = 6,
};

// The member's name ("headshots"), as data assets spell it.
std::string_view ObjectiveTypeName(ObjectiveType type);
// The member named `name`; empty for any other text.
std::optional<ObjectiveType> ObjectiveTypeFromName(std::string_view name);

}  // namespace skirmish
