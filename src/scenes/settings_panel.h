#pragma once

#include <memory>

namespace skirmish {

class SettingsManager;
class HudLayout;

namespace engine {
class AudioMixer;
class GameObject;
}  // namespace engine

// The settings panel in the HUD's style, laid out for a canvas 1080 reference pixels high and
// centred in `parent`: effects and music on / off, the master volume, the quality level, the
// look sensitivity, the field of view, fullscreen and vertical sync, and BACK. Every control is
// a button, so the mouse, the arrows and Enter, and the controller's d-pad and A all reach it
// (a slider is its minus and plus buttons and a bar that takes clicks). BACK (and Esc / B)
// closes it as the SettingsBtn that opened it would, else hides the panel. The
// panel starts hidden unless `shown`; it puts the stored settings into effect when it opens.
struct SettingsPanel {
    engine::GameObject* panel = nullptr;
    SettingsManager* manager = nullptr;
};

SettingsPanel BuildSettingsPanel(HudLayout& ui, engine::GameObject* parent,
                                 std::shared_ptr<engine::AudioMixer> mixer, bool shown);

}  // namespace skirmish
