#pragma once

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace skirmish::engine {

// Listeners a scene binds to another component's event, as an editor binds a panel's event to
// a handler: they stay connected for as long as the object carrying this component lives.
class EventBindings : public Component {
public:
    template <typename... Args>
    void Bind(Event<Args...>& event, std::type_identity_t<std::function<void(Args...)>> listener) {
        bound_.push_back(event.Subscribe(std::move(listener)));
    }

private:
    std::vector<Subscription> bound_;
};

}  // namespace skirmish::engine
