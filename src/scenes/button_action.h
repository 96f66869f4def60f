#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

// What an editor's click binding is: while enabled, clicks on the button run the action.
class ButtonAction : public engine::Component {
public:
    engine::Ref<engine::Button> button;  // the button on this object, when unset
    std::function<void()> action;

    void Awake() override {
        if (!button) {
            button = gameObject().GetComponent<engine::Button>();
        }
    }
    void OnEnable() override {
        if (engine::Button* b = button.get()) {
            clickSub_ = b->onClick.Subscribe([this] {
                if (action) {
                    action();
                }
            });
        }
    }
    void OnDisable() override { clickSub_.Reset(); }

private:
    engine::Subscription clickSub_;
};

// A button on `object` whose clicks run `action`.
inline engine::Button* BindClick(engine::GameObject& object, std::function<void()> action) {
    auto* button = object.GetComponent<engine::Button>();
    if (button == nullptr) {
        button = object.AddComponent<engine::Button>();
    }
    // Its Awake finds the button beside it; the action is read at each click.
    object.AddComponent<ButtonAction>()->action = std::move(action);
    return button;
}

}  // namespace skirmish
