#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

// The second chance offer's countdown: a bar that empties and the seconds left, counted in real
// time (the game is paused while the offer shows). Enabling it starts it again; when it runs
// out, onElapsed is raised once (the scene binds the offer's "no thanks" to it).
class OfferCountdown : public engine::Component {
public:
    float seconds = 5.0f;
    engine::Ref<engine::Image> bar;
    engine::Ref<engine::Text> label;
    engine::Event<> onElapsed;

    // A listener bound by the scene for as long as the countdown lives.
    void AddListener(std::function<void()> listener) {
        bound_.push_back(onElapsed.Subscribe(std::move(listener)));
    }

    void OnEnable() override;
    void Update() override;
    float remaining() const { return remaining_; }

private:
    void Draw();
    float remaining_ = 0.0f;
    bool elapsed_ = false;
    std::vector<engine::Subscription> bound_;
};

}  // namespace skirmish
