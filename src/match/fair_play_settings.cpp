/*
 * Handles the presses on the settings rows. Each handler changes the stored value, starts a save
 * and then redraws every row by reading the settings again, so no copy kept here can go stale.
 */
#include "match/fair_play_settings.h"

#include <cctype>

#include "hud/team_palette.h"
#include "match/difficulty.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/widgets.h"

namespace skirmish {

namespace {

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        // toupper is undefined for negative values, which a plain char may hold, hence the cast to
        // unsigned first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

void Show(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) {
        t->text = value;
    }
}

// A settings change is saved at once, off the frame, as the game's other settings are.
void Save() {
    engine::PreferenceStore::Current().FlushInBackground();
}

}  // namespace

void FairPlaySettings::OnEnable() {
    Refresh();
}

void FairPlaySettings::NextDifficulty() {
    // Relies on the levels being numbered 0 to 2 without gaps: hard gives (2 + 1) % 3 = 0, which
    // is easy.
    const int next = (static_cast<int>(Difficulty::Current()) + 1) % 3;
    Difficulty::Set(static_cast<DifficultyLevel>(next));
    Save();
    Refresh();
}

void FairPlaySettings::ToggleAdaptive() {
    // Switching either way also empties the recent results, so the rule starts counting from
    // nothing.
    Difficulty::SetAdaptive(!Difficulty::Adaptive());
    Save();
    Refresh();
}

void FairPlaySettings::ToggleColourBlind() {
    TeamPalette::SetColourBlind(!TeamPalette::ColourBlind());
    Save();
    Refresh();
}

void FairPlaySettings::Refresh() {
    Show(difficultyValue, Upper(DifficultyName(Difficulty::Current())));
    Show(adaptiveValue, Difficulty::Adaptive() ? "ON" : "OFF");
    Show(adaptiveNote, Difficulty::Adaptive()
                           ? "bots now: " + Difficulty::Label() + ", from your recent matches"
                           : "bots stay at the level you choose");
    Show(colourBlindValue, TeamPalette::ColourBlind() ? "ON" : "OFF");
}

}  // namespace skirmish
