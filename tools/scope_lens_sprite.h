#pragma once

#include <filesystem>

// Writes scope_lens.png into `dir`: the view through a rifle scope, black outside a round
// window, with a fine reticle across the glass. The HUD stretches it over the screen's height
// and fills the sides with black. False when the file cannot be written.
bool WriteScopeLens(const std::filesystem::path& dir);
