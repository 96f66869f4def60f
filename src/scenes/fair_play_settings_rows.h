#pragma once

namespace skirmish {

namespace engine {
class GameObject;
}

class FairPlaySettings;
class HudLayout;

// The settings panel's rows for the bots' difficulty, the adaptive rule and the colour-blind team
// colours, stacked under `parent` (a panel at least 1000 by 330 reference pixels) from its top:
// a label on the left and a button showing the value on the right of each row, the adaptive
// rule's note under its row. The buttons take part in the screen's focus like any other.
FairPlaySettings* BuildFairPlaySettingsRows(HudLayout& ui, engine::GameObject* parent);

}  // namespace skirmish
