/*
 * Lays out the settings panel row by row and connects its controls to a SettingsManager on the
 * same panel. Choice rows are built by Options, which returns the button images the manager keeps
 * for highlighting; value rows are built by SliderRow, which joins a Slider to a SettingsSlider
 * that handles the nudges and track clicks. Clicks reach their targets through Refs, so they do
 * nothing once the target is gone. The panel stays hidden until every control is stored in the
 * manager, and is activated last if the caller wants it shown.
 */
#include "scenes/settings_panel.h"

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/settings_btn.h"
#include "app/settings_manager.h"
#include "app/settings_slider.h"
#include "app/stored_settings.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/scene_draw/graphics_quality.h"
#include "platform/ui/widgets.h"
#include "scenes/hud_layout.h"

namespace skirmish {

namespace {

using engine::GameObject;
using glm::vec2;
using namespace hud_style;

constexpr vec2 kPanelSize{1240.0f, 980.0f};
constexpr float kFirstRow = -150.0f;  // from the panel's top
constexpr float kRowStep = 92.0f;
constexpr float kLabelX = 80.0f;      // from the panel's left
constexpr float kControlsX = 540.0f;  // where a row's controls begin, from the panel's left
constexpr vec2 kOption{190.0f, 70.0f};
constexpr float kTrackWidth = 320.0f;
// Gives 21 places, both ends included, each one twentieth of the range from the next.
constexpr int kTrackSteps = 20;  // clickable places along a bar

// Calls `action` on the panel's manager while it lives.
std::function<void()> On(SettingsManager& manager, std::function<void(SettingsManager&)> action) {
    // The action is moved into the handler, so it does not depend on the list of options it came
    // from, which is destroyed after the panel is built.
    return [target = engine::Ref<SettingsManager>(&manager), action = std::move(action)] {
        if (SettingsManager* m = target.get()) {
            action(*m);
        }
    };
}

// Rows count from 0 and go down: row 0 is at -150, row 1 at -242 and row 7, the last one used, at
// -794. BACK is placed from the bottom edge instead, so adding rows brings them closer to it.
float RowY(int row) {
    return kFirstRow - kRowStep * static_cast<float>(row);
}

void RowLabel(HudLayout& ui, GameObject* panel, int row, const std::string& label) {
    // The position is the text's centre, so 210 is half of the 420 width: the label covers 80 to
    // 500 and ends 40 short of the controls.
    ui.Text(label + "Label", panel, kTopLeft, {kLabelX + 210.0f, RowY(row)}, {420.0f, 60.0f}, label,
            34, engine::Text::Align::Left, true);
}

// A row of buttons of which one is chosen; returns their images, in order, for SetHighlight.
std::vector<engine::Ref<engine::Image>> Options(
    HudLayout& ui, GameObject* panel, SettingsManager& manager, int row,
    const std::vector<std::pair<std::string, std::function<void(SettingsManager&)>>>& options) {
    std::vector<engine::Ref<engine::Image>> images;
    // Holds the centre of the next button. The first is at 540 + 95 = 635 and each further one 210
    // to the right, so a third ends at 1150 of the panel's 1240; a fourth would run past the edge.
    float x = kControlsX + kOption.x * 0.5f;
    for (const auto& [label, action] : options) {
        GameObject* button = ui.Button(label + "Option", panel, kTopLeft, {x, RowY(row)}, label,
                                       On(manager, action), kOption);
        // The order of `options` is the order of the images, and the manager tells the choices
        // apart by that position.
        images.emplace_back(button->GetComponent<engine::Image>());
        x += kOption.x + 20.0f;
    }
    return images;
}

// A slider: "-", a bar that takes clicks along it, "+", and the value as it reads.
engine::Slider* SliderRow(HudLayout& ui, GameObject* panel, int row, const std::string& name,
                          float min, float max, float step,
                          std::function<std::string(float)> format) {
    const float y = RowY(row);
    // An object without size or picture that only carries the two components; the visible parts
    // are separate children of the panel.
    GameObject* holder = ui.Object(name + "Slider", panel, kTopLeft, {kControlsX, y}, {0.0f, 0.0f});
    auto* slider = holder->AddComponent<engine::Slider>();
    slider->minValue = min;
    slider->maxValue = max;
    auto* view = holder->AddComponent<SettingsSlider>();
    view->slider = slider;
    view->step = step;
    view->format = std::move(format);
    const engine::Ref<SettingsSlider> target(view);
    const vec2 nudge{70.0f, 70.0f};
    // The minus button stands in the column of the rows' first buttons, so the arrow keys walk
    // straight down through it.
    const float lessX = kControlsX + kOption.x * 0.5f;
    ui.Button(
        name + "Less", panel, kTopLeft, {lessX, y}, "-",
        [target] {
            if (SettingsSlider* v = target.get()) {
                v->Nudge(-1);
            }
        },
        nudge);
    // The track's centre, reckoned from the minus button: 635 + 35 + 20 + 160 = 850, so the bar
    // covers 690 to 1010. The plus button and the value are placed from its right end in the same
    // way.
    const float trackX = lessX + nudge.x * 0.5f + 20.0f + kTrackWidth * 0.5f;
    GameObject* track = ui.Panel(name + "Track", panel, kTopLeft, {trackX, y}, {kTrackWidth, 22.0f},
                                 true, kIconBack, kRounded);
    // The track and its fill are only pictures; the clicks belong to the places laid along them.
    track->GetComponent<engine::Image>()->raycastTarget = false;
    view->fill = ui.Picture(name + "Fill", track, kLeft, {kTrackWidth * 0.5f, 0.0f},
                            {kTrackWidth, 22.0f}, kRounded, kGold);
    view->fill->raycastTarget = false;
    // The bar's clickable places: the mouse sets the value where it clicks, the focus keys pass
    // them by (the minus and plus buttons are theirs).
    const float place = kTrackWidth / static_cast<float>(kTrackSteps);
    // The loop includes kTrackSteps so that the last place stands for exactly 1, as the first does
    // for 0. Each is 320 / 20 = 16 wide and centred on its fraction, so neighbours meet without
    // gaps and the end ones reach 8 beyond the bar, which makes the extremes easier to hit.
    for (int i = 0; i <= kTrackSteps; ++i) {
        const float fraction = static_cast<float>(i) / static_cast<float>(kTrackSteps);
        GameObject* spot =
            ui.Object(name + "Place" + std::to_string(i), panel, kTopLeft,
                      {trackX - kTrackWidth * 0.5f + fraction * kTrackWidth, y}, {place, 70.0f});
        auto* button = spot->AddComponent<engine::Button>();
        button->navigation = engine::Button::Navigation::Skip;
        button->AddListener([target, fraction] {
            if (SettingsSlider* v = target.get()) {
                v->SetFraction(fraction);
            }
        });
    }
    ui.Button(
        name + "More", panel, kTopLeft, {trackX + kTrackWidth * 0.5f + 20.0f + nudge.x * 0.5f, y},
        "+",
        [target] {
            if (SettingsSlider* v = target.get()) {
                v->Nudge(1);
            }
        },
        nudge);
    view->valueText =
        ui.Text(name + "Value", panel, kTopLeft, {trackX + kTrackWidth * 0.5f + 170.0f, y},
                {130.0f, 60.0f}, {}, 32, engine::Text::Align::Left, true);
    return slider;
}

// `pattern` must take exactly one floating-point value. snprintf cuts the text to 31 characters
// and a terminator, so a long result is shortened and does not overrun the buffer. For example,
// 0.65 shown as a volume becomes "65 %".
std::string Formatted(const char* pattern, float value) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, static_cast<double>(value));
    return text;
}

}  // namespace

SettingsPanel BuildSettingsPanel(HudLayout& ui, GameObject* parent,
                                 std::shared_ptr<engine::AudioMixer> mixer, bool shown) {
    SettingsPanel made;
    // Built hidden, so the manager meets its controls complete when the panel first opens.
    made.panel = ui.Panel("SettingsPanel", parent, kCentre, {0.0f, 0.0f}, kPanelSize, false, kPanel,
                          kRounded);
    GameObject* panel = made.panel;
    ui.Text("SettingsTitle", panel, kTop, {0.0f, -60.0f}, {800.0f, 80.0f}, "SETTINGS", 56);
    auto* m = panel->AddComponent<SettingsManager>();
    made.manager = m;
    m->_mixer = std::move(mixer);
    m->_cg = panel->AddComponent<engine::CanvasGroup>();

    using Action = std::function<void(SettingsManager&)>;
    RowLabel(ui, panel, 0, "SOUND EFFECTS");
    // ON comes before OFF here and in the other on/off rows, which fixes the image positions. The
    // setting is changed before the button sound is requested, so the sound is requested with the
    // new choice already in place.
    m->sfxImage = Options(ui, panel, *m, 0,
                          {{"ON", Action([](SettingsManager& s) {
                                s.SetSFX(true);
                                s.PlayBtnsSound();
                            })},
                           {"OFF", Action([](SettingsManager& s) {
                                s.SetSFX(false);
                                s.PlayBtnsSound();
                            })}});
    RowLabel(ui, panel, 1, "MUSIC");
    m->musicImage = Options(ui, panel, *m, 1,
                            {{"ON", Action([](SettingsManager& s) {
                                  s.SetMusic(true);
                                  s.PlayBtnsSound();
                              })},
                             {"OFF", Action([](SettingsManager& s) {
                                  s.SetMusic(false);
                                  s.PlayBtnsSound();
                              })}});
    RowLabel(ui, panel, 2, "MASTER VOLUME");
    // A step of 0.05 over 0 to 1 makes 20 steps, the same spacing as the places along the bar.
    m->masterVolumeSlider = SliderRow(ui, panel, 2, "Volume", 0.0f, 1.0f, 0.05f,
                                      [](float v) { return Formatted("%.0f %%", v * 100.0f); });
    RowLabel(ui, panel, 3, "QUALITY");
    std::vector<std::pair<std::string, Action>> levels;
    // Levels are added in ascending order, so a button's position in the row equals the quality
    // level it sets. `q` is captured by value because the loop variable is gone when the button is
    // clicked.
    for (int q = 0; q < engine::GraphicsQuality::kLevels; ++q) {
        levels.emplace_back(engine::GraphicsQuality::ProfileOf(q).name,
                            [q](SettingsManager& s) { s.SetQuality(q); });
    }
    m->QualityImage = Options(ui, panel, *m, 3, levels);
    RowLabel(ui, panel, 4, "LOOK SENSITIVITY");
    m->senstivitySlider = SliderRow(ui, panel, 4, "Sensitivity", StoredSettings::kMinSenstivity,
                                    StoredSettings::kMaxSenstivity, 0.05f,
                                    [](float v) { return Formatted("%.2f", v); });
    RowLabel(ui, panel, 5, "FIELD OF VIEW");
    m->fieldOfViewSlider = SliderRow(ui, panel, 5, "FieldOfView", StoredSettings::kMinFieldOfView,
                                     StoredSettings::kMaxFieldOfView, 5.0f,
                                     [](float v) { return Formatted("%.0f\u00b0", v); });
    RowLabel(ui, panel, 6, "DISPLAY");
    m->fullscreenImage =
        Options(ui, panel, *m, 6,
                {{"FULLSCREEN", Action([](SettingsManager& s) { s.SetFullscreen(true); })},
                 {"WINDOW", Action([](SettingsManager& s) { s.SetFullscreen(false); })}});
    RowLabel(ui, panel, 7, "VERTICAL SYNC");
    m->vsyncImage = Options(ui, panel, *m, 7,
                            {{"ON", Action([](SettingsManager& s) { s.SetVSync(true); })},
                             {"OFF", Action([](SettingsManager& s) { s.SetVSync(false); })}});

    GameObject* back = ui.Button(
        "SettingsBack", panel, kBottom, {0.0f, 70.0f}, "BACK",
        [target = engine::Ref<GameObject>(panel)] {
            GameObject* p = target.get();
            if (!p) {
                return;
            }
            // Closed as its settings button closes it, so that button
            // shows its closed look again.
            for (SettingsBtn* toggle : engine::Engine::Current().FindObjectsOfType<SettingsBtn>()) {
                if (toggle->_panel.get() == p && toggle->isPanelActive) {
                    toggle->OnSettingsBtn();
                    return;
                }
            }
            // Reached when no settings button counts the panel as open, for instance when it was
            // built already shown.
            p->SetActive(false);
        });
    back->GetComponent<engine::Button>()->navigation = engine::Button::Navigation::Back;
    // The sound-effects ON button takes the focus first: the panel reads from the top.
    m->sfxImage.front()->gameObject().GetComponent<engine::Button>()->navigation =
        engine::Button::Navigation::Default;
    made.panel->SetActive(shown);
    return made;
}

}  // namespace skirmish
