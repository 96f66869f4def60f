#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object_template.h"
#include "scenes/soldier_template.h"

namespace skirmish {

// The enemies of the campaign and the zombie levels, by type name (kCampaignEnemyTypes and
// kZombieEnemyTypes of data/missions.h): soldier variants that each carry one kind of weapon,
// and zombies that only strike in melee. Every one is made ready to fight, since the enemy
// streams create them at their spawn point and do not place them.
//
// Throws data::DataError for a type no template is known for, and when the bot weapon asset
// lacks a weapon a variant carries (naming the weapon).
engine::ObjectTemplate EnemyTemplate(std::string_view type, const SoundLookup& sounds = {});
std::vector<engine::ObjectTemplate> EnemyTemplates(const std::vector<std::string>& types,
                                                   const SoundLookup& sounds = {});

}  // namespace skirmish
