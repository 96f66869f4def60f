#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/event.h"

namespace skirmish {

// An event without arguments raised by a body's health: damaged, died, ragdolled. Listeners run
// in the order they were added.
//
// Two ways in: AddListener for wiring inside one object tree (a bot template connects its death
// to its own soldier and weapon components; they live and die with the health, so the listener
// stays for the life of the event), and Subscribe for listeners on other objects, which must let
// go when they are disabled.
class HealthEvents {
public:
    void AddListener(std::function<void()> listener) {
        wired_.push_back(event_.Subscribe(std::move(listener)));
    }
    [[nodiscard]] engine::Subscription Subscribe(std::function<void()> listener) {
        return event_.Subscribe(std::move(listener));
    }
    void Invoke() const { event_.Invoke(); }
    std::size_t ListenerCount() const { return event_.ListenerCount(); }

private:
    engine::Event<> event_;
    std::vector<engine::Subscription> wired_;
};

}  // namespace skirmish
