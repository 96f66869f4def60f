#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"

namespace skirmish {

namespace engine {
class AudioMixer;
class AudioSource;
class CanvasGroup;
class Image;
class Slider;
}  // namespace engine

// The settings panel: sound effects and music on or off, the graphics quality level and the look
// sensitivity, and on the desktop the master volume, fullscreen, vertical sync and the field of
// view. Every change takes effect at once (mixer, renderer, window, the player's view) and is
// saved at once. A panel present only to put the stored settings into effect when its scene
// opens sets `turnOff`: it applies them and hides itself after its first frame.
class SettingsManager : public engine::Component {
public:
    // The chosen and the other buttons of a group.
    std::string _OnBtnSprite = "option_on";
    std::string _OffBtnSprite = "option_off";
    std::vector<engine::Ref<engine::Image>> sfxImage;         // 0: effects on, 1: off
    std::vector<engine::Ref<engine::Image>> musicImage;       // 0: music on, 1: off
    std::vector<engine::Ref<engine::Image>> QualityImage;     // one per quality level
    std::vector<engine::Ref<engine::Image>> fullscreenImage;  // 0: fullscreen, 1: a window
    std::vector<engine::Ref<engine::Image>> vsyncImage;       // 0: vertical sync on, 1: off
    engine::Ref<engine::Slider> senstivitySlider;
    engine::Ref<engine::Slider> masterVolumeSlider;
    engine::Ref<engine::Slider> fieldOfViewSlider;
    std::shared_ptr<engine::AudioMixer> _mixer;
    engine::AudioClipPtr _ac;                  // the panel's own click
    engine::Ref<engine::AudioSource> _source;  // the object's own when unset
    engine::Ref<engine::CanvasGroup> _cg;
    bool turnOff = false;

    bool initialized() const { return initialized_; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    // Puts the stored settings on the panel and into effect.
    void Init();
    void SetQuality(int q);
    void SetSFX(bool sfx);
    void SetMusic(bool music);
    void SwithcSFX();
    void SwithcMusic();
    // The sliders' values into effect and the store (bound to their change events).
    void SetSenstivity();
    void SetMasterVolume();
    void SetFieldOfView();
    void SetFullscreen(bool fullscreen);
    void SetVSync(bool vsync);
    void SetHighlight(const std::vector<engine::Ref<engine::Image>>& _btns, int i);
    void PlayBtnsSound();

private:
    engine::Routine HideAfterFirstFrame();
    bool initialized_ = false;
    std::vector<engine::Subscription> sliderBindings_;
};

}  // namespace skirmish
