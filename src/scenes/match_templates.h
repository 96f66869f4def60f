#pragma once

#include <optional>
#include <string>

#include "scenes/match_scene.h"

namespace skirmish {

// The match scene's assets with the shipped bot and player templates, or empty while this
// build lacks one of them (MissingMatchTemplates says which).
std::optional<MatchSceneAssets> ShippedMatchAssets();
std::string MissingMatchTemplates();

}  // namespace skirmish
