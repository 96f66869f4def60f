#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"
#include "platform/ui/widgets.h"

namespace skirmish {

namespace engine {
struct AsyncOperation;
}

// The loading panel every screen changes scene through: it shows itself, starts loading the
// scene in place of the open ones and drives a progress bar (and a percent text) until the new
// scene takes over.
class Loading : public engine::Component {
public:
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::Image> sliderBar;
    engine::Ref<engine::Text> loadingText;  // may be absent
    float waitTime = 0.2f;  // seconds after the load starts before the bar is driven

    void LoadScene(int sceneNum);

    // The bar's fill for a load's progress: loads report 0.9 once built, so that is full.
    static float Fill(float progress);
    // The whole part of fill x 100 followed by "%": progress 0.405 fills 0.45 and shows "45%".
    static std::string PercentText(float fill);

private:
    engine::Routine LoadAsync(int sceneNum);
};

}  // namespace skirmish
