#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"

namespace skirmish {

// The crate of the unlock presentation, drawn from flat pictures: a closed box, then on the
// trigger "Open" its lid flies up and tips away, a burst of light swells and turns behind it and
// the item rises out of the box. Played in game time, like the presentation's waits.
class CrateAnimation : public engine::Component {
public:
    engine::Ref<engine::UiRect> lid;
    engine::Ref<engine::CanvasGroup> lidFade;  // fades the lid with its bands
    engine::Ref<engine::UiRect> burst;
    engine::Ref<engine::Image> burstImage;
    engine::Ref<engine::UiRect> item;  // the rising view (icon or stand's frame)

    static constexpr float kOpenSeconds = 1.2f;
    static constexpr float kItemRise = 260.0f;

    // "Open" starts the opening; any other trigger is ignored with a log line.
    void SetTrigger(const std::string& trigger);
    // Back to a closed crate with nothing above it.
    void ResetClosed();
    bool opening() const { return opening_; }
    float progress() const { return elapsed_ / kOpenSeconds; }

    void Awake() override;
    void Update() override;

private:
    void Pose(float t);

    bool opening_ = false;
    float elapsed_ = 0.0f;
    glm::vec2 lidRest_{0.0f};
    glm::vec2 itemRest_{0.0f};
    glm::vec2 burstSize_{0.0f};
};

}  // namespace skirmish
