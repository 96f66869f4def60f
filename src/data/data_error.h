#pragma once

#include "platform/core/asset_error.h"

namespace skirmish::data {

// A data asset that cannot be used. The message names the file and the field path at fault
// ("assets/modes.json: modes[2].killTarget: expected an integer, got a string").
// Kept apart from the JSON reader so that code which only throws or catches it does not parse
// the JSON library.
class DataError : public engine::AssetError {
public:
    using engine::AssetError::AssetError;
};

}  // namespace skirmish::data
