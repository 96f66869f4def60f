/*
 * Translates objective types to their spelling in data files and back through one table, so the
 * two directions agree as long as no member or text appears twice. A new enum member needs a row
 * here and a larger array size.
 */
#include "data/objective_type.h"

#include <array>
#include <utility>

namespace skirmish {
namespace {

constexpr std::array<std::pair<ObjectiveType, std::string_view>, 7> kNames = {{
    {ObjectiveType::kills, "kills"},
    {ObjectiveType::headshots, "headshots"},
    {ObjectiveType::grenadeKills, "grenadeKills"},
    {ObjectiveType::scoreStreakUsed, "scoreStreakUsed"},
    {ObjectiveType::medikitsUsed, "medikitsUsed"},
    {ObjectiveType::destroyVehicles, "destroyVehicles"},
    {ObjectiveType::moreThan50hp, "moreThan50hp"},
}};

}  // namespace

std::string_view ObjectiveTypeName(ObjectiveType type) {
    for (const auto& [member, name] : kNames) {
        if (member == type) {
            return name;
        }
    }
    // Reached for a value without a row. This text is not in the table either, so
    // ObjectiveTypeFromName does not turn it back into a type.
    return "unknown";
}

std::optional<ObjectiveType> ObjectiveTypeFromName(std::string_view name) {
    for (const auto& [member, text] : kNames) {
        if (text == name) {
            return member;
        }
    }
    return std::nullopt;
}

}  // namespace skirmish
