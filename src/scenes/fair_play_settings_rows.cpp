#include "scenes/fair_play_settings_rows.h"

#include <functional>
#include <string>

#include "match/fair_play_settings.h"
#include "platform/core/game_object.h"
#include "platform/ui/widgets.h"
#include "scenes/hud_layout.h"

namespace skirmish {

namespace {

using namespace hud_style;

// The rows' middles, down from the parent's top; the adaptive rule's note sits under its row.
constexpr float kRowY[] = {-60.0f, -160.0f, -290.0f};
constexpr float kNoteY = -220.0f;
constexpr glm::vec2 kValueButton{260.0f, 76.0f};

// Row `index`: its label, and the button that changes it, whose label is the value.
engine::Text* Row(HudLayout& ui, engine::GameObject* parent, int index, const std::string& name,
                  const std::string& label, std::function<void()> onClick) {
    const float y = kRowY[index];
    ui.Text(name + "Label", parent, kTopLeft, {330.0f, y}, {600.0f, 60.0f}, label, 32,
            engine::Text::Align::Left, true);
    engine::GameObject* button =
        ui.Button(name, parent, kTopLeft, {860.0f, y}, {}, std::move(onClick), kValueButton);
    return button->GetComponentInChildren<engine::Text>(true);  // the scene is not live yet
}

}  // namespace

FairPlaySettings* BuildFairPlaySettingsRows(HudLayout& ui, engine::GameObject* parent) {
    auto* settings = parent->AddComponent<FairPlaySettings>();
    settings->difficultyValue = Row(ui, parent, 0, "Difficulty", "BOT DIFFICULTY",
                                    [settings] { settings->NextDifficulty(); });
    settings->adaptiveValue = Row(ui, parent, 1, "AdaptiveDifficulty", "ADAPTIVE DIFFICULTY",
                                  [settings] { settings->ToggleAdaptive(); });
    settings->adaptiveNote = ui.Text("AdaptiveNote", parent, kTopLeft, {500.0f, kNoteY},
                                     {940.0f, 36.0f}, {}, 22, engine::Text::Align::Left);
    settings->colourBlindValue = Row(ui, parent, 2, "ColourBlindTeams", "COLOUR-BLIND TEAMS",
                                     [settings] { settings->ToggleColourBlind(); });
    settings->Refresh();
    return settings;
}

}  // namespace skirmish
